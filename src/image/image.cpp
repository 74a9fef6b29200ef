/*
 * Builds pictures from a descriptor and manages their extra alpha channels. The constructors
 * reject incomplete arguments and pass the rest to CreateNew, which asks LayoutOf for the planes,
 * makes one buffer for each and lets ApplyLayout describe the channels on top of them. A
 * constructor cannot return a status, so a refused picture is one whose descriptor_ is still null.
 * The AddChannel overloads differ only in where the memory comes from and meet in AppendAlpha.
 * Pixels sit in counted buffers, which copies of an image share.
 */
#include "ixo2/image.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "image/layout.h"
#include "image/video_levels.h"
#include "runtime/arithmetic.h"
#include "runtime/processor_level.h"

namespace Ixo2 {
namespace {

constexpr Status kInvalidImage = -1;

// Where one plane comes from: the lent memory, else the callbacks, else the library's allocator.
struct PlaneSource {
  uint8_t* memory = nullptr;
  void* context = nullptr;
  AllocateCallback allocate = nullptr;
  FreeCallback free = nullptr;
  uint32_t bufferAlignment = 1;
  uint32_t lineAlignment = 1;

  // Tests the pitch after rounding, since that is what AlignedMemoryBuffer will use: 100 bytes per
  // line at alignment 64 become 128 and can hold a line of 120. As in the buffer, an alignment of
  // 0 counts as 1.
  bool Holds(uint32_t bytesPerLine, uint64_t neededBytes) const {
    return RoundUp(bytesPerLine, std::max(lineAlignment, 1u)) >= neededBytes;
  }

