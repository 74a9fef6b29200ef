// The irises with a few straight sides. Each is regular on the display, and sized so that its outline of fraction 0
// just encloses the picture. In a row each side is one run.

#include "generate/wipes.h"

namespace Ixo2::generate {
namespace {

constexpr double kSin60 = 0.866f;     // Only to three places: the patterns depend on it.
constexpr double kArrowSlope = 0.75;  // Of the sides of an arrowhead, on the display.

template <class... Lengths>
void Enlarge(double factor, Lengths&... lengths) {
  ((lengths = Single(lengths * Single(factor))), ...);
}

// Climbs to `peak` at `position` and falls beyond it. The position may lie left of the row.
void DrawPeakRow(Pen& pen, double position, double peak, double rise, double fall) {
  if (position < 0) {
    pen.Ramp(kRowEnd, peak + position * fall, -fall);
    return;
  }
  const Crossing crossing(position);
  pen.Ramp(crossing.column + 1, peak - position * rise, rise);
  pen.Ramp(kRowEnd, peak - (1 - crossing.fraction) * fall, -fall);
}

}  // namespace

void IrisWipeRectangle(const Canvas& canvas) {
  const double halfW = canvas.HalfWidth(), halfH = canvas.HalfHeight();
  const double reachX = Single(canvas.PixelAspect() * ((canvas.Width() - 1) / 2)), reachY = (canvas.Height() - 1) / 2;
  // The longer direction spans all fractions, the shorter one only the highest.
  const bool wide = reachX > reachY;
  const double share = wide ? reachY / reachX : reachX / reachY;
  const double step = Single((wide ? 1 : share) / halfW), start = wide ? step : Single(1 - share);
  const double rowStep = (wide ? share : 1) / halfH;
  RunningSum levels(wide ? 1 - share : rowStep, rowStep);
  canvas.Draw(Across::Mirrored, Down::Mirrored, [&](Pen& pen, double) {
    const double level = levels();
    pen.Ramp(NearestColumn((level - start) / step), start, step);
    pen.Flat(kRowEnd, level);
  });
}

void IrisWipeDiamond(const Canvas& canvas) {
  const double halfW = canvas.HalfWidth(), halfH = canvas.HalfHeight(), aspect = canvas.PixelAspect();
  const double step = Single(1 / (halfW + halfH / aspect)), rowStep = Single(1 / (halfH + aspect * halfW));
  RunningSum levels(1 - (halfH - 1) * rowStep, rowStep);
  canvas.Draw(Across::Mirrored, Down::Mirrored,
              [&](Pen& pen, double) { pen.Ramp(kRowEnd, levels() - (halfW - 1) * step, step); });
}

void TriangleWipeVertical(const Canvas& canvas, bool pointsDown) {
  const double halfW = canvas.HalfWidth(), halfH = canvas.HalfHeight();
  // The apex and the base in rows above the middle, and half of the base in columns.
  double apex = 2 * halfH, base = -halfH, halfBase = Single(kSin60 * apex / canvas.PixelAspect());
  const double reachInTopRow = Single(halfBase / 3);
  if (reachInTopRow < halfW) Enlarge(1 + 0.5 * (halfW / reachInTopRow - 1), apex, base, halfBase);

  const double slant = Single(halfBase / (apex - base)), step = Single(1 / (2 * halfBase / 3));
  canvas.Draw(Across::Mirrored, UpwardsIf(pointsDown), [&](Pen& pen, double r) {
    const double towardsBase = Single((halfH - r) / base);
    const double corner = r < halfH ? kRowEnd : halfW - NearestColumn(halfBase * towardsBase);
    pen.Ramp(corner, ((apex - (halfH - r)) * slant - halfW) * step, step);
    pen.Flat(kRowEnd, 1 - towardsBase);
  });
}

void TriangleWipeHorizontal(const Canvas& canvas, bool pointsLeft) {
  const double halfW = canvas.HalfWidth(), halfH = canvas.HalfHeight();
  // The base and the apex in columns from the middle, and half of the base in rows.
  double base = Single(halfH / canvas.PixelAspect()), apex = 2 * base, halfBase = Single(kSin60 * halfH * 2);
  if (base < halfW) Enlarge(halfW / base, base, apex, halfBase);
  if ((1 - (halfW + base) / (base + apex)) * halfBase < halfH) {
    Enlarge(((base + apex) / halfBase * halfH + halfW) / apex, base, apex, halfBase);
  }

  const double slant = Single(base / halfBase), rise = Reciprocal(base), fall = Reciprocal(apex);
  canvas.Draw(LeftwardsIf(pointsLeft), Down::Mirrored, [&](Pen& pen, double r) {
    const double above = halfH - r;
    DrawPeakRow(pen, Single(halfW - above * slant), Single(1 - above / halfBase), rise, fall);
  });
}

void ArrowHeadWipeVertical(const Canvas& canvas, bool pointsDown) {
  const double halfH = canvas.HalfHeight(), middle = canvas.HalfWidth() - 1;
  const double slant = Single(kArrowSlope / canvas.PixelAspect());
  double tip = Single(2 * canvas.HalfWidth() / slant + halfH), barb = Single(slant * tip);  // In rows; in columns.
  if (tip / 2 < halfH) Enlarge(halfH / (tip / 2), tip, barb);

  const double rise = Single(2 / barb);
  canvas.Draw(Across::Mirrored, UpwardsIf(pointsDown), [&](Pen& pen, double r) {
    if (r < halfH) {
      pen.Ramp(kRowEnd, 1 - (halfH - r) / tip - middle * rise, rise);
      return;
    }
    const double peak = Single(1 - (r - halfH) / tip), notch = Single((r - halfH) * slant);
    if (notch > middle) {
      pen.Ramp(kRowEnd, peak - (notch - middle) / barb, -1 / barb);
      return;
    }
    const double position = Single(middle - notch);
    const Crossing crossing(position);
    pen.Ramp(crossing.column + 1, peak - position * rise, rise);
    pen.Ramp(kRowEnd, peak - (1 - crossing.fraction) / barb, -1 / barb);
  });
}

void ArrowHeadWipeHorizontal(const Canvas& canvas, bool pointsLeft) {
  const double halfW = canvas.HalfWidth(), halfH = canvas.HalfHeight(), aspect = canvas.PixelAspect();
  const double length = Single((halfH / (kArrowSlope / (2 / aspect)) + halfW) * aspect);
  // The tip and the notch in columns from the middle, the barbs in rows.
  double tip = Single(length / aspect), notch = tip / 2, barb = Single(kArrowSlope * length);
  if (notch < halfW) Enlarge(halfW / notch, tip, notch, barb);

  const double rise = Reciprocal(notch), fall = Reciprocal(tip), rowStep = Reciprocal(barb);
  canvas.Draw(LeftwardsIf(pointsLeft), Down::Mirrored, [&](Pen& pen, double r) {
    const double above = halfH - 1 - r;
    DrawPeakRow(pen, Single(halfW - above / (kArrowSlope * aspect)), Single(1 - above * rowStep), rise, fall);
  });
}

void HexagonWipeHorizontal(const Canvas& canvas) {
  const double halfW = canvas.HalfWidth(), halfH = canvas.HalfHeight(), aspect = canvas.PixelAspect();
  const double slant = Single(0.5 / (aspect * kSin60));             // Columns per row.
  double corner = Single(halfH / (aspect * kSin60)), side = halfH;  // In columns; in rows.
  if (corner < slant * halfH + halfW) Enlarge((slant * halfH + halfW) / corner, corner, side);

  canvas.Draw(Across::Mirrored, Down::Mirrored, [&](Pen& pen, double r) {
    const double above = halfH - 1 - r;
    pen.Ramp(halfW - NearestColumn(above * slant), (corner - above * slant - halfW) / corner, 1 / corner);
    pen.Flat(kRowEnd, 1 - above / side);
  });
}

void HexagonWipeVertical(const Canvas& canvas) {
  const double halfW = canvas.HalfWidth(), halfH = canvas.HalfHeight(), aspect = canvas.PixelAspect();
  const double slant = Single(aspect * 0.5 / kSin60);             // Rows per column.
  double corner = Single(aspect * halfW / kSin60), side = halfW;  // In rows; in columns.
  if (corner < halfW * slant + halfH) Enlarge((halfW * slant + halfH) / corner, corner, side);

  const double sideStep = Reciprocal(side), roofStep = sideStep / 2;
  canvas.Draw(Across::Mirrored, Down::Mirrored, [&](Pen& pen, double r) {
    const double above = halfH - 1 - r, position = Single(halfW - above / slant);
    if (position < 0) {
      pen.Ramp(kRowEnd, 1 - above / corner - halfW * roofStep, roofStep);
      return;
    }
    const Crossing crossing(position);
    const double beyond = pen.Ramp(crossing.column + 1, (side - halfW) / side, sideStep);
    pen.Ramp(kRowEnd, beyond + (crossing.fraction - 1) * sideStep + (1 - crossing.fraction) * roofStep, roofStep);
  });
}

}  // namespace Ixo2::generate
