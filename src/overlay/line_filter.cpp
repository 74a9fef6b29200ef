/*
 * Shifts lines of a bitmap by a fraction of a pixel: each byte becomes a weighted mean of itself,
 * the byte one unit to the left and the byte on the line above. The constructor prepares buffers
 * for the colour plane and, in Yuv24, for the alpha plane. For each line Run lets Gather find the
 * three taps, with substitutes beyond the left and top edges, and passes them to the chosen
 * ByteFilter. The C and vector filters share one formula.
 */
#include "overlay/line_filter.h"

#include <algorithm>

#include "overlay/yuv_samples.h"

namespace Ixo2::Mixup2 {
namespace {

using namespace simd;

// The weights add up to 256, so three equal taps come out unchanged.
int32_t CenterWeight(TapWeights weights) { return 256 - weights.left - weights.above; }

template <class Vector>
void FilterVectors(TapLines taps, TapWeights weights, uint8_t* to, uint32_t bytes) {
  WithVector<Vector>([=]<class V>() {
    const auto weigh = [weights](V left, V above, V center) {
      // Unsigned 16-bit lanes can just hold the largest sum, 255 * 256 + 255 = 65535.
      return ShiftRightU16(MulLow16(left, V::Splat16(weights.left)) + MulLow16(above, V::Splat16(weights.above)) +
                               MulLow16(center, V::Splat16(CenterWeight(weights))) + V::Splat16(weights.bias),
                           8);
    };
    const auto filter = [weigh](const uint8_t* leftTaps, const uint8_t* aboveTaps, const uint8_t* centerTaps,
                                uint8_t* filtered) {
      const V left = V::Load(leftTaps), above = V::Load(aboveTaps), center = V::Load(centerTaps);
      JoinBytes(weigh(EvenBytes(left), EvenBytes(above), EvenBytes(center)),
                weigh(OddBytes(left), OddBytes(above), OddBytes(center)))
          .Store(filtered);
    };
    using Bytes = In<V::kBytes>;
    ForEachGroup<V::kBytes>(bytes, filter, Bytes{taps.left}, Bytes{taps.above}, Bytes{taps.center}, Out<V::kBytes>{to});
  });
}

}  // namespace

TapWeights TapWeights::For(Direction direction, CDoublePoint fraction) {
  // For fractions up to 1, a scale of 64 in both directions leaves the centre at least 128, where
  // 256 could take it below 0. Fractions of 0.5 and 0.5 give weights of 32 and 32, and 192 for the
  // centre.
  const double scale = direction == Direction::Both ? 64 : 256;
  return {.left = direction == Direction::Vertical ? 0 : RoundTo(fraction.X() * scale),
          .above = direction == Direction::Horizontal ? 0 : RoundTo(fraction.Y() * scale)};
}

void FilterBytes_C(TapLines taps, TapWeights weights, uint8_t* to, uint32_t bytes) {
  const int32_t center = CenterWeight(weights);
  for (size_t i = 0; i < bytes; ++i) {
    const int32_t sum = weights.left * taps.left[i] + weights.above * taps.above[i] + center * taps.center[i];
    to[i] = static_cast<uint8_t>((sum + weights.bias) >> 8);
  }
}

void FilterBytes_MMX(TapLines taps, TapWeights weights, uint8_t* to, uint32_t bytes) {
  FilterVectors<MmxSse>(taps, weights, to, bytes);
}

void FilterBytes_SSE2(TapLines taps, TapWeights weights, uint8_t* to, uint32_t bytes) {
  FilterVectors<Sse2>(taps, weights, to, bytes);
}

LineFilter::LineFilter(const COverlayBitmap& bitmap, int32_t column, uint32_t pixels, int32_t step, ByteFilter filter,
                       Taps taps, TapWeights weights)
    : hasLeftNeighbor_(column > 0), step_(step), filter_(filter), taps_(taps), weights_(weights) {
  const uint32_t pixelBytes = bitmap.GetBytesPerPixel();
  const uint32_t unitPixels = bitmap.IsRGB() ? 1 : 2;
  const auto inUnits = static_cast<uint32_t>(RoundUp(pixels, unitPixels));
  color_ = Prepare(bitmap.ColorPlane(LineOrder::TopDown), size_t{pixelBytes} * column, unitPixels * pixelBytes,
                   inUnits * pixelBytes);
  // Prepare fills with zeros, which are not black in 4:2:2. The alpha plane keeps them, so what
  // lies beyond its edge is transparent.
  if (!bitmap.IsRGB()) FillBlack422(color_.black.data(), {.end = inUnits});
  if (bitmap.GetLayout() == PixelLayout::Yuv24) {
    alpha_ = Prepare(bitmap.PlaneAt(kAlphaPlane, LineOrder::TopDown), column, unitPixels, pixels);
  }
  if (taps == Taps::CoverRoundedUp) cover_.resize(color_.bytes);
}

LineFilter::PlaneState LineFilter::Prepare(ConstPlane plane, size_t offset, uint32_t unitBytes, uint32_t bytes) {
  // The buffers hold whole units even if `bytes` ends within one, as alpha does at an odd width.
  const std::vector<uint8_t> zeros(RoundUp(bytes, unitBytes));
  return {{plane.data + offset, plane.pitch}, unitBytes, bytes, zeros, zeros, zeros};
}

TapLines LineFilter::Gather(PlaneState& plane, int32_t y) const {
  const uint8_t* center = plane.source.Row(y);
  const uint8_t* beyondTop = taps_ == Taps::TopLineRepeats ? center : plane.black.data();
  const uint8_t* above = y >= step_ ? plane.source.Row(y - step_) : beyondTop;
  if (weights_.left == 0) return {center, above, center};

  const uint32_t unit = plane.unitBytes;
  uint8_t* left = plane.left.data();
  std::copy_n(hasLeftNeighbor_ ? center - unit : plane.black.data(), unit, left);
  std::copy_n(center, plane.left.size() - unit, left + unit);
  // With a unit of 4, byte 7 takes byte 5, the pixel before it, and not byte 3, two pixels away.
  if (taps_ == Taps::WithinPair) {
    // In a pair of either plane, the second pixel's sample is the last byte, and the first pixel's half a pair earlier.
    for (size_t i = unit - 1; i < plane.bytes; i += unit) left[i] = center[i - unit / 2];
  }
  return {left, above, center};
}

// The returned pointers lead into buffers that the next Run overwrites.
ConstLine LineFilter::Run(int32_t y) {
  const TapLines taps = Gather(color_, y);
  filter_(taps, weights_, color_.filtered.data(), color_.bytes);
  if (taps_ == Taps::CoverRoundedUp) {
    // The taps still hold, since the filter wrote to a buffer of its own. A bias of 255 rounds any
    // fraction up.
    filter_(taps, {.left = weights_.left, .above = weights_.above, .bias = 255}, cover_.data(), color_.bytes);
    return {color_.filtered.data(), cover_.data()};
  }
  if (!alpha_.source.data) return {color_.filtered.data()};
  filter_(Gather(alpha_, y), weights_, alpha_.filtered.data(), alpha_.bytes);
  return {color_.filtered.data(), alpha_.filtered.data()};
}

}  // namespace Ixo2::Mixup2
