// The irises whose fraction falls with the distance from a point. A quarter is drawn, and mirrored.

#include <cmath>

#include "generate/wipes.h"

namespace Ixo2::generate {
namespace {

// One coordinate of the distance: its value in the top-left corner, and its fall from pixel to pixel.
struct Axis {
  double start;
  double step;
};

struct Cone {
  Axis x;
  Axis y;
};

// Scales the two reaches so that the corner lies at distance 1 and the middle at 0.
Cone ConeOver(const Canvas& canvas, double reachX, double reachY) {
  const double diagonal = Single(std::sqrt(Single(reachY * reachY + reachX * reachX)));
  const double x = Single(reachX / diagonal), y = Single(reachY / diagonal);
  return {{x, Single(x / (canvas.HalfWidth() - 1))}, {y, Single(y / (canvas.HalfHeight() - 1))}};
}

void DrawCone(const Canvas& canvas, const Cone& cone, double gain) {
  RunningSum ys(cone.y.start, -cone.y.step);
  canvas.Draw(Across::Mirrored, Down::Mirrored, [&](Pen& pen, double) {
    const double y = ys();
    pen.Paint(kRowEnd, [gain, ySquared = Single(y * y), xs = RunningSum(cone.x.start, -cone.x.step)]() mutable {
      const double x = xs(), distance = std::sqrt(static_cast<float>(x * x + ySquared));
      return gain * (1 - distance);
    });
  });
}

}  // namespace

void EllipseWipe(const Canvas& canvas, double shape) {
  const double reachX = Single(canvas.PixelAspect() * ((canvas.HalfWidth() - 1) * shape));
  DrawCone(canvas, ConeOver(canvas, reachX, canvas.HalfHeight() - 1), 1);
}

// Each half is a cap of a circle whose centre lies beyond the middle; `cap` is the share of the radius that shows.
void EyeWipe(const Canvas& canvas, bool upright) {
  const double cap = Single((canvas.SizeFraction() + 1) / 2);
  const double reachX = Single(canvas.PixelAspect() * (canvas.HalfWidth() - 1)), reachY = canvas.HalfHeight() - 1;
  Cone cone = upright ? ConeOver(canvas, Single(reachX * Reciprocal(cap)), reachY)
                      : ConeOver(canvas, reachX, Single(reachY / cap));
  Axis& cut = upright ? cone.x : cone.y;
  cut.step = Single(cut.step * cap);
  const double nearest = Single(cut.start - (upright ? canvas.HalfWidth() : canvas.HalfHeight()) * cut.step);
  DrawCone(canvas, cone, Single(1 / (1 - nearest)));
}

}  // namespace Ixo2::generate
