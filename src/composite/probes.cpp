/*
 * Reads one or two images and ORs their words together, either into a destination image or into a
 * single 32-bit result. Each entry point first lets CheckProbe judge the views, the style and the
 * processor, and then hands the planes and the size from ProbedWords to a kernel. Nothing is
 * written unless the check passes.
 */
#include "composite/fronts.h"

namespace Ixo2 {
namespace composite {
namespace {

using namespace simd;

// One cache line.
constexpr uint32_t kBlockBytes = 64;

void OrTwoSources_MMX(const Operands& planes) {
  WithVector<Sse2>([=]<class V>() {
    constexpr uint32_t kStep = 2 * V::kBytes;
    ForEachWordGroup<kStep / kWordBytes>(planes, [](const uint8_t* from0, const uint8_t* from1, uint8_t* to) {
      for (uint32_t i = 0; i < kStep; i += V::kBytes) {
        const V both = V::Load(from0 + i) | V::Load(from1 + i);
        // The test looks only at the start of the group, which is enough because i advances by
        // whole vectors. Streaming needs an aligned address, so other groups take the ordinary
        // store.
        IsAligned(to, V::kBytes) ? both.Stream(to + i) : both.Store(to + i);
      }
    });
    // Streamed stores are weakly ordered; the fence completes them before any store that follows
    // the probe.
    V::Fence();
  });
}

// ORs whole 64-byte blocks as vectors and the end of each row word by word: a row of 25 words is
// one block and nine single words. The result combines the lowest lane of the vectors with those
// single words, so it is not the OR of all words.
template <bool kPrefetch, class... Planes>
uint32_t OrReduce(Size words, Planes... sources) {
  const size_t bytes = size_t{words.width} * kWordBytes;
  Sse2 blocks = Sse2::Zero();
  uint32_t rest = 0;
  for (uint32_t y = 0; y < words.height; ++y) {
    size_t x = 0;
    // x never passes bytes, so the unsigned difference cannot wrap.
    for (; bytes - x >= kBlockBytes; x += kBlockBytes) {
      // This may point past the end of the row, which is harmless because a prefetch is only a
      // hint and does not fault.
      if constexpr (kPrefetch) (Sse2::Prefetch(sources.Row(y) + x + kBlockBytes), ...);
      for (uint32_t i = 0; i < kBlockBytes; i += Sse2::kBytes) {
        blocks = (blocks | ... | Sse2::Load(sources.Row(y) + x + i));
      }
    }
    for (; x < bytes; x += kWordBytes) rest = (rest | ... | LoadUnaligned<uint32_t>(sources.Row(y) + x));
  }

  // The result has no use for the upper lanes; this keeps the compiler from leaving out their loads.
  uint32_t lanes[4];
  blocks.Store(lanes);
  [[maybe_unused]] const volatile uint32_t upperLanes = lanes[1] | lanes[2] | lanes[3];
  return lanes[0] | rest;
}

uint32_t OrReduce_SSE2(ConstPlane source, Size words) { return OrReduce<true>(words, source); }

uint32_t OrReduceTwoSources_SSE2(ConstPlane source0, ConstPlane source1, Size words) {
  return OrReduce<false>(words, source0, source1);
}

// The check and the kernel call must pass the same views in the same order, so that the region
// checked is the region walked.
template <class... Views>
Size ProbedWords(const ImageView& first, const Views&... others) {
  return WordsLike(first, first, CommonSize(first, others...)).words;
}

// The order decides which error is reported: missing memory comes before an unfit format, and that
// before the style. A processor without SSE2 gives kUnknownStyle even for an accepted style.
template <class... Views>
Status CheckProbe(Style style, const CPUcapabilities& processor, const Views&... views) {
  if (!HaveMemory(views...)) return kMissingMemory;
  const WordRegion region{ProbedWords(views...), {}};
  if (!(Holds(views, region) && ...)) return kUnsupportedFormat;
  return IsAnyOf(style, Style::IntegerSimd, Style::Best) && processor.IsSSE2supported() ? kOk : kUnknownStyle;
}

}  // namespace
}  // namespace composite

using namespace composite;

Status IxoCompositor::ReadTwoSourcesWriteDst(ImageView& source0, ImageView& source1, ImageView& destination,
                                             ProcessingStyleEnum style) {
  if (const Status status = CheckProbe(style, CPUinstructionSet, source0, source1, destination)) return status;
  OrTwoSources_MMX(ColorOperands(source0, source1, destination, ProbedWords(source0, source1, destination)));
  return kOk;
}

Status IxoCompositor::ReadOnlySingleSource(ImageView& source, uint32_t& result, ProcessingStyleEnum style) {
  if (const Status status = CheckProbe(style, CPUinstructionSet, source)) return status;
  result = OrReduce_SSE2(PlaneOf(source), ProbedWords(source));
  return kOk;
}

Status IxoCompositor::ReadOnlyTwoSources(ImageView& source0, ImageView& source1, uint32_t& result,
                                         ProcessingStyleEnum style) {
  if (const Status status = CheckProbe(style, CPUinstructionSet, source0, source1)) return status;
  result = OrReduceTwoSources_SSE2(PlaneOf(source0), PlaneOf(source1), ProbedWords(source0, source1));
  return kOk;
}

}  // namespace Ixo2
