/*
 * Turns fractions into samples and completes the picture from the part that was drawn.
 * Canvas::Draw gives each row a Pen limited to the drawn columns, then spreads the row across,
 * then down. That order matters, because spreading down copies whole rows.
 */
#include "generate/canvas.h"

#include <cstring>

namespace Ixo2::generate {
namespace {

// Works inwards from both ends, so that it can work in place.
template <class Sample>
void ReverseSamples(const uint8_t* from, uint8_t* to, ptrdiff_t count) {
  constexpr ptrdiff_t kBytes = sizeof(Sample);
  for (ptrdiff_t left = 0, right = (count - 1) * kBytes; left <= right; left += kBytes, right -= kBytes) {
    // Both samples are read before either is written, or working in place would lose one. An odd
    // count ends with the middle sample written onto itself.
    const auto first = LoadUnaligned<Sample>(from + left);
    StoreUnaligned(to + left, LoadUnaligned<Sample>(from + right));
    StoreUnaligned(to + right, first);
  }
}

}  // namespace

// Paint returns the sum as the run left it, so one more call gives the next column's fraction.
double Pen::Ramp(double end, double start, double step) { return Paint(end, RunningSum(start, step))(); }

void Pen::Flat(double end, double fraction) { FlatSample(end, ToSample(fraction, maxValue_)); }

void Pen::FlatSample(double end, uint16_t sample) {
  Write(end, [sample] { return sample; });
}

Canvas::Canvas(const WGrGradientData& request)
    : picture_(request),
      aspect_(ClampOrLow(request.aspect, 0.01f, 100.0f)),
      sizeFraction_(ClampOrLow(request.sizeFraction, 0.001f, 1.0f)) {}

void Canvas::RepeatRow(ptrdiff_t y, ptrdiff_t end) const {
  for (ptrdiff_t below = y + 1; below < end; ++below) {
    std::memcpy(picture_.plane.Row(below), picture_.plane.Row(y), picture_.RowBytes());
  }
}

ptrdiff_t Canvas::DrawnColumns(Across across) const {
  if (across == Across::Mirrored || across == Across::Turned) return (picture_.width + 1) / 2;
  // A width of 4 draws 3 columns outwards, as column 2 is the axis, but only 2 when mirrored.
  return across == Across::Outwards ? picture_.width / 2 + 1 : picture_.width;
}

ptrdiff_t Canvas::DrawnRows(Down down) const {
  if (down == Down::Mirrored || down == Down::Turned) return (picture_.height + 1) / 2;
  return down == Down::Repeated ? 1 : picture_.height;
}

void Canvas::SpreadAcross(Across across, ptrdiff_t y) const {
  const ptrdiff_t drawn = DrawnColumns(across), rest = picture_.width - drawn;
  const auto at = [&](ptrdiff_t x, ptrdiff_t row) { return picture_.plane.Row(row) + x * picture_.sampleBytes; };
  switch (across) {
    case Across::Rightwards: break;
    case Across::Leftwards: Reverse(at(0, y), at(0, y), drawn); break;
    case Across::Mirrored: Reverse(at(0, y), at(drawn, y), rest); break;
    case Across::Outwards:
      // Must come before the reversal, while the samples still run outwards from the axis: with
      // width 4, a b c becomes a b c b, then c b a b.
      std::memcpy(at(drawn, y), at(1, y), rest * picture_.sampleBytes);
      Reverse(at(0, y), at(0, y), drawn);
      break;
    // Fills the opposite row, so this row's right half arrives when that one is drawn.
    case Across::Turned: Reverse(at(drawn - rest, y), at(drawn, picture_.height - 1 - y), rest); break;
  }
}

void Canvas::SpreadDown(Down down, ptrdiff_t y) const {
  const uint8_t* row = picture_.plane.Row(y);
  uint8_t* opposite = picture_.plane.Row(picture_.height - 1 - y);
  // The middle row of an odd height is its own opposite, and memcpy must not be given overlapping
  // rows.
  if (down == Down::Mirrored && opposite != row) std::memcpy(opposite, row, picture_.RowBytes());
  if (down == Down::Turned) Reverse(row, opposite, picture_.width);
  if (down == Down::Repeated) RepeatRow(y, picture_.height);
}

void Canvas::Reverse(const uint8_t* from, uint8_t* to, ptrdiff_t count) const {
  (picture_.sampleBytes == 2 ? ReverseSamples<uint16_t> : ReverseSamples<uint8_t>)(from, to, count);
}

}  // namespace Ixo2::generate
