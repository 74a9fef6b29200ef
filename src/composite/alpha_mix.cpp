/*
 * Mixes two sources of 32-bit words, with the weight of source 1 taken from its own alpha or from
 * a matte of one byte per word. Each operation comes in two forms that share their kernels. The
 * form on raw pointers checks only for null and for the style, so sizes and pitches are the
 * caller's duty. The form on views works out the common region and makes sure that the rows can
 * hold it.
 */
#include "composite/fronts.h"
#include "composite/mix.h"

// Mixes by source 1's own alpha, and by a matte.
namespace Ixo2 {
namespace composite {
namespace {

using namespace simd;

void CompositeTwoSources32_C(const Operands& planes) {
  // The alpha byte is mixed like the colours and so is weighted by itself: alpha 128 over alpha 0
  // leaves about 64.
  MapWords(planes, [](uint32_t word0, uint32_t word1) { return MixWord(word0, word1, AlphaOf(word1)); });
}

void CompositeTwoSources32_MMX(const Operands& planes, Registers registers) {
  WithRegisters(registers, [=]<class V>() {
    MapVectors<V>(planes, [](V words0, V words1) { return MixWords(words0, words1, AlphasOf(words1)); });
  });
}

void CompositeTwoSrcAndAlpha32_C(const Operands& planes) {
  MapControlledWords<1>(
      planes, [](uint32_t word0, uint32_t word1, const uint8_t* matte) { return MixWord(word0, word1, *matte); });
}

void CompositeTwoSrcAndAlpha32_MMX(const Operands& planes, Registers registers) {
  // The matte serves as the weight just as it is, so the function that could reshape it returns
  // its argument.
  WithRegisters(registers, [=]<class V>() { MixByControl<V>(planes, [](V matte) { return matte; }); });
}

// The form for SSE2 processors, which the MMX-only flag does not hold back.
void CompositeTwoSrcAndAlpha32_SSE_MMX(const Operands& planes) {
  CompositeTwoSrcAndAlpha32_MMX(planes, Registers::Sse2);
}

// The region is derived from source 0 and the destination, so it says nothing yet about the rows
// of the others.
bool AllHold(const WordRegion& region, const ImageView& source0, const ImageView& source1, const ImageView& target) {
  return Holds(source0, region) && Holds(source1, region) && Holds(target, region);
}

}  // namespace
}  // namespace composite

using namespace composite;

Status IxoCompositor::CompositeTwoSources(uint32_t* source0, uint32_t* source1, uint32_t* destination, uint32_t words,
                                          uint32_t height, int32_t pitch0, int32_t pitch1, int32_t destinationPitch,
                                          uint32_t style) {
  if (!source0 || !source1 || !destination) return kMissingMemory;
  // The number is read as a Style, and only the vector kernel is offered here. Any other number is
  // refused before a pixel is written.
  if (static_cast<Style>(style) != Style::IntegerSimd) return kUnknownStyle;
  // The control plane stays empty because the weights come from source 1 itself.
  const Operands planes{RawPlane(source0, pitch0), RawPlane(source1, pitch1), ConstPlane{},
                        RawPlane(destination, destinationPitch), Size{words, height}};
  CompositeTwoSources32_MMX(planes, WidestRegisters(CPUinstructionSet, mmxOnly_));
  return kOk;
}

Status IxoCompositor::CompositeTwoSources(ImageView& source0, ImageView& source1, ImageView& destination,
                                          ProcessingStyleEnum style) {
  if (!HaveMemory(source0, source1, destination)) return kMissingMemory;
  const WordRegion region = WordsLike(source0, destination, CommonSize(source0, source1, destination));
  if (!AllHold(region, source0, source1, destination)) return kUnsupportedFormat;
  const bool scalar = IsAnyOf(style, Style::ScalarFloat, Style::ScalarFixed);
  // Tested before RunOnWords, so that the kernel below has only two cases left to tell apart.
  if (!scalar && !IsAnyOf(style, Style::IntegerSimd, Style::Best)) return kUnknownStyle;

  RunOnWords(ColorOperands(source0, source1, destination, region.words), region.last, {}, [&](const Operands& planes) {
    if (scalar) return CompositeTwoSources32_C(planes);
    CompositeTwoSources32_MMX(planes, WidestRegisters(CPUinstructionSet, mmxOnly_));
  });
  return kOk;
}

Status IxoCompositor::CompositeTwoSrcAndAlpha(uint32_t* source0, uint32_t* source1, uint32_t* alpha,
                                              uint32_t* destination, uint32_t words, uint32_t height, int32_t pitch0,
                                              int32_t pitch1, int32_t alphaPitch, int32_t destinationPitch,
                                              uint32_t style) {
  if (!source0 || !source1 || !alpha || !destination) return kMissingMemory;
  const Operands planes{RawPlane(source0, pitch0), RawPlane(source1, pitch1), RawPlane(alpha, alphaPitch),
                        RawPlane(destination, destinationPitch), Size{words, height}};
  // Only these two styles are known to this form; Best is refused as well, unlike in the form on
  // views.
  switch (static_cast<Style>(style)) {
    case Style::ScalarFixed: CompositeTwoSrcAndAlpha32_C(planes); break;
    case Style::IntegerSimd: CompositeTwoSrcAndAlpha32_MMX(planes, WidestRegisters(CPUinstructionSet, mmxOnly_)); break;
    default: return kUnknownStyle;
  }
  return kOk;
}

Status IxoCompositor::CompositeTwoSrcAndAlpha(ImageView& source0, ImageView& source1, ImageView& alpha,
                                              ImageView& destination, ProcessingStyleEnum style) {
  if (!HaveMemory(source0, source1, alpha, destination)) return kMissingMemory;
  const WordRegion region = WordsLike(source0, destination, CommonSize(source0, source1, alpha, destination));
  // Bytes left over after the whole words need a matte byte too: 3 words and a rest of 3 bytes
  // take 4. The sum is made in 64 bits so that it cannot wrap.
  const uint64_t matteBytes = uint64_t{region.words.width} + (region.last.bytes > 0);
  if (!AllHold(region, source0, source1, destination) || RowBytes(alpha) < matteBytes) return kUnsupportedFormat;
  // The only style refused. The other ones that do not ask for integer vectors or Best run the
  // scalar kernel.
  if (style == Style::FloatSimd) return kUnknownStyle;

  const auto kernel = [&](const Operands& planes) {
    if (!IsAnyOf(style, Style::IntegerSimd, Style::Best)) return CompositeTwoSrcAndAlpha32_C(planes);
    // Asked before WidestRegisters, so mmxOnly_ has a say only on processors without SSE2.
    if (CPUinstructionSet.IsSSE2supported()) return CompositeTwoSrcAndAlpha32_SSE_MMX(planes);
    CompositeTwoSrcAndAlpha32_MMX(planes, WidestRegisters(CPUinstructionSet, mmxOnly_));
  };
  // One matte byte goes with each word, whatever number of pixels the word holds.
  RunOnWords(ColorOperands(source0, source1, destination, region.words, PlaneOf(alpha)), region.last,
             {.sampleBytes = 1, .samplesPerWord = 1}, kernel);
  return kOk;
}

}  // namespace Ixo2
