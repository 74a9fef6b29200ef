/*
 * Checks views and turns them into the operands that the kernels run on. The checks go from images
 * to formats to memory, since the format tests read the image. The region functions express a row
 * as 32-bit words plus a possible partial last word, and Holds tells whether a view's rows have
 * room for that.
 */
#include "composite/fronts.h"

#include <limits>

namespace Ixo2::composite {
namespace {

WordRegion PairsOf(const ImageView& target, Size pixels) {
  // The odd pixel needs a whole word, as its chroma is spread over the pair; only the second luma
  // is spare. A width of 5 gives 2 words and this one.
  const PartialWord oddPixel{kWordBytes, SecondLumaOf(*target.GetImage())};
  return {{pixels.width / 2, pixels.height}, pixels.width % 2 != 0 ? oddPixel : PartialWord{}};
}

// An absent alpha plane becomes a null one, which the alpha kernels can test for.
Plane AlphaPlaneOf(const ImageView& view) { return HasAlphaPlane(view) ? PlaneOf(view, kAlphaChannel) : Plane{}; }

}  // namespace

uint32_t KeySampleBytes(const ImageView& view) {
  const ImageDescriptor& image = *view.GetImage()->GetImageDescriptor();
  const uint32_t bits = image.channels[0].bitsPerSample;
  // Depths that are not whole bytes, such as 10 bits, give 0. The image must exist.
  return image.colorSpace == ColorSpaceEnum::Key && bits % 8 == 0 ? bits / 8 : 0;
}

WordRegion WordsOf(const ImageView& target, Size pixels) {
  return IsInPairs(target) ? PairsOf(target, pixels) : WordRegion{pixels, {}};
}

WordRegion WordsLike(const ImageView& source, const ImageView& target, Size pixels) {
  const double pixelBytes = source.GetImage()->GetBytesPerPixel();
  if (IsInPairs(source) && pixelBytes == 2) return PairsOf(target, pixels);
  // No view holds a row that is cut short here, so Holds() still refuses it.
  const auto bytes = TruncateTo<uint64_t>(pixelBytes * pixels.width);
  const uint64_t words = std::min<uint64_t>(bytes / kWordBytes, std::numeric_limits<uint32_t>::max());
  // Five pixels of 3 bytes make 15 bytes: 3 words and 3 bytes over.
  return {{static_cast<uint32_t>(words), pixels.height}, {static_cast<uint32_t>(bytes % kWordBytes)}};
}

uint64_t RowBytes(const ImageView& view) {
  const double packed = PackedBytesPerPixel(*view.GetImage()->GetImageDescriptor());
  // A format with no packed size counts as one byte per pixel.
  return TruncateTo<uint64_t>((packed > 0 ? packed : 1) * view.GetWidth());
}

bool Holds(const ImageView& view, const WordRegion& region) {
  const bool sharesLastPair = region.last.spare >= 0 && IsInPairs(view);
  // A 4:2:2 row of 5 pixels has 10 bytes, but its region takes 2 * 4 + 4 = 12. Rounding up to
  // whole pairs lets it pass. The sum is in 64 bits because the bytes of a wide row can exceed 32.
  return uint64_t{region.words.width} * kWordBytes + region.last.bytes <=
         RoundUp(RowBytes(view), sharesLastPair ? kWordBytes : 1);
}

Status CheckTransition(const ImageView& source0, const ImageView& source1, const ImageView& target) {
  if (!HaveImages(source0, source1, target)) return kMissingMemory;
  // Layouts may not be mixed: one 4:2:2 view among 32-bit ones fails both tests.
  if (!ArePacked8Bit(4, source0, source1, target) && !ArePacked8Bit(2, source0, source1, target)) {
    return kUnsupportedFormat;
  }
  if (HasDeepAlphaPlane(source0) || HasDeepAlphaPlane(source1) || HasDeepAlphaPlane(target)) return kUnsupportedFormat;
  return HaveMemory(source0, source1, target) ? kOk : kMissingMemory;
}

Status CheckWipe(const ImageView& source0, const ImageView& source1, const ImageView& gradient, const ImageView& target,
                 uint32_t maxSampleBytes) {
  // Includes the gradient, whose image KeySampleBytes reads next.
  if (!HaveImages(source0, source1, gradient, target)) return kMissingMemory;
  const uint32_t sampleBytes = KeySampleBytes(gradient);
  if (sampleBytes == 0 || sampleBytes > maxSampleBytes) return kUnsupportedFormat;
  if (const Status status = CheckTransition(source0, source1, target)) return status;
  return HasMemory(gradient) ? kOk : kMissingMemory;
}

Operands ColorOperands(const ImageView& source0, const ImageView& source1, const ImageView& target, Size words,
                       ConstPlane control) {
  return {PlaneOf(source0), PlaneOf(source1), control, PlaneOf(target), words};
}

Operands AlphaOperands(const ImageView& source0, const ImageView& source1, const ImageView& target, Size pixels,
                       ConstPlane control) {
  return {AlphaPlaneOf(source0), AlphaPlaneOf(source1), control, AlphaPlaneOf(target), pixels};
}

}  // namespace Ixo2::composite
