/*
 * Answers questions about an image from its descriptor and changes a few of the descriptor's
 * fields. A query for a plain field goes through FieldOf. A query about memory finds its channel
 * with ChannelOf and then asks that channel's buffer through Ask, so a bad index or absent buffer
 * ends as 0 or null instead of a crash. The level setters check their arguments before they write,
 * and the level tests read back what was stored. The setters change the description and leave the
 * pixels in memory as they are.
 */
#include <algorithm>
#include <span>

#include "image/layout.h"
#include "image/video_levels.h"
#include "ixo2/image.h"

namespace Ixo2 {
namespace {

// The queries answer 0 for whatever is missing: the image, the channel or its buffer.
template <class Record, class T>
T FieldOf(const Record* record, T Record::*field) {
  // For an enum, T{} is the enumerator whose value is 0, whatever its name, so a caller can't tell
  // that answer from a stored 0.
  return record ? record->*field : T{};
}

// Takes the query as a pointer to a member function, so that the tests for channel and buffer
// stand in one place. For GetAlignedPointer, T{} is a null pointer.
template <class T>
T Ask(const ChannelDescriptor* channel, T (AlignedMemoryBuffer::*query)() const) {
  return channel && channel->buffer ? ((*channel->buffer).*query)() : T{};
}

// Covers the first numberOfChannels entries of the descriptor's array; entries after that are not
// in use. A null image gives an empty span, so callers can loop without a test of their own.
std::span<ChannelDescriptor> ChannelsInUse(ImageDescriptor* image) {
  return image ? std::span(image->channels, image->numberOfChannels) : std::span<ChannelDescriptor>();
}

ChannelDescriptor* ChannelOf(ImageDescriptor* image, uint32_t index) {
  // The span of a null image has size 0, so no index passes and image is not dereferenced.
  return index < ChannelsInUse(image).size() ? &image->channels[index] : nullptr;
}

// Finds the alpha channel with the lowest index, wherever the layout has put it.
ChannelDescriptor* FirstAlphaChannel(ImageDescriptor* image) {
  for (ChannelDescriptor& channel : ChannelsInUse(image)) {
    if (channel.isAlpha == 1) return &channel;
  }
  return nullptr;
}

// Reports a missing channel before it looks at the levels. Both bounds are inclusive: 0 and 1 are
// accepted, 1.01 is refused.
Status CheckLevels(const ChannelDescriptor* channel, float a, float b) {
  if (!channel) return Image::kNoSuchChannel;
  return a < 0.0f || a > 1.0f || b < 0.0f || b > 1.0f ? Image::kLevelOutOfRange : kOk;
}

bool AreLevelsAt(const ImageDescriptor* image, uint32_t first, uint32_t last, float ChannelDescriptor::*level,
                 float value) {
  // Channel first is read below even when it is not in use, so it has to be bounded by
  // kMaxChannels here.
  if (!image || first >= ImageDescriptor::kMaxChannels) return false;
  // The range excludes last and is cut to the channels in use, but it holds at least channel
  // first. With 3 channels, first 0 and last 8 test channels 0 to 2; first 2 and last 2 still test
  // channel 2.
  const uint32_t end = std::max(first + 1, std::min(last, image->numberOfChannels));
  return std::all_of(image->channels + first, image->channels + end,
                     [&](const ChannelDescriptor& channel) { return channel.*level == value; });
}

// Accepts levels less than half a code away, because a level that stands for an 8-bit code is
// rarely exact as a float. Code 16 takes what lies between 15.5 / 255 = 0.0608 and 16.5 / 255 =
// 0.0647.
bool IsNearCode(float level, int code) { return level > (code - 0.5) / 255 && level < (code + 0.5) / 255; }

}  // namespace

const ImageDescriptor* Image::GetImageDescriptor() const { return descriptor_.get(); }
float Image::GetVersion() const { return FieldOf(descriptor_.get(), &ImageDescriptor::version); }
uint32_t Image::GetWidth() const { return FieldOf(descriptor_.get(), &ImageDescriptor::width); }
uint32_t Image::GetHeight() const { return FieldOf(descriptor_.get(), &ImageDescriptor::height); }
float Image::GetAspectRatio() const { return FieldOf(descriptor_.get(), &ImageDescriptor::aspectRatio); }
ColorSpaceEnum Image::GetColorSpace() const { return FieldOf(descriptor_.get(), &ImageDescriptor::colorSpace); }
ColorSpaceDetailEnum Image::GetColorSpaceDetail() const {
  return FieldOf(descriptor_.get(), &ImageDescriptor::colorSpaceDetail);
}
AggregateChannelSamplingEnum Image::GetChannelSampling() const {
  return FieldOf(descriptor_.get(), &ImageDescriptor::channelSampling);
}
AggregateBitsPerChannelEnum Image::GetBitsPerChannel() const {
  return FieldOf(descriptor_.get(), &ImageDescriptor::bitsPerChannel);
}
ComponentOrderEnum Image::GetComponentOrder() const {
  return FieldOf(descriptor_.get(), &ImageDescriptor::componentOrder);
}
PixelPackingEnum Image::GetPixelPacking() const { return FieldOf(descriptor_.get(), &ImageDescriptor::pixelPacking); }
ShapedEnum Image::GetPixelShaping() const { return FieldOf(descriptor_.get(), &ImageDescriptor::pixelShaping); }
ScanStyleEnum Image::GetScanStyle() const { return FieldOf(descriptor_.get(), &ImageDescriptor::scanStyle); }
FieldPackingEnum Image::GetFieldPacking() const { return FieldOf(descriptor_.get(), &ImageDescriptor::fieldPacking); }
OriginEnum Image::GetOrigin() const { return FieldOf(descriptor_.get(), &ImageDescriptor::origin); }
ColorEnum Image::GetColor() const { return FieldOf(descriptor_.get(), &ImageDescriptor::color); }
MemoryTypeEnum Image::GetMemoryType() const { return FieldOf(descriptor_.get(), &ImageDescriptor::memoryType); }
uint32_t Image::GetNumberOfChannels() const { return FieldOf(descriptor_.get(), &ImageDescriptor::numberOfChannels); }

// Adds up what the channels in use, alpha included, spend on one pixel. With 8-bit samples, 4:2:2
// gives 1 + 0.5 + 0.5 = 2 and 4:2:0 gives 1 + 0.25 + 0.25 = 1.5. Padding is not counted: three
// full 10-bit channels give 3.75, where PackedBytesPerPixel says 4.
float Image::GetBytesPerPixel() const {
  double bytes = 0;
  for (const ChannelDescriptor& channel : ChannelsInUse(descriptor_.get())) {
    const uint32_t pixels =
        HorizontalSubsampling(channel.channelSampling) * VerticalSubsampling(channel.channelSampling);
    bytes += channel.bitsPerSample / 8.0 / pixels;
  }
  return static_cast<float>(bytes);
}

// Views read the origin at the time of each call, so a view that already exists walks the lines
// from the other end after this.
void Image::SetOrigin(OriginEnum origin) {
  if (descriptor_) descriptor_->origin = origin;
}

void Image::SetPixelShaping(ShapedEnum shaping) {
  if (descriptor_) descriptor_->pixelShaping = shaping;
}

void Image::SetColor(ColorEnum color) {
  if (descriptor_) descriptor_->color = color;
}

void Image::SetMemoryType(MemoryTypeEnum memoryType) {
  if (descriptor_) descriptor_->memoryType = memoryType;
}

// None also stands for an image without an alpha channel.
AlphaDescriptionEnum Image::GetAlphaChannelDescription() const {
  const ChannelDescriptor* alpha = FirstAlphaChannel(descriptor_.get());
  return alpha ? alpha->alphaDescription : AlphaDescriptionEnum::None;
}

// Unlike the setters above, this one tells the caller when there was nothing to set.
Status Image::SetAlphaChannelDescription(AlphaDescriptionEnum description) {
  ChannelDescriptor* alpha = FirstAlphaChannel(descriptor_.get());
  if (!alpha) return kChannelRefused;
  alpha->alphaDescription = description;
  return kOk;
}

// Gives the start of the channel's buffer, not the place of its first sample. Channels that share
// a buffer get the same pointer.
void* Image::GetMemoryPointer(uint32_t channel) const {
  return Ask(ChannelOf(descriptor_.get(), channel), &AlignedMemoryBuffer::GetAlignedPointer);
}

uint32_t Image::GetBufferAlignment(uint32_t channel) const {
  return Ask(ChannelOf(descriptor_.get(), channel), &AlignedMemoryBuffer::GetBufferAlignment);
}

uint32_t Image::GetLineAlignment(uint32_t channel) const {
  return Ask(ChannelOf(descriptor_.get(), channel), &AlignedMemoryBuffer::GetLineAlignment);
}

uint32_t Image::GetPitch(uint32_t channel) const {
  return Ask(ChannelOf(descriptor_.get(), channel), &AlignedMemoryBuffer::GetPitch);
}

// The size of the whole buffer, so a sum over channels that share one counts it more than once.
uint32_t Image::GetMemorySize(uint32_t channel) const {
  return Ask(ChannelOf(descriptor_.get(), channel), &AlignedMemoryBuffer::size);
}

uint32_t Image::GetBytesPerLine(uint32_t channel) const { return GetPitch(channel); }

uint32_t Image::GetWidth(uint32_t channel) const {
  return FieldOf(ChannelOf(descriptor_.get(), channel), &ChannelDescriptor::width);
}

uint32_t Image::GetHeight(uint32_t channel) const {
  return FieldOf(ChannelOf(descriptor_.get(), channel), &ChannelDescriptor::height);
}

// Not rounded to whole bytes: 10 bits give 1.25.
float Image::GetBytesPerChannel(uint32_t channel) const {
  return FieldOf(ChannelOf(descriptor_.get(), channel), &ChannelDescriptor::bitsPerSample) / 8.0f;
}

Status Image::SetBlackAndWhiteLevel(float black, float white, uint32_t channel) {
  ChannelDescriptor* target = ChannelOf(descriptor_.get(), channel);
  // A status other than 0 counts as failure, so this relies on kOk being 0. Both levels are
  // checked before either is stored, and a refused call leaves the channel unchanged.
  if (const Status status = CheckLevels(target, black, white)) return status;
  target->blackLevel = black;
  target->whiteLevel = white;
  return kOk;
}

Status Image::SetClampLowAndHighLevel(float low, float high, uint32_t channel) {
  ChannelDescriptor* target = ChannelOf(descriptor_.get(), channel);
  if (const Status status = CheckLevels(target, low, high)) return status;
  target->clampLowLevel = low;
  target->clampHighLevel = high;
  return kOk;
}

// Here and in the three tests below, last is excluded and the comparison is exact.
bool Image::IsBlackLevelAtZero(uint32_t first, uint32_t last) const {
  return AreLevelsAt(descriptor_.get(), first, last, &ChannelDescriptor::blackLevel, 0.0f);
}

bool Image::IsWhiteLevelAtMax(uint32_t first, uint32_t last) const {
  return AreLevelsAt(descriptor_.get(), first, last, &ChannelDescriptor::whiteLevel, 1.0f);
}

bool Image::IsClampLowLevelAtZero(uint32_t first, uint32_t last) const {
  return AreLevelsAt(descriptor_.get(), first, last, &ChannelDescriptor::clampLowLevel, 0.0f);
}

bool Image::IsClampHighLevelAtMax(uint32_t first, uint32_t last) const {
  return AreLevelsAt(descriptor_.get(), first, last, &ChannelDescriptor::clampHighLevel, 1.0f);
}

bool Image::AreYCrCbBlackAndWhiteLevelsAtITU601() const {
  const ComponentOrderEnum order = GetComponentOrder();
  // Relies on the numeric order of the enumerators: whatever lies between these two passes as
  // well.
  if (order < ComponentOrderEnum::CbYCrA || order > ComponentOrderEnum::YCbCrA) return false;
  // CbYCrA stores chroma first, which puts luma in channel 1.
  const uint32_t luma = order == ComponentOrderEnum::CbYCrA ? 1 : 0;
  for (uint32_t index = 0; index < 3; ++index) {
    const ChannelDescriptor& channel = descriptor_->channels[index];
    // Luma ends at 235 and chroma at 240, while both start at 16, so kLumaZero serves as the lower
    // end for the chroma channels too. A white level of 235 / 255 = 0.922 passes for luma and
    // fails for chroma.
    const int white = index == luma ? kStudioWhite : kStudioChromaMax;
    if (!IsNearCode(channel.blackLevel, kLumaZero) || !IsNearCode(channel.whiteLevel, white)) return false;
  }
  return true;
}

}  // namespace Ixo2
