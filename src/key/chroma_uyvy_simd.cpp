#include "key/chroma_float.h"
#include "simd/simd.h"

// Each lane holds one pair: four of them in 128-bit integer registers, and two in 64-bit ones.
namespace Ixo2::keying {
namespace {

using namespace simd;

Float4 Single(double value) { return Float4::Splat(static_cast<float>(value)); }

// x or 1 - x, without a branch.
class Inversion {
 public:
  explicit Inversion(bool invert) : sign_(Single(invert ? -0.0 : 0.0)), base_(Single(invert ? 1 : 0)) {}

  Float4 operator()(Float4 x) const { return base_ + (x ^ sign_); }

 private:
  Float4 sign_, base_;
};

struct ChromaKeyVectorParams {
  explicit ChromaKeyVectorParams(const ChromaSettings& settings)
      : hueCos(Single(settings.hueCos)),
        hueSin(Single(settings.hueSin)),
        wedgeCotangent(Single(settings.wedgeCotangent)),
        saturationMinimum(Single(settings.saturationMinimum)),
        spillCb(Single(settings.spillCb)),
        spillCr(Single(settings.spillCr)),
        offset(Single(settings.offset)),
        gain(Single(settings.gain)),
        before(settings.invertBefore),
        after(settings.invertAfter) {}

  Float4 hueCos, hueSin, wedgeCotangent, saturationMinimum, spillCb, spillCr, offset, gain;
  Inversion before, after;
};

Float4 Limit(Float4 x, float high) { return Min(Max(x, Float4::Zero()), Float4::Splat(high)); }

// Byte k of each word.
template <class V>
Float4 SampleOf(V words, int k) {
  return ToFloat(ShiftRightU32(words, 8 * k) & V::Splat32(0xFF));
}

template <class V>
struct PulledPairs {
  Float4 key;
  V cb, cr;  // With the spill suppressed.
};

template <class V>
PulledPairs<V> ChromaKeyUYVYCore_SSE(V pairs, const ChromaKeyVectorParams& params) {
  const auto normalized = [](Float4 chroma) { return (chroma - Float4::Splat(128)) * Float4::Splat(1.0f / 128); };
  const Float4 b = normalized(SampleOf(pairs, 0)), r = normalized(SampleOf(pairs, 2));
  const Float4 along = params.hueCos * b + params.hueSin * r, across = params.hueCos * r - params.hueSin * b;
  const Float4 raw =
      AndNot(Limit(along - Abs(across) * params.wedgeCotangent, 1), Less(along, params.saturationMinimum));

  const auto withoutSpill = [raw](Float4 chroma, Float4 spill) {
    return TruncateToInt32<V>(Limit(Float4::Splat(128) * (chroma - spill * raw) + Float4::Splat(128.5f), 255));
  };
  return {params.after(Limit((params.before(raw) + params.offset) * params.gain, 1)), withoutSpill(b, params.spillCb),
          withoutSpill(r, params.spillCr)};
}

// The weights are those of the first and the second pixel of each pair.
template <class V>
V ChromaKeyUYVYWithBackgroundCore_SSE(V pairs, const PulledPairs<V>& pulled, V background, Float4 weight0,
                                      Float4 weight1) {
  const auto over = [background](Float4 sample, Float4 weight, int k) {
    const Float4 mixed = weight * sample + (Float4::Splat(1) - weight) * SampleOf(background, k);
    return ShiftLeft32(RoundToInt32<V>(mixed), 8 * k);
  };
  return over(ToFloat(pulled.cb), weight0, 0) | over(SampleOf(pairs, 1), weight0, 1) |
         over(ToFloat(pulled.cr), weight0, 2) | over(SampleOf(pairs, 3), weight1, 3);
}

// Keys as many whole vectors as the row has from column `x` on, and returns the column after them.
template <class V, bool kBackground, bool kAlpha>
size_t KeyVectors(const ChromaRow row, size_t x, const ChromaKeyVectorParams params) {
  constexpr size_t kPixels = V::kBytes / 2;
  for (; row.width - x >= kPixels; x += kPixels) {
    const V pairs = V::Load(row.foreground + 2 * x);
    const PulledPairs<V> pulled = ChromaKeyUYVYCore_SSE(pairs, params);
    Float4 level0 = Float4::Splat(255) * pulled.key, level1 = level0;
    Float4 weight0 = pulled.key, weight1 = pulled.key;
    if constexpr (kAlpha) {
      const V alphas = WidenLow8(V::LoadHalf(row.alpha + x));
      level0 = SampleOf(alphas, 0) * pulled.key;
      level1 = SampleOf(alphas, 2) * pulled.key;
      weight0 = level0 * Float4::Splat(1.0f / 255);
      weight1 = level1 * Float4::Splat(1.0f / 255);
    }

    if constexpr (kBackground) {
      const V background = V::Load(row.background + 2 * x);
      ChromaKeyUYVYWithBackgroundCore_SSE(pairs, pulled, background, weight0, weight1).Store(row.output + 2 * x);
    } else {
      ((pairs & V::Splat16(0xFF00)) | pulled.cb | ShiftLeft32(pulled.cr, 16)).Store(row.output + 2 * x);
    }
    if (row.key) {
      PackU8(RoundToInt32<V>(level0) | ShiftLeft32(RoundToInt32<V>(level1), 16), V::Zero()).StoreHalf(row.key + x);
    }
  }
  return x;
}

template <bool kBackground>
void KeyRows(const ChromaJob& job, Registers registers) {
  const ChromaKeyVectorParams params(job.settings);
  ForEachRow(job, [&](ChromaRow row) {
    size_t x = 0;
    const auto keyVectors = [&]<class V>() {
      x = row.alpha ? KeyVectors<V, kBackground, true>(row, x, params)
                    : KeyVectors<V, kBackground, false>(row, x, params);
    };
    if (row.showsMatte) {
      row.alpha = nullptr;
    } else {
      if (registers == Registers::Sse2) WithVector<Sse2>(keyVectors);
      WithVector<MmxSse>(keyVectors);
    }
    KeyPairsInDouble(row, x, job.settings);
  });
}

}  // namespace

void ChromaKeyUYVY_SIMD(const ChromaJob& job, Registers registers) { KeyRows<false>(job, registers); }
void ChromaKeyUYVYWithBackground_SIMD(const ChromaJob& job, Registers registers) { KeyRows<true>(job, registers); }

}  // namespace Ixo2::keying
