/*
 * Moves samples between packed 4:2:2 and planar layouts without changing colour. Where rows
 * correspond one to one, Repack loads a group into separate luma and chroma and stores it in the
 * target's layout. Going from 4:2:2 to 4:2:0 takes SplitInto420 instead, which works on two rows
 * at once and averages their chroma.
 */
#include "convert/scalar/kernels.h"
#include "convert/simd/kernels.h"
#include "convert/simd/samples_422.h"

namespace Ixo2::convert {
namespace {

using namespace layout;
using simd::Registers;

// The caller passes the registers, so that the SSE2 entries can insist on SSE2 while the others
// follow RegistersOf(args).
template <class From, class To>
void Repack(const KernelArgs& args, Registers registers) {
  simd::WithRegisters(registers, [&]<class V>() {
    ConvertGroups<V, From, To>(args, args.size.width,
                               [](SourceRow from, TargetRow to) { StoreSamples<To>(to, LoadSamples<V, From>(from)); });
  });
}

template <class V>
V MeanRoundedDown(V a, V b) {
  // AverageU8 rounds halves up, so 1 is taken off when the lowest bits differ. For 3 and 4 the
  // average is 4, the xor leaves 1, and the result is 3; for 5 and 7 it stays 6.
  return Sub8(AverageU8(a, b), (a ^ b) & V::Splat8(1));
}

/// A row whose partner the region lacks is its own partner, and so keeps its chroma.
template <class From>
void SplitInto420(const KernelArgs& args) {
  simd::WithRegisters(RegistersOf(args), [&]<class V>() {
    const auto split = [](SourceRow upperSource, SourceRow lowerSource, TargetRow upperTarget, TargetRow lowerTarget) {
      const PairGroup<V> upper = LoadPairs<V, From>(upperSource);
      const PairGroup<V> lower = LoadPairs<V, From>(lowerSource);
      // The lower row contributes just its luma here; its chroma goes into the mean stored through
      // upperTarget. If both rows are the same one, the same luma is written twice.
      LumaBytes(lower).Store(lowerTarget.main);
      StoreSamples<Yuv420P>(upperTarget,
                            SplitChroma(LumaBytes(upper), MeanRoundedDown(ChromaBytes(upper), ChromaBytes(lower))));
    };
    // The pairing follows the line structure of the target, because it is the target whose chroma
    // rows are shared.
    ForEachRowPair(args.target.lines, args.size.height, [&](uint32_t upperY, uint32_t lowerY) {
      ConvertRowPair<V, From, Yuv420P>(args, args.size.width, upperY, lowerY, split);
    });
  });
}

}  // namespace

void ConvertUYVYToYUV422P_MMX(const KernelArgs& args) { Repack<Uyvy, Yuv422P>(args, RegistersOf(args)); }
void ConvertUYVYToYUV422PB_MMX(const KernelArgs& args) { Repack<Uyvy, Yuv422PB>(args, RegistersOf(args)); }
void ConvertYUV422PToUYVY_MMX(const KernelArgs& args) { Repack<Yuv422P, Uyvy>(args, RegistersOf(args)); }
void ConvertYUV422PBToUYVY_MMX(const KernelArgs& args) { Repack<Yuv422PB, Uyvy>(args, RegistersOf(args)); }

void ConvertYUY2ToYUV422P_MMX(const KernelArgs& args) {
  if (!args.MayUseIntegerSse()) return ConvertYUY2ToYUV422P_C(args);
  Repack<Yuy2, Yuv422P>(args, RegistersOf(args));
}

void ConvertYUY2ToYUV422P_SSE2(const KernelArgs& args) { Repack<Yuy2, Yuv422P>(args, Registers::Sse2); }
void ConvertYUV420PToUYVY_SSE2(const KernelArgs& args) { Repack<Yuv420P, Uyvy>(args, Registers::Sse2); }
void ConvertYUV420PToYUY2_SSE2(const KernelArgs& args) { Repack<Yuv420P, Yuy2>(args, Registers::Sse2); }

void ConvertUYVYToYUV420P_MMX(const KernelArgs& args) { SplitInto420<Uyvy>(args); }

void ConvertYUY2ToYUV420P_MMX(const KernelArgs& args) {
  if (!args.MayUseSse()) return ConvertYUY2ToYUV420P_C(args);
  SplitInto420<Yuy2>(args);
}

}  // namespace Ixo2::convert
