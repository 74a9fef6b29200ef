/*
 * Fills a picture or its alpha plane with a constant, optionally through a bit mask. Fill sorts
 * views into those filled by bytes and those filled by 32-bit words, then tries the special cases
 * in order: a partial mask, then an odd 4:2:2 width, then the plain fill for the style. The vector
 * fills share FillUnits, which repeats a four-byte pattern along each row.
 */
#include "composite/fill.h"

#include "composite/fronts.h"
#include "runtime/block_copy.h"

namespace Ixo2 {
namespace composite {
namespace {

using namespace simd;

constexpr uint32_t kEachByte = 0x01010101;

// `size` counts units of kUnitBytes, and `pattern` is four bytes of them. Streaming stores take twice as long here.
template <class V, uint32_t kUnitBytes>
void FillUnits(Plane target, Size size, uint32_t pattern) {
  // 64 bytes with SSE2 and 32 with MMX. As a multiple of four bytes, it starts the pattern afresh
  // in each group, so words stay in phase along the row.
  constexpr uint32_t kStep = 4 * V::kBytes;
  const auto fill = [vector = V::Splat32(pattern)](uint8_t* to) {
    for (uint32_t i = 0; i < kStep; i += V::kBytes) vector.Store(to + i);
  };
  for (uint32_t y = 0; y < size.height; ++y) {
    ForEachGroup<kStep / kUnitBytes>(size.width, fill, Out<kStep>{target.Row(y)});
  }
}

// A masked fill reads what it writes.
Operands InPlace(Plane target, Size words) { return {target, target, {}, target, words}; }

void FillWords_C(Plane target, Size words, uint32_t value) {
  for (uint32_t y = 0; y < words.height; ++y) FillDwords_C(target.Row(y), value, words.width);
}

void FillWords_SSE2(Plane target, Size words, uint32_t value) {
  WithVector<Sse2>([=]<class V>() { FillUnits<V, kWordBytes>(target, words, value); });
}

void FillWords_MMX(Plane target, Size words, uint32_t value) {
  WithVector<Mmx>([=]<class V>() { FillUnits<V, kWordBytes>(target, words, value); });
}

void FillUYVYOddWidth_C(Plane target, const WordRegion& region, uint32_t value) {
  // Here the region's last word is an odd pixel's pair, which the vector fills cannot take, as
  // they are given only whole words.
  RunOnWords(InPlace(target, region.words), region.last, {},
             [value](const Operands& planes) { FillWords_C(planes.target, planes.size, value); });
}

void FillWordsMasked_C(Plane target, const WordRegion& region, uint32_t value, uint32_t mask) {
  // Bits set in the mask come from the value, the others from the old word. The second source is
  // the same word again and is ignored.
  const auto merge = [=](uint32_t word, uint32_t) { return (word & ~mask) | (value & mask); };
  RunOnWords(InPlace(target, region.words), region.last, {}, [&](const Operands& planes) { MapWords(planes, merge); });
}

void FillBytes_C(Plane target, Size bytes, uint8_t value) { FillRows(target, bytes, value); }

void FillBytes_SSE2(Plane target, Size bytes, uint8_t value) {
  // The multiplication copies the byte into all four places: 0xAB becomes 0xABABABAB. A row may
  // then end at any byte of the pattern.
  WithVector<Sse2>([=]<class V>() { FillUnits<V, 1>(target, bytes, value * kEachByte); });
}

void FillBytes_MMX(Plane target, Size bytes, uint8_t value) {
  WithVector<Mmx>([=]<class V>() { FillUnits<V, 1>(target, bytes, value * kEachByte); });
}

void FillBytesMasked_C(Plane target, Size bytes, uint8_t value, uint8_t mask) {
  for (uint32_t y = 0; y < bytes.height; ++y) {
    uint8_t* row = target.Row(y);
    // Example: old 0x5A, value 0xC3 and mask 0x0F give 0x53.
    for (uint32_t x = 0; x < bytes.width; ++x) row[x] = (row[x] & ~mask) | (value & mask);
  }
}

auto ChooseWordFill(Style style, const CPUcapabilities& processor) {
  // Unlike the byte fill, this one sends FloatSimd to the scalar form. All the fills returned must
  // share one signature, since the return type is deduced from them.
  if (!IsAnyOf(style, Style::IntegerSimd, Style::Best)) return FillWords_C;
  return processor.IsSSE2supported() ? FillWords_SSE2 : FillWords_MMX;
}

auto ChooseByteFill(Style style, const CPUcapabilities& processor) {
  if (!IsAnyOf(style, Style::IntegerSimd, Style::FloatSimd, Style::Best)) return FillBytes_C;
  return processor.IsSSE2supported() ? FillBytes_SSE2 : FillBytes_MMX;
}

}  // namespace

void FillWordsMasked_MMX(Plane target, Size words, uint32_t value, uint32_t mask, Registers registers) {
  WithRegisters(registers, [=]<class V>() {
    // Takes whole words only, so an odd last 4:2:2 pixel is not covered as it is in
    // FillWordsMasked_C.
    MapVectors<V>(InPlace(target, words), [=](V old, V) { return Select(V::Splat32(mask), V::Splat32(value), old); });
  });
}

}  // namespace composite

using namespace composite;

Status IxoCompositor::Fill(ImageView& view, uint32_t value, uint32_t mask, ProcessingStyleEnum style) {
  // Must come first, as KeySampleBytes reads the image's descriptor.
  if (!HasImage(view)) return kMissingMemory;
  const bool inBytes = KeySampleBytes(view) == 1;
  const bool inWords = KeySampleBytes(view) == kWordBytes || IsPacked8Bit(view, 4) || IsInPairs(view);
  // A 16-bit key ends here: its samples are neither bytes nor words. The format is judged before
  // the memory, so a view that fails both reports the format.
  if (!inBytes && !inWords) return kUnsupportedFormat;
  if (!HasMemory(view)) return kMissingMemory;

  const Plane target = PlaneOf(view);
  const Size pixels = CommonSize(view);
  const WordRegion region = WordsOf(view, pixels);
  const auto valueByte = static_cast<uint8_t>(value), maskByte = static_cast<uint8_t>(mask);
  // For byte samples only the low byte of the mask counts, so 0x1FF is a full mask.
  if (inBytes && maskByte == 0xFF) {
    ChooseByteFill(style, CPUinstructionSet)(target, pixels, valueByte);
  } else if (inBytes) {
    FillBytesMasked_C(target, pixels, valueByte, maskByte);
  } else if (mask != kAllBits) {
    // Comes before the test for an odd width because it handles the last pair itself.
    FillWordsMasked_C(target, region, value, mask);
  } else if (region.last.bytes > 0) {
    FillUYVYOddWidth_C(target, region, value);
  } else {
    ChooseWordFill(style, CPUinstructionSet)(target, region.words, value);
  }
  return kOk;
}

Status IxoCompositor::FillAlpha(ImageView& view, uint32_t value, ProcessingStyleEnum style) {
  if (!HasImage(view)) return kMissingMemory;
  if (!Is4224(view) || !Is8Bit(view) || HasDeepAlphaPlane(view)) return kUnsupportedFormat;
  if (!HasAlphaPlane(view)) return kMissingMemory;
  // One byte to a pixel, whatever the width, so no odd last pair arises here.
  ChooseByteFill(style, CPUinstructionSet)(PlaneOf(view, kAlphaChannel), CommonSize(view), static_cast<uint8_t>(value));
  return kOk;
}

}  // namespace Ixo2
