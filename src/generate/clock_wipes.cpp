// The wipes whose fraction is the angle about a pivot. They differ only in the offsets from the pivot that they count
// (x in display units, y in rows), in what they mirror, and in how the angle is scaled.

#include "generate/row_angles.h"
#include "generate/wipes.h"

namespace Ixo2::generate {
namespace {

constexpr double kTurnsPerRadian = 0.15915494f;

// The fraction is what remains of blades * atan2(x, y) / (2 pi) + phase after its whole part.
struct Dial {
  double blades;
  double phase;
  double floor = 0;  // Anything below it gives 0 instead of wrapping round to white.
};

// An offset from the pivot, in pixels: that of the first column or row drawn, and whether it rises or falls.
struct Offset {
  double start;
  double direction = 1;
};

void DrawArc(Pen& pen, double end, Dial dial, RunningSum xs, double y) {
  const double scale = Single(dial.blades * kTurnsPerRadian);
  pen.Paint(end, [scale, dial, xs, angles = RowAngles(y)]() mutable {
    const double turns = Single(angles.At(xs()) * scale + dial.phase);
    return turns < dial.floor ? 0 : turns - static_cast<int>(turns);
  });
}

void DrawDial(const Canvas& canvas, Across across, Down down, Dial dial, Offset x, Offset y) {
  const double aspect = canvas.PixelAspect();
  const RunningSum xs(Single(x.start) * aspect, x.direction * aspect);
  RunningSum ys(y.start, y.direction);
  canvas.Draw(across, down, [&](Pen& pen, double) { DrawArc(pen, kRowEnd, dial, xs, ys()); });
}

// The edge between two pixels that is nearest to the middle, so that no pixel lies on a seam.
double MiddleEdge(double count) { return HalfRoundedUp(count) - 0.5; }

double PositionOf(Pivot pivot, double count) {
  if (pivot == Pivot::Middle) return count / 2;
  return pivot == Pivot::Start ? -0.5 : count - 0.5;
}

}  // namespace

void ClockWipe(const Canvas& canvas, double phase, double blades) {
  DrawDial(canvas, Across::Rightwards, Down::Downwards, {blades, phase + 0.5}, {-MiddleEdge(canvas.Width())},
           {-MiddleEdge(canvas.Height())});
}

void SingleSweepWipe(const Canvas& canvas, Pivot x, Pivot y, double phase, double blades) {
  DrawDial(canvas, Across::Rightwards, Down::Downwards, {blades, phase}, {-PositionOf(x, canvas.Width())},
           {-PositionOf(y, canvas.Height())});
}

void FanWipeVertical(const Canvas& canvas, bool onEdge, bool flip) {
  DrawDial(canvas, Across::Mirrored, UpwardsIf(flip), onEdge ? Dial{4, 2} : Dial{2, 1}, {canvas.HalfWidth(), -1},
           {onEdge ? -canvas.Height() : -canvas.HalfHeight()});
}

void FanWipeHorizontal(const Canvas& canvas, bool onEdge, bool flip) {
  DrawDial(canvas, LeftwardsIf(flip), Down::Mirrored, onEdge ? Dial{4, 1} : Dial{2, 0.5},
           {onEdge ? 0.5 : -canvas.HalfWidth()}, {canvas.HalfHeight() - 0.5, -1});
}

void DoubleFanWipe(const Canvas& canvas, uint32_t code) {
  const double halfW = canvas.HalfWidth(), halfH = canvas.HalfHeight();
  const auto draw = [&](Dial dial, Offset x, Offset y) {
    DrawDial(canvas, Across::Mirrored, Down::Mirrored, dial, x, y);
  };
  if (code == 213) draw({4, 1}, {halfW, -1}, {-halfH});
  if (code == 214) draw({4, 2}, {-halfW}, {-halfH});
  if (code == 235) draw({4, 1}, {-halfW}, {1});
  if (code == 236) draw({4, 1}, {1}, {halfH, -1});
  if (code == 263) draw({2, 1}, {-halfW}, {halfH / 2, -1});
  if (code == 264) draw({2, 1.5}, {-halfW / 2}, {-halfH});
}

void DoubleSweepWipeSideBySide(const Canvas& canvas) {
  DrawDial(canvas, Across::Turned, Down::Downwards, {4, 1}, {canvas.HalfWidth(), -1}, {canvas.Height(), -1});
}

void DoubleSweepWipeStacked(const Canvas& canvas) {
  DrawDial(canvas, Across::Rightwards, Down::Turned, {4, 2}, {0.5}, {-canvas.HalfHeight()});
}

void DoubleSweepWipeTopBottom(const Canvas& canvas) {
  DrawDial(canvas, Across::Rightwards, Down::Mirrored, {2, 0.5}, {-canvas.HalfWidth()}, {0.5});
}

void DoubleSweepWipeLeftRight(const Canvas& canvas) {
  DrawDial(canvas, Across::Mirrored, Down::Downwards, {2, 1}, {-0.5, -1}, {canvas.HalfHeight(), -1});
}

// The picture counts as a square, split by a black diagonal. The pivot of the left part is the diagonal's lower end,
// that of the right part its upper end.
void DoubleSweepWipeCorners(const Canvas& canvas, bool fromTopLeft) {
  const double width = canvas.Width(), height = canvas.Height();
  const double step = Single(height / width), columnsPerRow = Single(width / height);
  const double leftStart = Single(step * (fromTopLeft ? width - 0.5 : -0.5));
  const double rightStart = Single(step * (fromTopLeft ? 0.5 : 0.5 - width));
  // In a wide picture, the pixels just right of the black one can still be left of the true diagonal.
  const Dial left{8, 4}, right{8, 4, fromTopLeft ? 5.0 : 3.0};
  RunningSum leftYs(height - 0.5, -1), rightYs(0.5, 1);
  canvas.Draw(Across::Rightwards, Down::Downwards, [&](Pen& pen, double r) {
    const double split = NearestColumn((fromTopLeft ? r : height - 1 - r) * columnsPerRow);
    DrawArc(pen, split, left, RunningSum(leftStart, -step), leftYs());
    pen.Flat(split + 1, 0);
    DrawArc(pen, kRowEnd, right, RunningSum((split + 1) * step + rightStart, step), rightYs());
  });
}

void SaloonDoorWipeTopBottom(const Canvas& canvas, bool atBottom) {
  DrawDial(canvas, Across::Mirrored, UpwardsIf(atBottom), {4, 2}, {-0.5, -1}, {-0.5, -1});
}

void SaloonDoorWipeLeftRight(const Canvas& canvas, bool atRight) {
  DrawDial(canvas, LeftwardsIf(atRight), Down::Mirrored, {4, 2}, {1}, {-0.5, -1});
}

void WindshieldWipeStacked(const Canvas& canvas) {
  DrawDial(canvas, Across::Rightwards, Down::Mirrored, {1, 0.5}, {-MiddleEdge(canvas.Width())},
           {MiddleEdge(canvas.HalfHeight()), -1});
}

void WindshieldWipeSideBySide(const Canvas& canvas) {
  DrawDial(canvas, Across::Mirrored, Down::Downwards, {1, 0.75}, {-MiddleEdge(canvas.HalfWidth())},
           {MiddleEdge(canvas.Height()), -1});
}

}  // namespace Ixo2::generate
