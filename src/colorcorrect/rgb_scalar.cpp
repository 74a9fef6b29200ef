/*
 * Corrects red, green and blue one pixel pair at a time. A pair goes through ToRgb, Corrected and
 * Weigh; its two pixels share one chroma offset, and the packed and planar entry points differ
 * only in how ToRgb rounds.
 */
#include "colorcorrect/pair_walk.h"
#include "colorcorrect/rgb_kernels.h"
#include "runtime/arithmetic.h"

namespace Ixo2::colorcorrect {
namespace {

using Rgb = std::array<int32_t, 3>;

// The sums below are exact in double precision; only the steps through single precision round.
int32_t RoundThroughSingle(double value) { return RoundTo(static_cast<float>(value)); }

int32_t Weigh(const Rgb& rgb, const float (&weights)[3]) {
  // Each row of weights keeps grey neutral: the luma weights add up to 1, and the chroma weights
  // to 0 but for a tiny remainder, so 100, 100, 100 gives luma 100 and chroma 0.
  double sum = 0.0;
  for (const Primary primary : {kRed, kGreen, kBlue}) sum += double{weights[primary]} * rgb[primary];
  return RoundThroughSingle(sum);
}

// The packed form rounds the chroma term to single precision before it adds the luma; the planar form does not.
template <bool kRoundsChromaTerm>
Rgb ToRgb(int32_t y, int32_t u, int32_t v) {
  Rgb rgb;
  for (const Primary primary : {kRed, kGreen, kBlue}) {
    const double term = double{kFromU[primary]} * u + double{kFromV[primary]} * v;
    rgb[primary] = RoundThroughSingle(y + (kRoundsChromaTerm ? double{static_cast<float>(term)} : term));
  }
  return rgb;
}

Rgb Corrected(Rgb rgb, const RgbCurves& curves, bool useTables) {
  for (const Primary primary : {kRed, kGreen, kBlue}) {
    if (const ChannelCurve* channel = curves[primary]) {
      // Channels can be negative, so the table is entered at its center: -20 reads entry kCenter -
      // 20.
      rgb[primary] =
          useTables ? channel->table[ChannelCurve::kCenter + rgb[primary]] : channel->curve.Map(rgb[primary]);
    }
  }
  return rgb;
}

template <bool kRoundsChromaTerm, class AnyPass>
void CorrectPairs(const AnyPass& pass, const RgbCurves& curves, bool useTables) {
  MapPairs<Pair>(pass, [curves, useTables](Pair pair) {
    const int32_t u = pair.cb - kChromaZero;
    const int32_t v = pair.cr - kChromaZero;
    const Rgb first = Corrected(ToRgb<kRoundsChromaTerm>(pair.y0, u, v), curves, useTables);
    const Rgb second = Corrected(ToRgb<kRoundsChromaTerm>(pair.y1, u, v), curves, useTables);
    // Channels without a curve have not been clamped, and the chroma is signed until kChromaZero
    // is added, so the limit to a byte comes last.
    return Pair{ClampToByte(Weigh(first, kToU) + kChromaZero), ClampToByte(Weigh(first, kToY)),
                ClampToByte(Weigh(first, kToV) + kChromaZero), ClampToByte(Weigh(second, kToY))};
  });
}

}  // namespace

void CorrectRgb_C(const PlanePass& pass, const RgbCurves& curves, bool useTables) {
  CorrectPairs</*kRoundsChromaTerm=*/true>(pass, curves, useTables);
}

void CorrectRgb_C(const PlanarPass& pass, const RgbCurves& curves, bool useTables) {
  CorrectPairs</*kRoundsChromaTerm=*/false>(pass, curves, useTables);
}

}  // namespace Ixo2::colorcorrect
