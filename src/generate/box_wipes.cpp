// The edge wipes whose edges are parallel to the sides of the picture.

#include <algorithm>

#include "generate/wipes.h"

namespace Ixo2::generate {
namespace {

// Climbs to 1 in the middle of `count` positions, and falls again.
class Tent {
 public:
  explicit Tent(double count) : count_(count), step_(Reciprocal(HalfRoundedUp(count))) {}

  // Each call moves on by one position, so a tent serves one pass only. A count of 4 gives 0.5, 1,
  // 1, 0.5; a count of 5 gives 1/3, 2/3, 1, 2/3, 1/3.
  double operator()() {
    // An even count has two middle positions: no step is taken between them.
    if (2 * position_ < count_) value_ = Single(value_ + step_);
    if (2 * position_ > count_) value_ = Single(value_ - step_);
    ++position_;
    return value_;
  }

 private:
  double count_;
  double step_;
  double position_ = 0;
  double value_ = 0;
};

// A tent over the columns, cut off at the row's level.
void DrawCenteredBoxRow(Pen& pen, double columns, double level) {
  // With 8 columns and a level of 0.5, the step is 0.25 and the ramp 2 columns long: 0.25, 0.5,
  // then four columns of 0.5, then 0.5, 0.25. The falling ramp starts one step below what the
  // rising one would have reached next.
  const double half = HalfRoundedUp(columns), step = Reciprocal(half);
  const double ramp = std::clamp(NearestColumn(half * level), 0.0, half);
  const double beyond = pen.Ramp(ramp, step, step);
  pen.Flat(columns - ramp, level);
  pen.BackTo(columns - ramp);  // Two full ramps share the middle column of an odd count.
  pen.Ramp(kRowEnd, beyond - step, -step);
}

// Each pixel gets the smaller of its row's level and its column's ramp. `columns` and `rows` must
// be the counts that are drawn, so halves when mirrored. In the second row of a 4 by 4 box the
// level is 0.75: one flat column, then 0.75, 0.5, 0.25.
void DrawCornerBox(const Canvas& canvas, Across across, Down down, double columns, double rows) {
  const double step = Reciprocal(columns);
  RunningSum levels(1, -Reciprocal(rows));
  canvas.Draw(across, down, [&](Pen& pen, double) {
    const double level = levels();
    pen.Flat(NearestColumn((1 - level) * columns), level);
    pen.Ramp(kRowEnd, 1 - pen.Column() * step, -step);
  });
}

template <class Levels>
void DrawFlatRows(const Canvas& canvas, Levels levels) {
  // Relies on Draw calling once per drawn row, in order, since each call advances the levels.
  canvas.Draw(Across::Rightwards, Down::Downwards, [&](Pen& pen, double) { pen.Flat(kRowEnd, levels()); });
}

}  // namespace

void BarWipeLeftToRight(const Canvas& canvas) {
  // Drawn rising from one step and then reversed, so the left column ends up at 1.
  const double step = Reciprocal(canvas.Width());
  canvas.Draw(Across::Leftwards, Down::Repeated, [&](Pen& pen, double) { pen.Ramp(kRowEnd, step, step); });
}

void BarWipeTopToBottom(const Canvas& canvas) { DrawFlatRows(canvas, RunningSum(1, -Reciprocal(canvas.Height()))); }

void BarnDoorWipeVertical(const Canvas& canvas) {
  canvas.Draw(Across::Rightwards, Down::Repeated, [&](Pen& pen, double) { pen.Paint(kRowEnd, Tent(canvas.Width())); });
}

void BarnDoorWipeHorizontal(const Canvas& canvas) { DrawFlatRows(canvas, Tent(canvas.Height())); }

void BoxWipeCorner(const Canvas& canvas, bool fromBottom, bool fromRight) {
  DrawCornerBox(canvas, LeftwardsIf(fromRight), UpwardsIf(fromBottom), canvas.Width(), canvas.Height());
}

void BoxWipeTopBottom(const Canvas& canvas, bool fromBottom) {
  RunningSum levels(1, -Reciprocal(canvas.Height()));
  canvas.Draw(Across::Rightwards, UpwardsIf(fromBottom),
              [&](Pen& pen, double) { DrawCenteredBoxRow(pen, canvas.Width(), levels()); });
}

void BoxWipeLeftRight(const Canvas& canvas, bool fromLeft) {
  const double step = Reciprocal(canvas.Width());
  Tent levels(canvas.Height());
  // The ramp climbs to the row's level and stays there: width 4 and level 0.5 give 0.25, 0.5, 0.5,
  // 0.5, reversed if `fromLeft`.
  canvas.Draw(LeftwardsIf(fromLeft), Down::Downwards, [&](Pen& pen, double) {
    const double level = levels();
    pen.Ramp(NearestColumn(canvas.Width() * level), step, step);
    pen.Flat(kRowEnd, level);
  });
}

void FourBoxWipeCorners(const Canvas& canvas) {
  DrawCornerBox(canvas, Across::Mirrored, Down::Mirrored, canvas.HalfWidth(), canvas.HalfHeight());
}

// Only the upper left quarter is drawn, with a tent of its own in both directions. Its sizes round
// up, as the drawn halves do.
void FourBoxWipeCentres(const Canvas& canvas) {
  Tent levels(canvas.HalfHeight());
  canvas.Draw(Across::Mirrored, Down::Mirrored,
              [&](Pen& pen, double) { DrawCenteredBoxRow(pen, canvas.HalfWidth(), levels()); });
}

}  // namespace Ixo2::generate
