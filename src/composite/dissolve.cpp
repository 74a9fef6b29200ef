/*
 * Mixes two pictures by one ratio for the whole frame. The members at the end check their
 * arguments, then DissolveWords and DissolveAlphas pick a kernel from style and processor. The
 * SSE2 kernels all end in DissolveRows, which splits the weight once and hands groups of bytes to
 * CrossDissolveBytes_SSE2; they differ only in how they go through memory. The scalar fixed and
 * SSE2 forms weigh in 256ths and round halves up, so their bytes agree, while the MMX form weighs
 * in 255ths and the scalar float form uses the ratio unrounded.
 */
#include "composite/dissolve.h"

#include "composite/fronts.h"
#include "composite/mix.h"

// The ratio, and every weight made of it, is the share of source 0.
namespace Ixo2 {
namespace composite {
namespace {

using namespace simd;

// Four SSE2 vectors: 16 words or 64 alphas. It is also the prefetch distance, so each group
// fetches the next one.
constexpr uint32_t kGroupBytes = 64;

// A weight of 0 to 256, taken apart for the fewest operations per byte. The rounded mix is the rounded average of the
// heavier source and a truncated mix by twice the weight. That one is reached from the source nearer to it, by a step
// that fits a signed byte.
struct SplitWeight {
  SplitWeight(const Operands& planes, uint32_t weight) {
    // Example: weight 96 with bytes 200 and 100. Doubled is 192, so nearer is source 0 and step is
    // -64, while heavier is source 1. The truncated mix is 200 + (100 * -64 >> 8) = 175, and its
    // rounded average with 100 is 138, just as 137.5 rounds up.
    const int doubled = 2 * static_cast<int>(weight) - (weight >= 128 ? 256 : 0);
    heavier = weight >= 128 ? planes.source0 : planes.source1;
    nearer = doubled >= 128 ? planes.source0 : planes.source1;
    // Runs from -128 to 127, so 256 * step still fits a signed 16-bit lane.
    step = doubled >= 128 ? doubled - 256 : doubled;
  }

