/*
 * Corrects red, green and blue for a whole vector of pairs at once, in single precision for any
 * set of channels or in 16-bit integers for red alone. Each 32-bit lane holds one pair, with Cb
 * and Y0 in its low half and Cr and Y1 in its high half; the even and odd bytes split that into
 * chroma and luma. The walk calls the kernel for every vector of pairs, and results are clamped
 * just before they are joined to bytes.
 */
#include "colorcorrect/pair_walk.h"
#include "colorcorrect/rgb_kernels.h"

namespace Ixo2::colorcorrect {
namespace {

using simd::Float4;

template <class V>
V ClampToPairs(V chroma, V luma) {
  return JoinBytes(ClampS16(chroma, V::Zero(), V::Splat16(255)), ClampS16(luma, V::Zero(), V::Splat16(255)));
}

Float4 operator*(Float4 values, float weight) { return values * Float4::Splat(weight); }

// One channel of both pixels, with a pair in each lane.
struct Channel {
  Float4 first;
  Float4 second;
};

template <class V>
Channel CorrectedChannel(V pairs, Primary primary, const ChannelCurve* curve) {
  const V offsets = EvenBytes(pairs) - V::Splat16(kChromaZero);
  const Float4 term = LowToFloat(offsets) * kFromU[primary] + HighToFloat(offsets) * kFromV[primary];
  const Channel values{LowToFloat(OddBytes(pairs)) + term, HighToFloat(OddBytes(pairs)) + term};
  if (!curve) return values;
  // The center is added before rounding, which turns a negative channel into a valid index; the
  // first pixel's index goes to the low half of the lane and the second's to the high half.
  const Float4 center = Float4::Splat(ChannelCurve::kCenter);
  const V entries = LookUp16(RoundToHalves<V>(values.first + center, values.second + center), curve->table.data());
  return {LowToFloat(entries), HighToFloat(entries)};
}

template <class V>
V CorrectPairs(V pairs, const RgbCurves& curves) {
  const Channel r = CorrectedChannel(pairs, kRed, curves[kRed]);
  const Channel g = CorrectedChannel(pairs, kGreen, curves[kGreen]);
  const Channel b = CorrectedChannel(pairs, kBlue, curves[kBlue]);
  // The order of each sum decides its last bit.
  const Float4 y0 = g.first * kToY[kGreen] + b.first * kToY[kBlue] + r.first * kToY[kRed];
  const Float4 y1 = r.second * kToY[kRed] + g.second * kToY[kGreen] + b.second * kToY[kBlue];
  const Float4 u = r.first * kToU[kRed] + g.first * kToU[kGreen] + b.first * kToU[kBlue];
  const Float4 v = r.first * kToV[kRed] + g.first * kToV[kGreen] + b.first * kToV[kBlue];
  const Float4 neutral = Float4::Splat(kChromaZero);
  // u goes to the low half and v to the high half, the order of Cb and Cr.
  return ClampToPairs(RoundToHalves<V>(u + neutral, v + neutral), RoundToHalves<V>(y0, y1));
}

template <class AnyPass>
void CorrectInSingle(const AnyPass& pass, const RgbCurves& curves, Vectors vectors) {
  WithVectors(vectors, [pass, curves]<class V>() {
    MapPairs<V>(pass, [curves](V pairs) { return CorrectPairs(pairs, curves); });
  });
}

// The value of each pair's first pixel, in the lanes of both.
template <class V>
V SpreadFirst(V lanes) {
  return simd::Shuffle16<0, 0, 2, 2>(lanes);
}

// To RGB with 8 fractional bits, and back with 6, which keeps every sum within 16 bits.
template <class V>
V CorrectRedPairs(V pairs, const int16_t* table) {
  const V offsets = EvenBytes(pairs) - V::Splat16(kChromaZero);
  const auto channel = [&](int fromU, int fromV) {
    // The products need 32 bits: for red with u = 0 and v = 100, 359 * 100 = 35900, and (35900 +
    // 128) >> 8 = 140. That lands in the low half, so SpreadFirst copies it beside both luma
    // samples.
    const V term = Add32(MulAdd16(offsets, V::Repeat16(fromU, fromV)), V::Splat32(128));
    return OddBytes(pairs) + SpreadFirst(ShiftRightS32(term, 8));
  };
  const V r = LookUp16(channel(1, 359) + V::Splat16(ChannelCurve::kCenter), table);
  const V g = channel(-88, -183);
  const V b = channel(454, -1);

  // The luma weights add up to 64, and those for Cb and for Cr to 0, so grey 100 gives (6400 + 32)
  // >> 6 = 100 and no chroma.
  const V luma = MulLow16(r, V::Splat16(19)) + MulLow16(g, V::Splat16(38)) + MulLow16(b, V::Splat16(7));
  const V chroma = MulLow16(SpreadFirst(r), V::Repeat16(-11, 32)) + MulLow16(SpreadFirst(g), V::Repeat16(-21, -27)) +
                   MulLow16(SpreadFirst(b), V::Repeat16(32, -5));
  const auto round = [](V sum) { return ShiftRightS16(sum + V::Splat16(32), 6); };
  return ClampToPairs(round(chroma) + V::Splat16(kChromaZero), round(luma));
}

}  // namespace

void CorrectRgb_SSE(const PlanePass& pass, const RgbCurves& curves, Vectors vectors) {
  CorrectInSingle(pass, curves, vectors);
}

void CorrectRgb_SSE(const PlanarPass& pass, const RgbCurves& curves, Vectors vectors) {
  CorrectInSingle(pass, curves, vectors);
}

void CorrectRedFixedPoint_SSE2(const PlanePass& pass, const ChannelCurve& red) {
  simd::WithVector<simd::Sse2>([pass, table = red.table.data()]<class V>() {
    MapPairs<V>(pass, [table](V pairs) { return CorrectRedPairs(pairs, table); });
  });
}

}  // namespace Ixo2::colorcorrect
