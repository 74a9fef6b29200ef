// The edge wipes with straight, slanting edges.

#include "generate/wipes.h"

namespace Ixo2::generate {
namespace {

// The step of a ramp that covers half of the range; the other direction adds the other half.
double HalfStep(double count) { return Reciprocal(count) / 2; }

// Climbs from one step above `level` to a ridge of 1, and falls again. A wide ridge climbs one column further, where
// the sample is capped.
void DrawRidgeRow(Pen& pen, double columns, double level, bool wideRidge) {
  const double step = Reciprocal(columns);
  // The ridge is where a climb of one step per column from `level` reaches 1. With 10 columns and
  // a level of 0.55 it lies at 4.5: four columns climb from 0.65 to 0.95, and the fall begins at
  // 0.95.
  const Crossing ridge(Single((1 - level) * columns));
  pen.Ramp(ridge.column + (wideRidge ? 1 : 0), level + step, step);
  pen.Ramp(kRowEnd, 1 - (1 - ridge.fraction) * step, -step);
}

// `rising` moves the ridge from the far end of the columns in the first row to their start in the
// last; otherwise it moves the other way.
void DrawBarnVee(const Canvas& canvas, Across across, Down down, double columns, double rows, bool rising) {
  const double rowStep = Reciprocal(rows);
  canvas.Draw(across, down, [&](Pen& pen, double r) {
    DrawRidgeRow(pen, columns, Single(rising ? r * rowStep : 1 - r * rowStep), true);
  });
}

}  // namespace

void BarnDoorWipeDiagonal(const Canvas& canvas, bool mirror) {
  const double step = Reciprocal(canvas.Width()), rowStep = Reciprocal(canvas.Height());
  canvas.Draw(LeftwardsIf(mirror), Down::Downwards, [&](Pen& pen, double r) {
    const Crossing ridge(Single((1 - r * rowStep) * canvas.Width()));
    // The ramp starts at r * rowStep, without the extra step of DrawRidgeRow, so its last column
    // stays at or below 1 and needs no cap.
    pen.Ramp(ridge.column + 1, 1 - (ridge.column + ridge.fraction) * step, step);
    pen.Ramp(kRowEnd, 1 - (1 - ridge.fraction) * step, -step);
  });
}

// Each direction takes away up to half. In a picture of 100 by 50 the steps are 0.005 and 0.01, so
// the fraction falls from 1 in the starting corner to 0.015 in the opposite one.
void DiagonalWipe(const Canvas& canvas, bool fromRight) {
  const double step = HalfStep(canvas.Width()), rowStep = HalfStep(canvas.Height());
  canvas.Draw(LeftwardsIf(fromRight), Down::Downwards,
              [&](Pen& pen, double r) { pen.Ramp(kRowEnd, 1 - r * rowStep, -step); });
}

// The corners lie near 0.5. Moving to the middle column adds up to half and moving to the middle
// row takes up to half away, so the top and bottom centres peak; a negative sign makes the side
// centres peak instead.
void BowTieWipe(const Canvas& canvas, bool fromSides) {
  const double sign = fromSides ? -1 : 1;
  const double step = sign * HalfStep(canvas.HalfWidth()), rowStep = sign * HalfStep(canvas.HalfHeight());
  canvas.Draw(Across::Mirrored, Down::Mirrored,
              [&](Pen& pen, double r) { pen.Ramp(kRowEnd, (0.5 + step) - r * rowStep, step); });
}

void MiscDiagonalWipe(const Canvas& canvas, bool diamond) {
  const double rowStep = Reciprocal(canvas.HalfHeight());
  canvas.Draw(Across::Mirrored, Down::Mirrored, [&](Pen& pen, double r) {
    // For a diamond the ridge runs from the middle of the top edge to the middle of the side;
    // otherwise it runs from the corner to the centre, and mirroring makes a cross.
    DrawRidgeRow(pen, canvas.HalfWidth(), Single(diamond ? (r + 1) * rowStep : 1 - r * rowStep), false);
  });
}

void VeeWipeVertical(const Canvas& canvas, bool fromBottom) {
  const double step = HalfStep(canvas.HalfWidth()), rowStep = HalfStep(canvas.Height());
  canvas.Draw(Across::Mirrored, Down::Downwards, [&](Pen& pen, double r) {
    pen.Ramp(kRowEnd, fromBottom ? r * rowStep + step : (0.5 + step) - r * rowStep, step);
  });
}

void VeeWipeHorizontal(const Canvas& canvas, bool fromRight) {
  const double step = HalfStep(canvas.Width()), rowStep = HalfStep(canvas.HalfHeight());
  // The fraction grows towards the middle row in both cases, so it peaks at the right or the left
  // end of that row.
  const double corner = fromRight ? step : 0.5 - step;
  canvas.Draw(Across::Rightwards, Down::Mirrored,
              [&](Pen& pen, double r) { pen.Ramp(kRowEnd, corner + r * rowStep, fromRight ? step : -step); });
}

// Mirrored columns run from the outer edge inwards, so a rising level puts the ridge in the middle
// at the top and at the edges at the bottom.
void BarnVeeWipeVertical(const Canvas& canvas, bool pointsUp) {
  DrawBarnVee(canvas, Across::Mirrored, Down::Downwards, canvas.HalfWidth(), canvas.Height(), pointsUp);
}

void BarnVeeWipeHorizontal(const Canvas& canvas, bool pointsLeft) {
  DrawBarnVee(canvas, Across::Rightwards, Down::Mirrored, canvas.Width(), canvas.HalfHeight(), pointsLeft);
}

}  // namespace Ixo2::generate