  ConstPlane heavier;
  ConstPlane nearer;
  int step;  // In 256ths of source 0 minus source 1.
};

Sse2 CrossDissolveBytes_SSE2(Sse2 bytes0, Sse2 bytes1, Sse2 heavier, Sse2 nearer, int step) {
  const Sse2 even = MulHighS16(EvenBytes(bytes0) - EvenBytes(bytes1), Sse2::Splat16(256 * step));
  // The low half of the product already has the quotient in its upper byte, where the odd byte
  // lies, so a mask does instead of two shifts. At most 255 * 128 in size, the product fits a
  // signed lane.
  const Sse2 odd = MulLow16(OddBytes(bytes0) - OddBytes(bytes1), Sse2::Splat16(step)) & Sse2::Splat16(0xFF00);
  // A negative even step has sign bits over the odd byte. The carry out of the even byte cancels
  // them, because each mixed byte stays within 0 to 255.
  return AverageU8(nearer + even + odd, heavier);
}

enum class Access { Plain, Streaming, Prefetching };

// The operands' width counts units of kUnitBytes.
template <Access kAccess, uint32_t kUnitBytes = kWordBytes>
void DissolveRows(const Operands& planes, double ratio) {
  WithVector<Sse2>([planes, weight = SplitWeight(planes, ToWeight(ratio, 256))]<class V>() {
    const auto dissolve = [step = weight.step](const uint8_t* from0, const uint8_t* from1, const uint8_t* heavier,
                                               const uint8_t* nearer, uint8_t* to) {
      if constexpr (kAccess == Access::Prefetching) {
        V::Prefetch(from0 + kGroupBytes);
        V::Prefetch(from1 + kGroupBytes);
      }
#pragma GCC unroll 4
      for (uint32_t i = 0; i < kGroupBytes; i += V::kBytes) {
        const auto at = [i](const uint8_t* group) { return V::Load(group + i); };
        const V mixed = CrossDissolveBytes_SSE2(at(from0), at(from1), at(heavier), at(nearer), step);
        // Streaming needs `to` on a vector boundary, which CrossDissolve32_SSE2 checks beforehand.
        kAccess == Access::Streaming ? mixed.Stream(to + i) : mixed.Store(to + i);
      }
    };
    for (uint32_t y = 0; y < planes.size.height; ++y) {
      const auto row = [y](ConstPlane plane) { return In<kGroupBytes>{plane.Row(y)}; };
      // The last two inputs are the source rows again, in the order SplitWeight chose, so the
      // inner loop has no choice to make.
      ForEachGroup<kGroupBytes / kUnitBytes>(planes.size.width, dissolve, row(planes.source0), row(planes.source1),
                                             row(weight.heavier), row(weight.nearer),
                                             Out<kGroupBytes>{planes.target.Row(y)});
    }
    // Streaming stores are weakly ordered; the fence puts them ahead of any later store.
    if constexpr (kAccess == Access::Streaming) V::Fence();
  });
}

void CrossDissolve32Flp_C(const Operands& planes, double ratio) {
  MapWords(planes, [share = ClampOrLow(ratio, 0.0, 1.0)](uint32_t word0, uint32_t word1) {
    // With the share clamped, the sum lies within 0.5 and 255.5, so cutting it to a byte rounds to
    // the nearest and cannot wrap.
    return WordOf([&](uint32_t k) { return (1 - share) * ByteOf(word1, k) + share * ByteOf(word0, k) + 0.5; });
  });
}

void CrossDissolve32Int_C(const Operands& planes, double ratio) {
  // BlendWord weighs its second word, so source 0 goes second.
  MapWords(planes,
           [weight = ToWeight(ratio, 256)](uint32_t word0, uint32_t word1) { return BlendWord(word1, word0, weight); });
}

void CrossDissolve32Aligned_SSE2(const Operands& planes, double ratio) {
  DissolveRows<Access::Streaming>(planes, ratio);
}

void CrossDissolve32Unaligned_SSE2(const Operands& planes, double ratio) { DissolveRows<Access::Plain>(planes, ratio); }

void CrossDissolve32_SSE2(const Operands& planes, double ratio) {
  // Both tests are needed for every row to start aligned: with a pitch of 1288, row 1 would start
  // 8 bytes off.
  const bool aligned = IsAligned(planes.target.data, Sse2::kBytes) && planes.target.pitch % Sse2::kBytes == 0;
  (aligned ? CrossDissolve32Aligned_SSE2 : CrossDissolve32Unaligned_SSE2)(planes, ratio);
}

void CrossDissolve32_MMX(const Operands& planes, double ratio, Registers registers) {
  // At ratio 0.5 the weight is 128 of 255, slightly over half, where the forms in 256ths get
  // exactly half.
  WithRegisters(registers, [planes, weight = static_cast<int>(ToWeight(ratio, 255))]<class V>() {
    MapVectors<V>(planes, [weight](V words0, V words1) { return MixWords(words1, words0, V::Splat16(weight)); });
  });
}

void CrossDissolveAlpha8_C(const Operands& planes, double ratio) {
  MapAlphas<0>(planes, [weight = ToWeight(ratio, 256)](uint8_t alpha0, uint8_t alpha1, const uint8_t*) {
    return static_cast<uint8_t>(BlendWord(alpha1, alpha0, weight));
  });
}

// Needs all three planes.
void CrossDissolveAlpha8_SSE2(const Operands& planes, double ratio) { DissolveRows<Access::Plain, 1>(planes, ratio); }

void CopyLineWords_SSE2(const uint8_t* from, uint8_t* to, uint32_t words) {
  const auto copy = [](const uint8_t* groupFrom, uint8_t* groupTo) {
    for (uint32_t i = 0; i < kGroupBytes; i += Sse2::kBytes) Sse2::Load(groupFrom + i).Store(groupTo + i);
  };
  ForEachGroup<kGroupBytes / kWordBytes>(words, copy, In<kGroupBytes>{from}, Out<kGroupBytes>{to});
}

void DissolveWords(const Operands& planes, double ratio, Style style, const CPUcapabilities& processor, bool mmxOnly) {
  if (style == Style::ScalarFixed) return CrossDissolve32Int_C(planes, ratio);
  // FloatSimd shares the integer vector kernels, and a style not named here falls to the scalar
  // float form. As SSE2 is tested next, mmxOnly matters only on processors without it.
  if (!IsAnyOf(style, Style::IntegerSimd, Style::FloatSimd, Style::Best)) return CrossDissolve32Flp_C(planes, ratio);
  if (processor.IsSSE2supported()) return CrossDissolve32_SSE2(planes, ratio);
  CrossDissolve32_MMX(planes, ratio, WidestRegisters(processor, mmxOnly));
}

void DissolveAlphas(const Operands& planes, double ratio, Style style, const CPUcapabilities& processor) {
  // There is no float kernel for alphas, so ScalarFloat gets the integer one too.
  const bool sse2 = !IsAnyOf(style, Style::ScalarFloat, Style::ScalarFixed) && processor.IsSSE2supported();
  const bool complete = planes.source0.data && planes.source1.data && planes.target.data;
  (sse2 && complete ? CrossDissolveAlpha8_SSE2 : CrossDissolveAlpha8_C)(planes, ratio);
}

}  // namespace

void CrossDissolve32Prefetch_SSE2(const Operands& planes, double ratio) {
  DissolveRows<Access::Prefetching>(planes, ratio);
}

void CrossDissolve32Buffered_SSE2(const Operands& planes, double ratio) {
  constexpr uint32_t kBufferWords = 1024;
  alignas(Sse2::kBytes) uint8_t buffer0[kBufferWords * kWordBytes], buffer1[kBufferWords * kWordBytes];
  for (uint32_t y = 0; y < planes.size.height; ++y) {
    for (uint32_t x = 0, words = 0; x < planes.size.width; x += words) {
      // A width of 2500 gives pieces of 1024, 1024 and 452 words. A piece is never empty, so x
      // always advances.
      words = std::min(kBufferWords, planes.size.width - x);
      const size_t offset = size_t{x} * kWordBytes;
      CopyLineWords_SSE2(planes.source0.Row(y) + offset, buffer0, words);
      CopyLineWords_SSE2(planes.source1.Row(y) + offset, buffer1, words);
      // Each piece is a picture of one row, so its pitches are 0 and the target's address alone
      // decides between streaming and plain stores.
      CrossDissolve32_SSE2({{buffer0, 0}, {buffer1, 0}, {}, {planes.target.Row(y) + offset, 0}, {words, 1}}, ratio);
    }
  }
}

}  // namespace composite

using namespace composite;

Status IxoCompositor::CrossDissolve(uint32_t* source0, uint32_t* source1, uint32_t* destination, uint32_t words,
                                    uint32_t height, int32_t pitch0, int32_t pitch1, int32_t destinationPitch,
                                    double ratio, uint32_t style) {
  if (!source0 || !source1 || !destination) return kMissingMemory;
  const auto named = static_cast<Style>(style);
  if (!IsAnyOf(named, Style::ScalarFloat, Style::ScalarFixed, Style::IntegerSimd)) return kUnknownStyle;
  const Operands planes{RawPlane(source0, pitch0), RawPlane(source1, pitch1), ConstPlane{},
                        RawPlane(destination, destinationPitch), Size{words, height}};
  DissolveWords(planes, ratio, named, CPUinstructionSet, mmxOnly_);
  return kOk;
}

Status IxoCompositor::CrossDissolve(ImageView& source0, ImageView& source1, ImageView& destination, double ratio,
                                    ProcessingStyleEnum style) {
  if (const Status status = CheckTransition(source0, source1, destination)) return status;
  const Size pixels = CommonSize(source0, source1, destination);
  const WordRegion region = WordsOf(destination, pixels);
  // An odd 4:2:2 width leaves a last pair that is only half in the picture; RunOnWords gets it
  // apart from the whole words.
  RunOnWords(ColorOperands(source0, source1, destination, region.words), region.last, {},
             [&](const Operands& planes) { DissolveWords(planes, ratio, style, CPUinstructionSet, mmxOnly_); });
  // Separate alphas come one to a pixel, so this pass counts pixels, not words.
  DissolveAlphas(AlphaOperands(source0, source1, destination, pixels), ratio, style, CPUinstructionSet);
  return kOk;
}

}  // namespace Ixo2
