#include <algorithm>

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

// Chroma stays in codes of -128 to 127 here. The factors carry its scale, which as a power of two changes no rounding.
struct ChromaKeyVectorParams {
  explicit ChromaKeyVectorParams(const ChromaSettings& settings)
      : hueCos(Single(settings.hueCos / 128)),
        hueSin(Single(settings.hueSin / 128)),
        wedgeCotangent(Single(settings.wedgeCotangent)),
        saturationMinimum(Single(settings.saturationMinimum)),
        spillCb(Single(settings.spillCb * 128)),
        spillCr(Single(settings.spillCr * 128)),
        offset(Single(settings.offset)),
        gain(Single(settings.gain)),
        before(settings.invertBefore),
        after(settings.invertAfter) {}

  Float4 hueCos, hueSin, wedgeCotangent, saturationMinimum, spillCb, spillCr, offset, gain;
  Inversion before, after;
};

Float4 Limit(Float4 x, float high) { return Min(Max(x, Float4::Zero()), Float4::Splat(high)); }

// Byte k of each word.
template <int k, class V>
Float4 SampleOf(V words) {
  if constexpr (k == 3) return ToFloat(ShiftRightU32(words, 24));
  return ToFloat(ShiftRightU32(words, 8 * k) & V::Splat32(0xFF));
}

struct RawKeys {
  Float4 raw;
  Float4 b, r;  // The chroma that they came from.
};

template <class V>
RawKeys RawKeysOf(V pairs, const ChromaKeyVectorParams& params) {
  const Float4 center = Float4::Splat(kChromaZero);
  const Float4 b = SampleOf<0>(pairs) - center, r = SampleOf<2>(pairs) - center;
  const Float4 along = params.hueCos * b + params.hueSin * r, across = params.hueCos * r - params.hueSin * b;
  const Float4 depth = along - Abs(across) * params.wedgeCotangent;
  return {AndNot(Limit(depth, 1), Less(along, params.saturationMinimum)), b, r};
}

template <class V>
struct PulledPairs {
  Float4 key;
  V cb, cr;  // With the spill suppressed.
};

template <class V>
PulledPairs<V> ChromaKeyUYVYCore_SSE(const RawKeys& keys, const ChromaKeyVectorParams& params) {
  const auto withoutSpill = [&keys](Float4 chroma, Float4 spill) {
    return TruncateToInt32<V>(Limit(chroma - spill * keys.raw + Float4::Splat(kChromaZero + 0.5f), 255));
  };
  return {params.after(Limit((params.before(keys.raw) + params.offset) * params.gain, 1)),
          withoutSpill(keys.b, params.spillCb), withoutSpill(keys.r, params.spillCr)};
}

// The weights are those of the first and the second pixel of each pair.
template <class V>
V ChromaKeyUYVYWithBackgroundCore_SSE(V pairs, const PulledPairs<V>& pulled, V background, Float4 weight0,
                                      Float4 weight1) {
  const auto over = [](Float4 above, Float4 below, Float4 weight) {
    return RoundToInt32<V>(weight * above + (Float4::Splat(1) - weight) * below);
  };
  return over(ToFloat(pulled.cb), SampleOf<0>(background), weight0) |
         ShiftLeft32(over(SampleOf<1>(pairs), SampleOf<1>(background), weight0), 8) |
         ShiftLeft32(over(ToFloat(pulled.cr), SampleOf<2>(background), weight0), 16) |
         ShiftLeft32(over(SampleOf<3>(pairs), SampleOf<3>(background), weight1), 24);
}

// Writes the output and the keys of the vector at column `x`.
template <class V, bool kBackground, bool kAlpha>
void WriteVector(const ChromaRow& row, size_t x, const PulledPairs<V>& pulled) {
  Float4 level0 = Float4::Splat(255) * pulled.key, level1 = level0;
  Float4 weight0 = pulled.key, weight1 = pulled.key;
  if constexpr (kAlpha) {
    const V alphas = WidenLow8(V::LoadHalf(row.alpha + x));
    level0 = SampleOf<0>(alphas) * pulled.key;
    level1 = SampleOf<2>(alphas) * pulled.key;
    weight0 = level0 * Float4::Splat(1.0f / 255);
    weight1 = level1 * Float4::Splat(1.0f / 255);
  }

  const V pairs = V::Load(row.foreground + 2 * x);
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

// Keys as many whole vectors as the row has from column `x` on, and returns the column after them. Each stage runs over
// a batch of vectors, as short chains of dependent operations run faster than a long one.
template <class V, bool kBackground, bool kAlpha>
size_t KeyVectors(const ChromaRow row, size_t x, const ChromaKeyVectorParams params) {
  constexpr size_t kPixels = V::kBytes / 2, kBatch = 32;
  RawKeys raw[kBatch];
  PulledPairs<V> pulled[kBatch];
  while (const size_t count = std::min(kBatch, (row.width - x) / kPixels)) {
    for (size_t i = 0; i < count; ++i) raw[i] = RawKeysOf(V::Load(row.foreground + 2 * (x + i * kPixels)), params);
    for (size_t i = 0; i < count; ++i) pulled[i] = ChromaKeyUYVYCore_SSE<V>(raw[i], params);
    for (size_t i = 0; i < count; ++i, x += kPixels) WriteVector<V, kBackground, kAlpha>(row, x, pulled[i]);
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
      // Single precision ends with the last group of four pixels, which may fill only a 64-bit vector.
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
