/*
 * Rotates chroma offsets by the hue and scales them by the saturation, leaving luma alone.
 * Configure turns the two settings into factors, which Apply and ApplyPlanar use afterwards on
 * packed pairs or on separate chroma planes. Both choose between a single-precision vector form
 * and a scalar one that works in rounded integers, with tables or without. The template flags
 * remove the rotation or the gain at compile time, and the factors of a step left out are not set.
 */
#include "colorcorrect/chroma_stages.h"

#include <algorithm>
#include <cmath>

#include "colorcorrect/pair_walk.h"
#include "colorcorrect/vectors.h"
#include "runtime/arithmetic.h"

namespace Ixo2::colorcorrect {
namespace {

using simd::Float4;

constexpr double kPi = 3.14159265359;

int32_t LimitOffset(int32_t offset) { return std::clamp(offset, -127, 127); }

double AngleOf(int32_t hue) {
  // A hue of 256 is half a turn, and the integer division cuts to whole degrees: 100 gives 70, and
  // 1 gives no turn at all.
  const int32_t degrees = std::clamp(hue, -256, 256) * 180 / 256;
  return degrees * kPi / 180.0;
}

double GainOf(int32_t saturation) {
  const double x = saturation / 128.0;
  // Positive settings grow faster than linearly: 64 becomes (1.6487 - 1 + 0.5) * 128 = 147 and a
  // gain of 402 / 255, about 1.58. Negative ones stay linear: -64 gives 191 / 255, about 0.75.
  const int32_t curved = saturation > 0 ? static_cast<int32_t>((std::exp(x) - 1.0 + x) * 128.0) : saturation;
  return (curved + 255) / 255.0;
}

struct FloatFactors {
  float cosine;
  float sine;
  float gain;
};

FloatFactors ToSingle(const ChromaFactor& cosine, const ChromaFactor& sine, const ChromaFactor& gain) {
  return {static_cast<float>(cosine.value), static_cast<float>(sine.value), static_cast<float>(gain.value)};
}

// One pair to each 32-bit lane. The new chroma lies in lowest..255.
template <bool kRotates, bool kScales, class V>
V CorrectChroma(V pairs, const FloatFactors& factors, int32_t lowest) {
  // The even bytes are Cb and Cr, so each 32-bit lane yields one u and one v; the luma in the odd
  // bytes is put back by the mask at the end.
  const V offsets = EvenBytes(pairs) - V::Splat16(kChromaZero);
  Float4 u = LowToFloat(offsets);
  Float4 v = HighToFloat(offsets);
  if constexpr (kRotates) {
    const Float4 cosine = Float4::Splat(factors.cosine);
    const Float4 sine = Float4::Splat(factors.sine);
    // u must keep its old value until v has been turned.
    const Float4 turnedU = u * cosine + v * sine;
    v = v * cosine - u * sine;
    u = turnedU;
  }
  if constexpr (kScales) {
    u = u * Float4::Splat(factors.gain);
    v = v * Float4::Splat(factors.gain);
  }
  const Float4 neutral = Float4::Splat(kChromaZero);
  const V chroma = RoundToHalves<V>(u + neutral, v + neutral);
  return ClampS16(chroma, V::Splat16(lowest), V::Splat16(255)) | (pairs & V::Splat16(0xFF00));
}

template <bool kRotates, bool kScales, class AnyPass>
void CorrectChroma_SSE(const AnyPass& pass, FloatFactors factors, int32_t lowest, Vectors vectors) {
  WithVectors(vectors, [=]<class V>() {
    MapPairs<V>(pass, [=](V pairs) { return CorrectChroma<kRotates, kScales>(pairs, factors, lowest); });
  });
}

}  // namespace

void ChromaFactor::Set(double factor, bool buildTable) {
  value = factor;
  if (!buildTable) return;
  for (int32_t offset = -128; offset < 128; ++offset) {
    // Multiply reads value, so that has to be set first. The cast places offset -1 at entry 255,
    // where LookUp finds it, and the limit of 127 makes the product fit int8_t.
    table[static_cast<uint8_t>(offset)] = static_cast<int8_t>(Multiply(offset));
  }
}

int32_t ChromaFactor::Multiply(int32_t offset) const { return LimitOffset(RoundTo(offset * value)); }

template <bool kRotates, bool kScales>
Status CChromaStage<kRotates, kScales>::Configure(int32_t hue, int32_t saturation, bool buildTables) {
  if (Holds(hue, saturation)) return kOk;
  // IsIdentity reports true for a stage that is not valid, so without this step first the factors
  // below would not be set.
  SetValid();
  hue_ = hue;
  saturation_ = LimitSetting(saturation);
  buildTables_ = buildTables;
  if (IsIdentity()) return kOk;
  if constexpr (kRotates) {
    cosine_.Set(std::cos(AngleOf(hue_)), buildTables);
    sine_.Set(std::sin(AngleOf(hue_)), buildTables);
  }
  if constexpr (kScales) gain_.Set(GainOf(saturation_), buildTables);
  return kOk;
}

template <bool kRotates, bool kScales>
template <class AnyPass>
void CChromaStage<kRotates, kScales>::RunScalar(const AnyPass& pass) const {
  const auto times = [lookUp = buildTables_](const ChromaFactor& factor, int32_t offset) {
    return lookUp ? factor.LookUp(offset) : factor.Multiply(offset);
  };
  MapPairs<Pair>(pass, [this, times](Pair pair) {
    int32_t u = pair.cb - kChromaZero;
    int32_t v = pair.cr - kChromaZero;
    if constexpr (kRotates) {
      const int32_t turnedU = times(cosine_, u) + times(sine_, v);
      v = times(cosine_, v) - times(sine_, u);
      u = turnedU;
    }
    const auto finish = [&](int32_t offset) {
      // Two rotated products can add up to 254, which would wrap in the table index. For example,
      // u = v = 100 at 45 degrees gives 71 + 71 = 142, limited to 127 before the gain.
      return static_cast<uint8_t>(kChromaZero + (kScales ? times(gain_, LimitOffset(offset)) : LimitOffset(offset)));
    };
    return Pair{finish(u), pair.y0, finish(v), pair.y1};
  });
}

template <bool kRotates, bool kScales>
Status CChromaStage<kRotates, kScales>::Apply(const Header& dstHeader, uint8_t* dst, const Header& srcHeader,
                                              const uint8_t* src, Field field) const {
  if (const Status status = Readiness()) return status;
  const PlanePass pass = PassOver(dstHeader, dst, srcHeader, src, field);
  const Vectors vectors = FloatVectors();
  // The vector form runs here when tables were requested, the reverse of ApplyPlanar. Its chroma
  // may go down to 0, where the scalar form stops at 1.
  if (buildTables_ && vectors != Vectors::None && IsAligned(pass.to.data, kStageAlignment)) {
    CorrectChroma_SSE<kRotates, kScales>(pass, ToSingle(cosine_, sine_, gain_), /*lowest=*/0, vectors);
  } else {
    RunScalar(pass);
  }
  return kOk;
}

template <bool kRotates, bool kScales>
Status CChromaStage<kRotates, kScales>::ApplyPlanar(const Header& dstHeader, uint8_t* dstCb, uint8_t* dstCr,
                                                    const Header& srcHeader, const uint8_t* srcCb, const uint8_t* srcCr,
                                                    Field field) const {
  if (const Status status = Readiness()) return status;
  const PlanePass cb = PassOver(dstHeader, dstHeader, dstCb, srcHeader, srcCb, field);
  const PlanePass cr = PassOver(dstHeader, dstHeader, dstCr, srcHeader, srcCr, field);
  const ChromaPass pass{{cb.from, cr.from}, {cb.to, cr.to}, cb.size};
  if (const Vectors vectors = FloatVectors(); !buildTables_ && vectors != Vectors::None) {
    CorrectChroma_SSE<kRotates, kScales>(pass, ToSingle(cosine_, sine_, gain_), /*lowest=*/1, vectors);
  } else {
    RunScalar(pass);
  }
  return kOk;
}

// The bodies live here and the header declares these three as extern, so a new combination of
// flags needs its own line.
template class CChromaStage<true, false>;
template class CChromaStage<false, true>;
template class CChromaStage<true, true>;

}  // namespace Ixo2::colorcorrect
