/*
 * Describes a rectangle and a field of an image, and turns them into the pointer, pitch and height
 * with which a caller walks the lines. Set binds the image and clips the region to it; the other
 * calls work from that image, region and field. The region is kept in frame lines even when a
 * single field is chosen, and the field is applied when height or pointer is asked for. Pointer
 * and pitch belong together: the pointer names the field's first line, and the pitch skips the
 * other field and runs backwards for a bottom-up image.
 */
#include "ixo2/image_view.h"

#include <algorithm>

#include "image/layout.h"
#include "image/plane.h"

namespace Ixo2 {
namespace {

using enum WhichFieldEnum;

bool IsValid(const Image* image) { return image && image->GetImageDescriptor(); }
// Every other scan style, progressive ones included, counts as odd first.
bool IsEvenFirst(const Image& image) { return image.GetScanStyle() == ScanStyleEnum::InterlacedEvenFirst; }

Rectangle WholeOf(const Image& image) {
  return {0, 0, static_cast<int32_t>(image.GetWidth()), static_cast<int32_t>(image.GetHeight())};
}

// The length that two intervals have in common.
int32_t Overlap(int64_t start1, int64_t length1, int64_t start2, int64_t length2) {
  // The sums are 64-bit, so a start near the 32-bit limit can't overflow. Intervals 0 to 10 and 6
  // to 16 share min(10, 16) - max(0, 6) = 4; disjoint ones would come out negative and give 0.
  return static_cast<int32_t>(
      std::max<int64_t>(std::min(start1 + length1, start2 + length2) - std::max(start1, start2), 0));
}

// The first line of the view's field from `top` on.
int64_t FirstLineFrom(int64_t top, const ImageView& view) {
  if (view.GetFieldOfInterest() == Frame) return top;
  const int parity = GetSpatialField(view.GetImage(), view.GetFieldOfInterest()) == EvenLines ? 0 : 1;
  // Moves down one line when top belongs to the other field: from 5, the even field starts at 6
  // and the odd one at 5.
  return top + (top % 2 != parity);
}

// The bytes of a line that lie before pixel `left` in the channel's plane.
int64_t BytesBefore(int64_t left, const ImageDescriptor& image, uint32_t index) {
  const ChannelDescriptor& channel = image.channels[index];
  const ChannelDescriptor& first = image.channels[0];
  if (image.pixelPacking == PixelPackingEnum::Packed && !first.isAlpha && channel.buffer == first.buffer) {
    // The factor can be a fraction: packed 10-bit 4:2:2 has 2.5 bytes per pixel.
    // SetRegionOfInterest keeps left even there, so the product is whole, as in 6 * 2.5 = 15.
    return static_cast<int64_t>(static_cast<double>(left) * PackedBytesPerPixel(image));
  }
  if (channel.isAlpha) return left * channel.bitsPerSample / 8;
  if (channel.channelSampling == ChannelSamplingEnum::HalfWidth &&
      image.componentOrder == ComponentOrderEnum::PlanarBlocked) {
    // The chroma of 16 pixels fills one 16-byte block, which can be entered only at its start:
    // left 37 gives 32.
    return left - left % kChromaBlockPixels;
  }
  // Planar samples are one byte, so samples count as bytes: left 37 at half width gives 18.
  return left / HorizontalSubsampling(channel.channelSampling);
}

}  // namespace

int64_t FirstLineOf(const ImageView& view) { return FirstLineFrom(view.GetRegionOfInterest().getTop(), view); }

Rectangle Rectangle::intersection(const Rectangle& other) const {
  return {std::max(left_, other.left_), std::max(top_, other.top_), Overlap(left_, width_, other.left_, other.width_),
          Overlap(top_, height_, other.top_, other.height_)};
}

ImageView::ImageView() = default;
ImageView::ImageView(Image* image) { Set(image); }
ImageView::ImageView(Image* image, Rectangle region, WhichFieldEnum field) { Set(image, region, field); }

void ImageView::Set(Image* image) {
  image_ = image;
  region_ = image ? WholeOf(*image) : Rectangle();
  field_ = Frame;
}

void ImageView::Set(Image* image, Rectangle region, WhichFieldEnum field) {
  image_ = image;
  // image_ has to be set first, because the region is clipped against it.
  SetRegionOfInterest(region, field);
}

void ImageView::SetRegionOfInterest(Rectangle region, WhichFieldEnum field) {
  if (!image_) {
    region_ = {};
    return;
  }
  region_ = region.intersection(WholeOf(*image_));
  field_ = field;
  if (image_->GetPixelPacking() == PixelPackingEnum::Packed && Is422(image_->GetChannelSampling())) {
    // Two pixels share their chroma, so a view can't start on the second of a pair. Left 5 becomes
    // 4, and the width stays as it was.
    region_.setLeft(region_.getLeft() & ~1);
  }
}

void ImageView::SetFieldOfInterest(WhichFieldEnum field) { field_ = field; }

uint32_t ImageView::GetWidth() const { return static_cast<uint32_t>(region_.getWidth()); }

uint32_t ImageView::GetHeight() const {
  const auto lines = static_cast<uint32_t>(region_.getHeight());
  if (field_ == Frame) return lines;
  const int64_t top = region_.getTop();
  // Counts every second line from the field's first one. Top 5 with 4 lines covers 5 to 8; the
  // even field starts at 6 and has (9 - 6 + 1) / 2 = 2 lines. With no lines at all, the same sum
  // is (5 - 6 + 1) / 2 = 0.
  return static_cast<uint32_t>((top + lines - FirstLineFrom(top, *this) + 1) / 2);
}

int32_t ImageView::GetPitch(uint32_t channel) const { return static_cast<int32_t>(LineStep(*this, channel)); }
int32_t ImageView::GetBytesPerLine(uint32_t channel) const { return GetPitch(channel); }

void* ImageView::GetMemoryPointer(uint32_t channel) const {
  void* start = image_ ? image_->GetMemoryPointer(channel) : nullptr;
  if (!start) return nullptr;
  const ImageDescriptor& image = *image_->GetImageDescriptor();
  // A pointer that isn't null proves that the channel is in use, so the index is in range.
  const ChannelDescriptor& plane = image.channels[channel];

  const uint32_t linesPerSample = plane.isAlpha ? 1 : VerticalSubsampling(plane.channelSampling);
  // The lower limit of 1 keeps the last line at 0 or more for an image of no height.
  const int64_t lastLine = std::max<int64_t>(image.height / linesPerSample, 1) - 1;
  const int64_t line = FirstLineFrom(region_.getTop() / linesPerSample, *this);
  const int64_t storedLine = image.origin == OriginEnum::BottomUp ? lastLine - line : line;
  const int64_t offset = storedLine * image_->GetPitch(channel) + BytesBefore(region_.getLeft(), image, channel);
  // An empty view may lie anywhere outside the plane, where pointer arithmetic is not allowed to go.
  return reinterpret_cast<void*>(reinterpret_cast<uintptr_t>(start) + static_cast<uintptr_t>(offset));
}

WhichFieldEnum GetSpatialField(Image* image, WhichFieldEnum field) {
  if (!IsValid(image) || field == Frame) return EvenLines;
  if (field != FirstField && field != SecondField) return field;
  // The two tests agree for the first field of an even-first image and for the second field of an
  // odd-first one; both lie on the even lines.
  return (field == FirstField) == IsEvenFirst(*image) ? EvenLines : OddLines;
}

WhichFieldEnum GetTemporalField(Image* image, WhichFieldEnum field) {
  if (!IsValid(image) || field == Frame) return FirstField;
  if (field != EvenLines && field != OddLines) return field;
  return (field == EvenLines) == IsEvenFirst(*image) ? FirstField : SecondField;
}

// Whatever is not EvenLines, Frame included, gives EvenLines.
WhichFieldEnum GetOtherSpatialField(WhichFieldEnum field) { return field == EvenLines ? OddLines : EvenLines; }
WhichFieldEnum GetOtherTemporalField(WhichFieldEnum field) { return field == FirstField ? SecondField : FirstField; }

}  // namespace Ixo2
