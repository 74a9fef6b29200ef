// Pentagons and stars. The rays from the centre through the corners cut a shape into sectors, and within a sector the
// fraction is linear. Coordinates are pixels from the centre, x rightwards and y upwards.

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

#include "generate/wipes.h"

namespace Ixo2::generate {
namespace {

constexpr double kCos72 = 0.309017f, kSin72 = 0.951057f, kCos36 = 0.809017f, kSin36 = 0.587785f;
constexpr double kNegligible = 0.0001f;

struct Point {
  double x = 0;
  double y = 0;
};

struct Line {
  double intercept;
  double slope;
};

Line LineThroughPoints(Point from, Point to) {
  const double slope = Single((to.y - from.y) / (to.x - from.x));
  return {Single(from.y - slope * from.x), slope};
}

Point IntersectLines(Line a, Line b) {
  return {Single((b.intercept - a.intercept) / (a.slope - b.slope)),
          Single((a.slope * b.intercept - b.slope * a.intercept) / (a.slope - b.slope))};
}

// The right half of a symmetric shape, clockwise from the top of its axis to the bottom.
struct Outline {
  int count;
  std::array<Point, 7> corners;

  double RaySlope(int corner) const { return Single(corners[corner].y / corners[corner].x); }
  Line EdgeBefore(int corner) const { return LineThroughPoints(corners[corner - 1], corners[corner]); }

  // The first corner that lies clockwise of the ray.
  int CornerAfter(double raySlope) const {
    int corner = 1;
    while (corner < count - 1 && RaySlope(corner) >= raySlope) ++corner;
    return corner;
  }

  double ReachAlong(double raySlope) const {
    return IntersectLines(EdgeBefore(CornerAfter(raySlope)), {0, raySlope}).x;
  }

  void Scale(double factor) {
    for (Point& corner : corners) corner = {Single(corner.x * Single(factor)), Single(corner.y * Single(factor))};
  }
};

// Draws one row outwards from the axis, through the sectors that it crosses.
class SectorWalk {
 public:
  SectorWalk(Pen& pen, const Outline& outline, double y) : pen_(pen), outline_(outline), y_(y) {}

  void Draw(double columns) {
    const int bottom = outline_.count - 1;
    const int lastEdge = outline_.CornerAfter(Single(y_ / columns));
    fraction_ = Single(1 - y_ / outline_.corners[y_ > 0 ? 0 : bottom].y);
    if (y_ > 0) {
      for (int corner = 1; corner < lastEdge; ++corner) WalkToRay(corner);
    } else {
      for (int corner = bottom - 1; corner >= lastEdge; --corner) WalkToRay(corner);
    }

    const Line edge = outline_.EdgeBefore(lastEdge);
    if (std::abs(edge.slope) <= kNegligible) {
      WalkToRay(y_ > 0 ? lastEdge : lastEdge - 1);
    } else {
      const double x = Single((y_ - edge.intercept) / edge.slope);
      WalkTo(x, 0, x - x_);
    }
    // Between the legs of a star the edge can cross the row short of its end. The sector's plane goes on beyond it.
    pen_.Ramp(kRowEnd, 1 - (y_ - edge.slope * pen_.Column()) / edge.intercept, edge.slope / edge.intercept);
  }

 private:
  void WalkToRay(int corner) {
    const double cornerX = outline_.corners[corner].x, x = Single(y_ / outline_.RaySlope(corner));
    // All rays meet the row of the centre at x = 0.
    WalkTo(x, Single(1 - x / cornerX), y_ == 0 ? cornerX : x - x_);
  }

  // The fraction ends up a whole step behind `target`, and the next sector makes that up.
  void WalkTo(double x, double target, double distance) {
    const Crossing crossing(x);
    const double slope = Single((target - fraction_) / distance);
    if (crossing.column > pen_.Column()) {
      RunningSum fractions(fraction_ + carry_ * slope, slope);
      double last = fraction_;
      pen_.Paint(crossing.column, [&] { return last = fractions(); });
      fraction_ = Single(last + crossing.fraction * slope);
    } else {
      fraction_ = Single(fraction_ + slope);
    }
    carry_ = 1 - crossing.fraction;
    x_ = x;
  }

  Pen& pen_;
  const Outline& outline_;
  double y_;
  double x_ = 0;
  double fraction_ = 0;
  double carry_ = 0;  // From x_ to the next whole column.
};

// The outline grows until it encloses the picture's corners, and until its corner `waist` is outside the picture.
void PolygonWipe(const Canvas& canvas, Outline outline, std::optional<int> waist = {}) {
  const double columns = std::floor(canvas.Width() / 2) + 1, halfH = canvas.HalfHeight();
  for (Point& corner : outline.corners) corner.x = Single(corner.x / canvas.PixelAspect());
  outline.Scale(columns / outline.ReachAlong(Single(halfH / (columns - 1))));
  outline.Scale(std::max(1.0, columns / outline.ReachAlong(Single((halfH - canvas.Height() + 1) / (columns - 1)))));
  if (waist) outline.Scale(std::max(1.0, columns / outline.corners[*waist].x));

  canvas.Draw(Across::Outwards, Down::Downwards,
              [&](Pen& pen, double r) { SectorWalk(pen, outline, halfH - r).Draw(columns); });
}

constexpr Outline kPentagon{4, {{{0, 1}, {kSin72, kCos72}, {kSin36, -kCos36}, {0, -kCos36}}}};
constexpr Outline kInvertedPentagon{4, {{{0, kCos36}, {kSin36, kCos36}, {kSin72, -kCos72}, {0, -1}}}};
constexpr Outline kFourPointStar{5, {{{0, 1}, {0.3f, 0.3f}, {1, 0}, {0.3f, -0.3f}, {0, -1}}}};
constexpr Outline kSixPointStar{7, {{{0, 1}, {0.25, 0.5}, {0.75, 0.5}, {0.5, 0}, {0.75, -0.5}, {0.25, -0.5}, {0, -1}}}};
constexpr int kStarWaist = 3;

// The inner corners are where the pentagon's diagonals cross.
Outline FivePointStar() {
  const Point top = kPentagon.corners[0], rightArm = kPentagon.corners[1], rightFoot = kPentagon.corners[2];
  const Point leftArm{-rightArm.x, rightArm.y}, leftFoot{-rightFoot.x, rightFoot.y};
  const Line flank = LineThroughPoints(top, rightFoot), rising = LineThroughPoints(leftFoot, rightArm);
  return {6,
          {top, IntersectLines(LineThroughPoints(rightArm, leftArm), flank), rightArm, IntersectLines(rising, flank),
           rightFoot, IntersectLines(LineThroughPoints(leftArm, rightFoot), rising)}};
}

}  // namespace

void PentagonWipe(const Canvas& canvas, bool pointsDown) {
  PolygonWipe(canvas, pointsDown ? kInvertedPentagon : kPentagon);
}

void StarWipe(const Canvas& canvas, uint32_t code) {
  if (code == 127) PolygonWipe(canvas, kFourPointStar);
  if (code == 128) PolygonWipe(canvas, FivePointStar(), kStarWaist);
  if (code == 129) PolygonWipe(canvas, kSixPointStar, kStarWaist);
}

}  // namespace Ixo2::generate
