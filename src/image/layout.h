#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "ixo2/image_descriptor.h"

namespace Ixo2 {

/// The channel that holds the alpha of 4:4:4:4 and 4:2:2:4.
inline constexpr uint32_t kAlphaChannel = 3;
/// The pixels, and the bytes, of one block in the chroma plane of blocked 4:2:2.
inline constexpr uint32_t kChromaBlockPixels = 16;

/// The planes and channels that a description calls for.
struct ImageLayout {
  enum class Content { Rgb, Luma, Chroma, Alpha };

  struct Buffer {
    uint64_t bytesPerLine;
    uint32_t lines;
  };

  struct Channel {
    Content content;
    uint32_t buffer = 0;
    ChannelSamplingEnum sampling = ChannelSamplingEnum::Full;
  };

  uint32_t width = 0;  ///< After rounding to whole chroma samples.
  uint32_t height = 0;
  uint32_t bitsPerSample = 8;
  std::vector<Buffer> buffers;
  std::vector<Channel> channels;
};

/// Nothing when no valid image has this description.
std::optional<ImageLayout> LayoutOf(const ImageDescriptor& descriptor);

/// The bytes of one pixel in the first plane of a packed image; 0 for any other.
double PackedBytesPerPixel(const ImageDescriptor& descriptor);

/// How many pixels, and how many lines, share one sample of a channel.
uint32_t HorizontalSubsampling(ChannelSamplingEnum sampling);
uint32_t VerticalSubsampling(ChannelSamplingEnum sampling);

constexpr bool Is422(AggregateChannelSamplingEnum sampling) {
  return sampling == AggregateChannelSamplingEnum::Sampling422 ||
         sampling == AggregateChannelSamplingEnum::Sampling4224;
}

}  // namespace Ixo2
