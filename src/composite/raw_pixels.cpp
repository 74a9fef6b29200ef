/*
 * Works on 32-bit pixels given as raw pointers and pitches. One operation blends each pixel with
 * its right neighbour to shift an image by part of a pixel; the other writes one byte per pixel
 * that tells how far two images differ. The entry points check pointers and style, wrap the
 * pointers in planes and choose a kernel.
 */
#include <cstdlib>

#include "composite/fronts.h"
#include "composite/mix.h"

// The sub-pixel shift and the difference map.
namespace Ixo2 {
namespace composite {
namespace {

using namespace simd;

// `weight`, in 256ths, is the share that a pixel keeps; the rest comes from its right neighbour.
void XSubPixelPosition32_C(ConstPlane source, Plane target, Size size, uint32_t weight) {
  for (uint32_t y = 0; y < size.height; ++y) {
    const uint8_t* from = source.Row(y);
    uint8_t* to = target.Row(y);
    for (uint32_t left = size.width; left > 0; --left, from += kWordBytes, to += kWordBytes) {
      // The last pixel of a row has no right neighbour and blends with zero, so it fades by the
      // share it gives up, and nothing beyond the row is read.
      const uint32_t next = left > 1 ? LoadUnaligned<uint32_t>(from + kWordBytes) : 0;
      StoreUnaligned(to, BlendWord(next, LoadUnaligned<uint32_t>(from), weight));
    }
  }
}

// Calls `body(a, b, map)` for each group of kPixels.
template <uint32_t kPixels, class Body>
void ForEachMapGroup(const Operands planes, Body body) {
  // The map has one byte for each four-byte pixel, so the output advances a quarter as far as the
  // inputs; ForEachWordGroup would write as much as it reads.
  for (uint32_t y = 0; y < planes.size.height; ++y) {
    ForEachGroup<kPixels>(planes.size.width, body, In<kPixels * kWordBytes>{planes.source0.Row(y)},
                          In<kPixels * kWordBytes>{planes.source1.Row(y)}, Out<kPixels>{planes.target.Row(y)});
  }
}

// Three differences can add up to 765, hence the clamp: 100, 90 and 80 make 270, stored as 255.
// The fourth byte is not read.
void SumOfAbsDiffs32_C(const Operands& planes) {
  ForEachMapGroup<1>(planes, [](const uint8_t* a, const uint8_t* b, uint8_t* map) {
    *map = ClampToByte(std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]));
  });
}

// Each group reads four vectors of pixels from either image and fills one vector of the map.
void SumOfAbsDiffs32_SSE_MMX(const Operands& planes, Registers registers) {
  WithRegisters(registers, [=]<class V>() {
    ForEachMapGroup<V::kBytes>(planes, [](const uint8_t* a, const uint8_t* b, uint8_t* map) {
      const auto sums = [&](uint32_t quarter) {
        const V differences = AbsDiffU8(V::Load(a + quarter * V::kBytes), V::Load(b + quarter * V::kBytes));
        // Masking the odd bytes drops the alpha difference. Differences of 100, 90 and 80 become
        // the 16-bit lanes 190 and 80, and multiplying by one and adding pairs joins them into 270
        // in a 32-bit lane.
        return MulAdd16(EvenBytes(differences) + OddBytes(differences & V::Splat32(~kAlphaBits)), V::Splat16(1));
      };
      // The saturating packs do the clamping of the scalar kernel, so 270 ends as 255.
      PackU8(PackS16(sums(0), sums(1)), PackS16(sums(2), sums(3))).Store(map);
    });
  });
}

}  // namespace
}  // namespace composite

using namespace composite;

Status IxoCompositor::XSubPixelPosition(uint32_t* source, uint32_t* destination, uint32_t width, uint32_t height,
                                        int32_t sourcePitch, int32_t destinationPitch, double fraction,
                                        uint32_t style) {
  if (!source || !destination) return kMissingMemory;
  if (static_cast<Style>(style) != Style::ScalarFixed) return kUnknownStyle;
  // A fraction of 0.25 becomes the weight 64: each pixel keeps a quarter and takes three quarters
  // from its right neighbour.
  XSubPixelPosition32_C(RawPlane(source, sourcePitch), RawPlane(destination, destinationPitch), {width, height},
                        TruncateToByte(256 * fraction));
  return kOk;
}

Status IxoCompositor::SumOfAbsDiffs(uint32_t* a, uint32_t* b, uint8_t* map, uint32_t width, uint32_t height,
                                    int32_t pitchA, int32_t pitchB, int32_t mapPitch, uint32_t style) {
  if (!a || !b || !map) return kMissingMemory;
  const Operands planes{RawPlane(a, pitchA), RawPlane(b, pitchB), {}, RawPlane(map, mapPitch), {width, height}};
  const Registers registers = WidestRegisters(CPUinstructionSet, mmxOnly_);
  // Integer SIMD needs registers wider than MMX. If only those are available, or the style is
  // another one, the map stays untouched and the caller gets kUnknownStyle.
  if (static_cast<Style>(style) == Style::ScalarFixed) {
    SumOfAbsDiffs32_C(planes);
  } else if (static_cast<Style>(style) == Style::IntegerSimd && registers != Registers::Mmx) {
    SumOfAbsDiffs32_SSE_MMX(planes, registers);
  } else {
    return kUnknownStyle;
  }
  return kOk;
}

}  // namespace Ixo2
