/*
 * Works out which buffers and channels an image needs from its description. LayoutOf rounds the
 * size to whole chroma samples, then hands over to the key, packed or planar case, which fills in
 * buffers and channels. The order of the channels is their index in the image, and each names its
 * buffer by index. Two kinds of failure differ: sizes and orders that can't be laid out give
 * nullopt, while a combination that no case knows gives a layout without buffers and channels.
 */
#include "image/layout.h"

#include <algorithm>

#include "runtime/arithmetic.h"

namespace Ixo2 {
namespace {

using enum AggregateChannelSamplingEnum;
using enum ImageLayout::Content;
using Order = ComponentOrderEnum;

uint32_t BitsPerSample(AggregateBitsPerChannelEnum bits) {
  switch (bits) {
    case AggregateBitsPerChannelEnum::Bits10: return 10;
    case AggregateBitsPerChannelEnum::Bits16: return 16;
    case AggregateBitsPerChannelEnum::Bits32: return 32;
    default: return 8;
  }
}

// Counts the bits in the first plane; 0 means that there is no packed form.
uint32_t PackedBitsPerPixel(const ImageDescriptor& descriptor) {
  const uint32_t bits = BitsPerSample(descriptor.bitsPerChannel);
  // Comes before the packing test, since a key image has one sample per pixel however it is
  // packed.
  if (descriptor.colorSpace == ColorSpaceEnum::Key) return bits;
  if (descriptor.pixelPacking != PixelPackingEnum::Packed) return 0;
  if (descriptor.channelSampling == Sampling4444) return 4 * bits;
  // Three 10-bit samples take 30 bits and are padded to a 32-bit word.
  if (descriptor.channelSampling == Sampling444) return bits == 10 ? 32 : 3 * bits;
  // A pixel has one luma and, on average, one chroma sample. The alpha of 4:2:2:4 is left out
  // because it has a buffer of its own.
  return Is422(descriptor.channelSampling) ? 2 * bits : 0;
}

// Lists the three colour channels in index order, or nothing for a combination without a packed
// form. Alpha is added by the caller, which makes it channel 3, as kAlphaChannel expects.
std::vector<ImageLayout::Channel> PackedColorChannels(const ImageDescriptor& descriptor) {
  const auto sampling = descriptor.channelSampling;
  const Order order = descriptor.componentOrder;
  const bool isYCbCr = descriptor.colorSpace == ColorSpaceEnum::YCbCr;
  if (sampling == Sampling4444 || sampling == Sampling444) {
    if (descriptor.colorSpace == ColorSpaceEnum::Rgb) return {{Rgb}, {Rgb}, {Rgb}};
    if (isYCbCr && order == Order::CbYCrA) return {{Chroma}, {Luma}, {Chroma}};
    if (isYCbCr && order == Order::YCbCrA) return {{Luma}, {Chroma}, {Chroma}};
  } else if (isYCbCr && Is422(sampling)) {
    const ImageLayout::Channel chroma{Chroma, 0, ChannelSamplingEnum::HalfWidth};
    if (order == Order::CbYCrA) return {chroma, {Luma}, chroma};
    if (order == Order::YCbYCr && sampling == Sampling422) return {{Luma}, chroma, chroma};
  }
  return {};
}

void LayOutKey(const ImageDescriptor& descriptor, ImageLayout& layout) {
  // A line of 10-bit keys may end inside a byte, and is then padded to a multiple of 4 bytes: 5
  // pixels take 50 bits, so 7 bytes, stored as 8.
  const uint64_t bytes = DivideRoundingUp(uint64_t{layout.width} * PackedBitsPerPixel(descriptor), 8);
  layout.buffers.push_back({layout.bitsPerSample == 10 ? RoundUp(bytes, 4) : bytes, layout.height});
  layout.channels.push_back({Alpha});
}

void LayOutPacked(const ImageDescriptor& descriptor, ImageLayout& layout) {
  layout.channels = PackedColorChannels(descriptor);
  if (layout.channels.empty()) return;
  // The division leaves no remainder, because LayoutOf has made the width even for 4:2:2. Seven
  // pixels of 10-bit 4:2:2 become 8, and 8 * 20 / 8 = 20 bytes.
  const uint64_t bytes = uint64_t{layout.width} * PackedBitsPerPixel(descriptor) / 8;
  layout.buffers.push_back({bytes, layout.height});
  if (descriptor.channelSampling == Sampling4444) layout.channels.push_back({Alpha});
  if (descriptor.channelSampling == Sampling4224) {
    // Colour takes two samples per pixel and alpha one, hence half the bytes.
    layout.buffers.push_back({bytes / 2, layout.height});
    layout.channels.push_back({Alpha, 1});
  }
}

void LayOutPlanar(ChannelSamplingEnum chromaSampling, bool blocked, ImageLayout& layout) {
  // Planar images have 8-bit samples whatever the description asks for.
  layout.bitsPerSample = 8;
  layout.buffers.push_back({layout.width, layout.height});
  if (blocked) {
    // Blocked chroma keeps both components in one buffer made of whole 16-byte blocks: width 724
    // gives 736 bytes.
    layout.buffers.push_back({RoundUp(layout.width, kChromaBlockPixels), layout.height});
  } else {
    // Luma is already buffer 0, so this adds two equal chroma buffers.
    layout.buffers.resize(
        3, {layout.width / HorizontalSubsampling(chromaSampling), layout.height / VerticalSubsampling(chromaSampling)});
  }
  layout.channels = {{Luma}, {Chroma, 1, chromaSampling}, {Chroma, blocked ? 1u : 2u, chromaSampling}};
}

}  // namespace

std::optional<ImageLayout> LayoutOf(const ImageDescriptor& descriptor) {
  const auto sampling = descriptor.channelSampling;
  const bool isYCbCr = descriptor.colorSpace == ColorSpaceEnum::YCbCr;
  const bool packed = descriptor.pixelPacking == PixelPackingEnum::Packed;
  const auto isPlanar = [&](AggregateChannelSamplingEnum wanted) {
    return isYCbCr && descriptor.pixelPacking == PixelPackingEnum::Planar && sampling == wanted;
  };

  const bool inPairs = (isYCbCr && packed && Is422(sampling)) || isPlanar(Sampling422) || isPlanar(Sampling420);
  const uint64_t width = RoundUp(descriptor.width, inPairs ? 2 : 1);
  const uint64_t height = RoundUp(descriptor.height, isPlanar(Sampling420) ? 2 : 1);
  // Tested after rounding, which can push the largest 32-bit width past the limit.
  if (!Fits32Bits(width) || !Fits32Bits(height)) return std::nullopt;

  ImageLayout layout;
  layout.width = static_cast<uint32_t>(width);
  layout.height = static_cast<uint32_t>(height);
  layout.bitsPerSample = BitsPerSample(descriptor.bitsPerChannel);
  if (descriptor.colorSpace == ColorSpaceEnum::Key) {
    LayOutKey(descriptor, layout);
  } else if (packed) {
    LayOutPacked(descriptor, layout);
  } else if (isPlanar(Sampling422)) {
    const bool blocked = descriptor.componentOrder == Order::PlanarBlocked;
    if (!blocked && descriptor.componentOrder != Order::Planar) return std::nullopt;
    LayOutPlanar(ChannelSamplingEnum::HalfWidth, blocked, layout);
  } else if (isPlanar(Sampling420)) {
    LayOutPlanar(ChannelSamplingEnum::HalfWidthAndHeight, false, layout);
  } else if (isPlanar(Sampling411)) {
    // 4:1:1 is refused here instead of rounded: width 6 gives nullopt, not 8.
    if (width % 4 != 0) return std::nullopt;
    LayOutPlanar(ChannelSamplingEnum::QuarterWidth, false, layout);
  }

  const auto fits = [](const ImageLayout::Buffer& buffer) { return Fits32Bits(buffer.bytesPerLine); };
  // A width that fits may still give too long a line: 2^30 pixels of 4 bytes need 2^32.
  if (!std::all_of(layout.buffers.begin(), layout.buffers.end(), fits)) return std::nullopt;
  return layout;
}

double PackedBytesPerPixel(const ImageDescriptor& descriptor) { return PackedBitsPerPixel(descriptor) / 8.0; }

uint32_t HorizontalSubsampling(ChannelSamplingEnum sampling) {
  switch (sampling) {
    case ChannelSamplingEnum::HalfWidth:
    case ChannelSamplingEnum::HalfWidthAndHeight: return 2;
    case ChannelSamplingEnum::QuarterWidth: return 4;
    default: return 1;
  }
}

uint32_t VerticalSubsampling(ChannelSamplingEnum sampling) {
  return sampling == ChannelSamplingEnum::HalfWidthAndHeight ? 2 : 1;
}

}  // namespace Ixo2
