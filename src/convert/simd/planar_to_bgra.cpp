#include <cstring>

#include "convert/scalar/kernels.h"
#include "convert/scalar/walk.h"
#include "convert/simd/channels.h"
#include "convert/simd/frame.h"
#include "convert/simd/kernels.h"

namespace Ixo2::convert {
namespace {

using namespace layout;

constexpr uint32_t kStep = 16;

/// Whether luma weighs the same in all colours, and no sample enters alpha. The rows are transposed.
bool ShortCoreServes(const IntKernelParams& params) {
  const auto& rows = params.rows;
  return rows[1][0] == rows[1][1] && rows[1][0] == rows[1][2] && rows[0][3] == 0 && rows[1][3] == 0 && rows[2][3] == 0;
}

/// Sums, in 16ths of a code, products that are each rounded down by themselves. The inputs always lose the video zero
/// levels, whatever the pre-offsets, and alpha goes through the matrix like a colour.
template <class V, bool kShortCore>
class MultiplyHighDecoder {
 public:
  /// What chroma and post-offsets add to each pixel in the two halves of a group.
  using ChromaTerms = std::array<Channels<V>, 2>;

  explicit MultiplyHighDecoder(const IntKernelParams& params)
      : cb_(Splat(params.rows[0])),
        luma_(Splat(params.rows[1])),
        cr_(Splat(params.rows[2])),
        post_(Splat(params.postOffsets)) {}

  /// From one sample per pair of pixels, in the low halves.
  ChromaTerms Chroma(V cb, V cr) const {
    const Channels<V> cbTerms = AddProducts(post_, Centered(WidenLow8(cb), kChromaZero), cb_);
    const Channels<V> terms = AddProducts(cbTerms, Centered(WidenLow8(cr), kChromaZero), cr_);
    return {Map(terms, [](V term) { return InterleaveLow16(term, term); }),
            Map(terms, [](V term) { return InterleaveHigh16(term, term); })};
  }

  PixelGroup<V> Pixels(V luma, const ChromaTerms& chroma) const {
    const auto half = [&](V words, const Channels<V>& terms) {
      return Map(AddLuma(terms, Centered(words, kLumaZero)), [](V sum) { return ShiftRightS16(sum, 4); });
    };
    return Interleave(half(WidenLow8(luma), chroma[0]), half(WidenHigh8(luma), chroma[1]));
  }

 private:
  static Channels<V> Splat(const int16_t (&row)[4]) {
    return {V::Splat16(row[0]), V::Splat16(row[1]), V::Splat16(row[2]), V::Splat16(row[3])};
  }

  template <class Function>
  static Channels<V> Map(const Channels<V>& in, Function function) {
    return {function(in.c0), function(in.c1), function(in.c2), function(in.a)};
  }

  /// In 128ths of a code.
  static V Centered(V samples, int zero) { return ShiftLeft16(samples - V::Splat16(zero), 7); }

  static Channels<V> AddProducts(const Channels<V>& sums, V samples, const Channels<V>& weights) {
    return {sums.c0 + MulHighS16(samples, weights.c0), sums.c1 + MulHighS16(samples, weights.c1),
            sums.c2 + MulHighS16(samples, weights.c2), sums.a + MulHighS16(samples, weights.a)};
  }

  Channels<V> AddLuma(const Channels<V>& sums, V luma) const {
    if constexpr (!kShortCore) return AddProducts(sums, luma, luma_);
    const V product = MulHighS16(luma, luma_.c0);
    return {sums.c0 + product, sums.c1 + product, sums.c2 + product, post_.a};
  }

  Channels<V> cb_, luma_, cr_, post_;
};

template <class From>
void Decode420(const KernelArgs& args, uint32_t columns) {
  WithCore(RegistersOf(args), ShortCoreServes(args.params), [&]<class V, bool kShortCore>() {
    const MultiplyHighDecoder<V, kShortCore> decoder(args.params);
    const auto decode = [=](SourceRow upper, SourceRow lower, TargetRow upperTarget, TargetRow lowerTarget) {
      const auto chroma = decoder.Chroma(V::LoadHalf(upper.cb), V::LoadHalf(upper.cr));
      StorePixels(upperTarget.main, decoder.Pixels(V::Load(upper.main), chroma));
      StorePixels(lowerTarget.main, decoder.Pixels(V::Load(lower.main), chroma));
    };
    ForEachRowPair(args.source.lines, args.size.height, [&](uint32_t upper, uint32_t lower) {
      ConvertRowPair<V, From, Bgra>(args, columns, upper, lower, decode);
    });
  });
}

/// The 4:1:1 chroma samples of a group, each of them twice.
template <class V>
V LoadDoubled(const uint8_t* from) {
  uint32_t samples = 0;
  std::memcpy(&samples, from, V::kBytes / 4);
  return InterleaveLow8(V::Splat32(samples), V::Splat32(samples));
}

}  // namespace

void ConvertYUV420PToBGRA_MMX(const KernelArgs& args) {
  const uint32_t columns = WholeSteps(args, kStep);
  Decode420<Yuv420P>(args, columns);
  ConvertPixels<Yuv420P, Bgra>(args, TransformOf(args), columns);
}

// Unlike the other SSE2 entries, this one heeds the MMX-only setting.
void ConvertYUV420PToBGRA_SSE2(const KernelArgs& args) { ConvertYUV420PToBGRA_MMX(args); }

void ConvertYUV420PIToBGRA_MMX(const KernelArgs& args) { Decode420<Yuv420P>(args, args.size.width); }

void ConvertYUV411PToBGRA_MMX(const KernelArgs& args) {
  if (!args.MayUseIntegerSse()) return ConvertYUV411PToBGRA_C(args);
  const uint32_t columns = WholeSteps(args, kStep);
  WithCore(RegistersOf(args), ShortCoreServes(args.params), [&]<class V, bool kShortCore>() {
    const MultiplyHighDecoder<V, kShortCore> decoder(args.params);
    ConvertGroups<V, Yuv411P, Bgra>(args, columns, [=](SourceRow from, TargetRow to) {
      const auto chroma = decoder.Chroma(LoadDoubled<V>(from.cb), LoadDoubled<V>(from.cr));
      StorePixels(to.main, decoder.Pixels(V::Load(from.main), chroma));
    });
  });
  ConvertPixels<Yuv411P, Bgra>(args, TransformOf(args), columns);
}

}  // namespace Ixo2::convert