  AlignedMemoryBufferRCPtr NewBuffer(uint32_t bytesPerLine, uint32_t lines) const {
    constexpr auto kDefault = WorkAround64KaliasEnum::Default;
    // Only the callback decides here. If `memory` is null too, the buffer allocates for itself.
    if (!allocate) {
      return new AlignedMemoryBuffer(memory, bytesPerLine, lines, bufferAlignment, lineAlignment, kDefault);
    }
    return new AlignedMemoryBuffer(context, allocate, free, bytesPerLine, lines, bufferAlignment, lineAlignment,
                                   kDefault);
  }
};

// A descriptor without a layout yields false, which leaves its refusal to CreateNew.
bool HasSeveralPlanes(const ImageDescriptor& descriptor) {
  const auto layout = LayoutOf(descriptor);
  return layout && layout->buffers.size() > 1;
}

// Levels are fractions of full scale. RGB uses the whole range, while luma and chroma share their
// black and differ in the upper limit.
std::pair<float, float> BlackAndWhiteOf(ImageLayout::Content content) {
  if (content == ImageLayout::Content::Rgb) return {0.0f, 1.0f};
  return {kLumaZero / 255.0f, (content == ImageLayout::Content::Luma ? kStudioWhite : kStudioChromaMax) / 255.0f};
}

void ApplyLayout(const ImageLayout& layout, const std::vector<AlignedMemoryBufferRCPtr>& buffers,
                 ImageDescriptor& image) {
  image.version = 0.0f;
  image.width = layout.width;
  image.height = layout.height;
  // Key pictures are forced to packed 4:4:4 in Bgra order and packed RGB to Bgra, whatever the
  // caller's descriptor said, so the stored descriptor matches the memory.
  if (image.colorSpace == ColorSpaceEnum::Key) {
    image.channelSampling = AggregateChannelSamplingEnum::Sampling4444;
    image.pixelPacking = PixelPackingEnum::Packed;
    image.componentOrder = ComponentOrderEnum::Bgra;
  } else if (image.colorSpace == ColorSpaceEnum::Rgb && image.pixelPacking == PixelPackingEnum::Packed) {
    image.componentOrder = ComponentOrderEnum::Bgra;
  }

  image.numberOfChannels = 0;
  // `buffer` is an index into the list CreateNew filled in layout order. Several channels may name
  // the same buffer, and each then holds its own reference to it.
  for (const auto& [content, buffer, sampling] : layout.channels) {
    ChannelDescriptor& channel = image.channels[image.numberOfChannels++];
    // Each channel gets its own size: where the sampling halves the width, 720 pixels become 360
    // samples.
    const uint32_t width = layout.width / HorizontalSubsampling(sampling);
    const uint32_t height = layout.height / VerticalSubsampling(sampling);
    if (content == ImageLayout::Content::Alpha) {
      channel.SetAlpha(0.0f, buffers[buffer], width, height, image.scanStyle, image.fieldPacking, layout.bitsPerSample);
    } else {
      const auto [black, white] = BlackAndWhiteOf(content);
      channel.SetColor(0.0f, buffers[buffer], width, height, image.scanStyle, image.fieldPacking, layout.bitsPerSample,
                       sampling, GammaCorrectionEnum::Corrected, black, white, 0.0f, 1.0f);
    }
  }
}

// The image is null when construction was refused. Only alpha can be added, as the colour channels
// are fixed by the layout.
bool CanTake(const ImageDescriptor* image, const ChannelDescriptor& channel) {
  return image && image->numberOfChannels < ImageDescriptor::kMaxChannels && channel.isAlpha == 1;
}

// Samples take whole bytes: 8 bits need one, 10 bits need two.
uint64_t BytesPerSample(const ChannelDescriptor& channel) { return DivideRoundingUp(channel.bitsPerSample, 8); }
uint64_t BytesPerLine(const ChannelDescriptor& channel) { return BytesPerSample(channel) * channel.width; }

// All checks come before the allocation and before any change to the image, so a refused channel
// leaves it as it was.
int32_t AppendAlpha(ImageDescriptor& image, const ChannelDescriptor& channel, uint64_t bytesPerLine,
                    const PlaneSource& source) {
  // Operations walk an alpha plane by the image's size, whatever size its channel claims.
  const uint64_t neededBytes = std::max<uint64_t>(BytesPerSample(channel), 1) * image.width;
  // The cast may cut off high bits, but the result is used only once Fits32Bits has accepted the
  // full value.
  const auto pitch = static_cast<uint32_t>(bytesPerLine);
  if (!Fits32Bits(bytesPerLine) || !source.Holds(pitch, neededBytes) || channel.height < image.height) {
    return Image::kChannelRefused;
  }

  const AlignedMemoryBufferRCPtr buffer = source.NewBuffer(pitch, channel.height);
  const uint32_t index = image.numberOfChannels++;
  // This also copies the buffer pointer of the caller's channel, which the next line replaces with
  // the new buffer.
  image.channels[index] = channel;
  image.channels[index].buffer = buffer;
  // With alpha a 4:2:2 picture becomes 4:2:2:4. DeleteChannel sets it back.
  if (Is422(image.channelSampling)) image.channelSampling = AggregateChannelSamplingEnum::Sampling4224;
  return static_cast<int32_t>(index);
}

}  // namespace

IXO2_BUILT_AT_LOAD const CPUcapabilities Image::CPUinstructionSet;

Image::Image(const ImageDescriptor& descriptor, uint32_t bufferAlignment)
    : Image(descriptor, bufferAlignment, CPUinstructionSet.IsSSE2supported() ? 64 : 32) {}

Image::Image(const ImageDescriptor& descriptor, uint32_t bufferAlignment, uint32_t lineAlignment) {
  CreateNew(nullptr, nullptr, nullptr, nullptr, nullptr, descriptor, bufferAlignment, lineAlignment);
}

Image::Image(uint8_t* memory, uint32_t pitch, const ImageDescriptor& descriptor, uint32_t bufferAlignment,
             uint32_t lineAlignment) {
  // One pointer and one pitch describe one plane. For a layout with more, CreateNew would read
  // past these single values as if they were arrays.
  if (!memory || pitch == 0 || HasSeveralPlanes(descriptor)) return;
  CreateNew(&memory, &pitch, nullptr, nullptr, nullptr, descriptor, bufferAlignment, lineAlignment);
}

Image::Image(uint8_t** planes, uint32_t* pitches, const ImageDescriptor& descriptor, uint32_t bufferAlignment,
             uint32_t lineAlignment) {
  // Both arrays need an entry for each buffer of the layout, in its order.
  if (!planes || !pitches) return;
  CreateNew(planes, pitches, nullptr, nullptr, nullptr, descriptor, bufferAlignment, lineAlignment);
}

Image::Image(void* context, AllocateCallback allocate, FreeCallback free, const ImageDescriptor& descriptor,
             uint32_t bufferAlignment, uint32_t lineAlignment)
    : Image(context, allocate, free, nullptr, descriptor, bufferAlignment, lineAlignment) {}

// Null pitches are allowed: each plane then gets the smallest line that holds its pixels, rounded
// up to the line alignment.
Image::Image(void* context, AllocateCallback allocate, FreeCallback free, uint32_t* pitches,
             const ImageDescriptor& descriptor, uint32_t bufferAlignment, uint32_t lineAlignment) {
  if (!context || !allocate || !free) return;
  CreateNew(nullptr, pitches, context, allocate, free, descriptor, bufferAlignment, lineAlignment);
}

Image::Image(void* context, AllocateCallback allocate, FreeCallback free, uint32_t pitch,
             const ImageDescriptor& descriptor, uint32_t bufferAlignment, uint32_t lineAlignment) {
  if (!context || !allocate || !free || HasSeveralPlanes(descriptor)) return;
  CreateNew(nullptr, &pitch, context, allocate, free, descriptor, bufferAlignment, lineAlignment);
}

Image::Image(const Image& other) { *this = other; }

Image& Image::operator=(const Image& other) {
  if (other.descriptor_) {
    // Copies the description but not the pixels, which both images then share. Channels added to
    // one do not appear in the other. The copy is complete before the old descriptor goes, so
    // self-assignment works.
    descriptor_ = std::make_unique<ImageDescriptor>(*other.descriptor_);
  } else {
    ClearAll();
  }
  return *this;
}

Image::~Image() = default;

Status Image::CreateNew(uint8_t** planes, uint32_t* pitches, void* context, AllocateCallback allocate,
                        FreeCallback free, const ImageDescriptor& descriptor, uint32_t bufferAlignment,
                        uint32_t lineAlignment) {
  const auto layout = LayoutOf(descriptor);
  if (!layout) return kInvalidImage;

  std::vector<AlignedMemoryBufferRCPtr> buffers;
  for (const auto& [neededBytes, lines] : layout->buffers) {
    const size_t index = buffers.size();
    const PlaneSource source{planes ? planes[index] : nullptr, context, allocate, free, bufferAlignment, lineAlignment};
    const uint32_t bytesPerLine = pitches ? pitches[index] : static_cast<uint32_t>(neededBytes);
    // On a refusal midway, the vector releases the buffers already made for earlier planes.
    if ((planes && !source.memory) || !source.Holds(bytesPerLine, neededBytes)) return kInvalidImage;
    buffers.push_back(source.NewBuffer(bytesPerLine, lines));
  }

  // Set only after every plane has passed, so a failed call leaves the image unchanged.
  descriptor_ = std::make_unique<ImageDescriptor>(descriptor);
  ApplyLayout(*layout, buffers, *descriptor_);
  return kOk;
}

void Image::ClearAll() { descriptor_.reset(); }

int32_t Image::AddChannel(const ChannelDescriptor& channel, uint32_t bufferAlignment) {
  // With SSE2 the default is 128, not the 64 of the image's own planes, so pitches can differ: 800
  // bytes become 896 here and 832 there.
  return AddChannel(channel, bufferAlignment, CPUinstructionSet.IsSSE2supported() ? 128 : 32);
}

int32_t Image::AddChannel(const ChannelDescriptor& channel, uint32_t bufferAlignment, uint32_t lineAlignment) {
  if (!CanTake(descriptor_.get(), channel)) return kChannelRefused;
  return AppendAlpha(*descriptor_, channel, BytesPerLine(channel),
                     {.bufferAlignment = bufferAlignment, .lineAlignment = lineAlignment});
}

int32_t Image::AddChannel(uint8_t* memory, uint32_t pitch, const ChannelDescriptor& channel, uint32_t bufferAlignment,
                          uint32_t lineAlignment) {
  // A channel that cannot be taken is reported ahead of missing memory.
  if (!CanTake(descriptor_.get(), channel)) return kChannelRefused;
  if (!memory) return kChannelMemoryMissing;
  return AppendAlpha(*descriptor_, channel, pitch,
                     {.memory = memory, .bufferAlignment = bufferAlignment, .lineAlignment = lineAlignment});
}

int32_t Image::AddChannel(void* context, AllocateCallback allocate, FreeCallback free, const ChannelDescriptor& channel,
                          uint32_t bufferAlignment, uint32_t lineAlignment) {
  if (!CanTake(descriptor_.get(), channel)) return kChannelRefused;
  if (!context || !allocate || !free) return kChannelMemoryMissing;
  return AppendAlpha(*descriptor_, channel, BytesPerLine(channel),
                     {nullptr, context, allocate, free, bufferAlignment, lineAlignment});
}

Status Image::DeleteChannel(uint32_t channel) {
  // An unknown index or a colour channel is left alone and still counts as success.
  if (channel >= GetNumberOfChannels() || descriptor_->channels[channel].isAlpha != 1) return kOk;
  // Drops only this channel's reference. The slot stays counted, so the indices AddChannel
  // returned for other channels remain valid.
  descriptor_->channels[channel].buffer = nullptr;
  if (Is422(GetChannelSampling())) descriptor_->channelSampling = AggregateChannelSamplingEnum::Sampling422;
  return kOk;
}

}  // namespace Ixo2
