/*
 * Provides test images whose memory is guarded, along with the comparisons used on them. The
 * constructor lays out the planes, marks them with a canary byte and fills the pixels with noise;
 * the destructor then checks that the padding still holds the canary. Row hides pitch and origin,
 * so filling, copying and comparing work from the top row down for any storage. UnchangedOutside
 * combines Compare with Holds, which maps a byte back to the pixels it serves.
 */
#include "support/picture.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <random>

#include "image/layout.h"
#include "runtime/arithmetic.h"

namespace Ixo2::test {
namespace {

constexpr uint8_t kCanary = 0xA5;

// Tests whether two half-open ranges overlap. An empty region meets nothing, and 64-bit arguments
// allow a negative first line.
bool Meets(int64_t first, int64_t count, int64_t regionFirst, int64_t regionCount) {
  return regionCount > 0 && first < regionFirst + regionCount && regionFirst < first + count;
}

bool HoldsLine(const ImageView& view, uint32_t y) {
  const Rectangle region = view.GetRegionOfInterest();
  if (!Meets(y, 1, region.getTop(), region.getHeight())) return false;
  if (view.GetFieldOfInterest() == WhichFieldEnum::Frame) return true;
  // In a field view, a line belongs only if its parity matches the field: even y for EvenLines,
  // odd y otherwise.
  return (y % 2 == 0) == (GetSpatialField(view.GetImage(), view.GetFieldOfInterest()) == WhichFieldEnum::EvenLines);
}

// Whether byte i of row y in a plane belongs to a pixel of the view.
bool Holds(const ImageView& view, uint32_t plane, uint32_t y, uint32_t i) {
  const ImageDescriptor& image = *view.GetImage()->GetImageDescriptor();
  const Rectangle region = view.GetRegionOfInterest();
  const auto holdsAnyOf = [&](uint32_t first, uint32_t count) {
    return Meets(first, count, region.getLeft(), region.getWidth());
  };

  if (image.pixelPacking == PixelPackingEnum::Planar) {
    const ChannelSamplingEnum sampling = image.channels[plane].channelSampling;
    const bool blocked =
        sampling == ChannelSamplingEnum::HalfWidth && image.componentOrder == ComponentOrderEnum::PlanarBlocked;
    const uint32_t run = HorizontalSubsampling(sampling);
    // Without blocks, byte i serves `run` pixels starting at i * run. In a blocked row, bytes 8
    // apart within a block serve the same pixels: with blocks of 16 pixels and a run of 2, bytes
    // 19 and 27 both give 16 + 3 * 2 = 22, hence pixels 22 and 23.
    if (!holdsAnyOf(blocked ? i - i % kChromaBlockPixels + i % 8 * run : i * run, run)) return false;
    if (VerticalSubsampling(sampling) == 1) return HoldsLine(view, y);
    // A 4:2:0 chroma row serves two of the four lines around it, depending on scan style and field.
    return Meets(2 * int64_t{y} - 2, 5, region.getTop(), region.getHeight());
  }

  if (!HoldsLine(view, y)) return false;
  // Kept as a double because a pixel need not fill whole bytes. Planes after the first hold alpha
  // here.
  const double pixelBytes = plane == 0 ? PackedBytesPerPixel(image) : image.channels[kAlphaChannel].bitsPerSample / 8.0;
  const auto x = static_cast<uint32_t>(i / pixelBytes);
  if (plane != 0 || !Is422(image.channelSampling)) return holdsAnyOf(x, 1);
  // Only 2-byte 4:2:2 pixels have separate luma bytes, odd for CbYCrA and even otherwise. Chroma
  // belongs to a pair: in UYVY, byte 2 gives x = 1 and so serves pixels 0 and 1, while byte 3 is
  // the luma of pixel 1 alone.
  const bool isLuma = pixelBytes == 2 && (i % 2 == 1) == (image.componentOrder == ComponentOrderEnum::CbYCrA);
  return isLuma ? holdsAnyOf(x, 1) : holdsAnyOf(x & ~1u, 2);
}

// Plane counts and sizes are compared first, so the byte loop cannot run past the smaller picture.
// `mayDiffer` is asked only about unequal bytes, and the first one it refuses ends the comparison.
template <class MayDiffer>
testing::AssertionResult Compare(const Picture& actual, const Picture& expected, MayDiffer mayDiffer) {
  if (actual.PlaneCount() != expected.PlaneCount()) return testing::AssertionFailure() << "the layouts differ";
  for (uint32_t plane = 0; plane < actual.PlaneCount(); ++plane) {
    if (actual.RowBytes(plane) != expected.RowBytes(plane) || actual.Rows(plane) != expected.Rows(plane)) {
      return testing::AssertionFailure() << "the sizes of plane " << plane << " differ";
    }
    for (uint32_t y = 0; y < actual.Rows(plane); ++y) {
      const uint8_t* got = actual.Row(y, plane);
      const uint8_t* wanted = expected.Row(y, plane);
      for (uint32_t i = 0; i < actual.RowBytes(plane); ++i) {
        if (got[i] == wanted[i] || mayDiffer(plane, y, i, std::abs(got[i] - wanted[i]))) continue;
        return testing::AssertionFailure() << "plane " << plane << ", row " << y << ", byte " << i << " is " << +got[i]
                                           << " instead of " << +wanted[i];
      }
    }
  }
  return testing::AssertionSuccess();
}

}  // namespace

std::ostream& operator<<(std::ostream& out, const Storage& storage) {
  return out << "padding " << storage.padding << ", alignment " << storage.alignment
             << (storage.origin == OriginEnum::BottomUp ? ", bottom-up" : "");
}

Picture::Picture(ImageDescriptor descriptor, Storage storage, uint32_t seed) : storage_(storage) {
  // The storage decides the origin, whatever the descriptor says.
  descriptor.origin = storage.origin;
  uint8_t* starts[3] = {};
  uint32_t pitches[3] = {};
  const ImageLayout layout = LayoutOf(descriptor).value();
  for (const auto& [bytesPerLine, rows] : layout.buffers) {
    const auto rowBytes = static_cast<uint32_t>(bytesPerLine);
    const auto pitch = static_cast<uint32_t>(RoundUp(rowBytes + storage.padding, storage.alignment));
    // The last row gets no padding, so its final pixel byte can touch the guard page. Two rows of
    // 12 bytes at pitch 16 take 16 + 12 = 28 bytes, and a plane without rows takes none.
    auto memory = std::make_unique<GuardedMemory>(rows ? size_t{pitch} * (rows - 1) + rowBytes : 0, storage.guard);
    // Covers pixels and padding alike; FillNoise later overwrites only the pixels, which leaves
    // the canary in the gaps.
    std::memset(memory->data(), kCanary, memory->size());
    starts[planes_.size()] = memory->data();
    pitches[planes_.size()] = pitch;
    planes_.push_back({rowBytes, rows, pitch, std::move(memory)});
  }
  // The image receives the addresses of buffers owned by planes_, so those must exist first and
  // live as long as the image is used.
  image_ = std::make_unique<Image>(starts, pitches, descriptor, 1, 1);
  view_.Set(image_.get());
  FillNoise(seed);
}

// Builds separate memory with the same storage, then replaces its noise with the other picture's
// pixels. Levels, clamps and the alpha description are carried over through the image's setters.
Picture::Picture(const Picture& other) : Picture(*other.image().GetImageDescriptor(), other.storage_) {
  for (uint32_t plane = 0; plane < PlaneCount(); ++plane) Fill(other.Pixels(plane), plane);
  for (uint32_t index = 0; index < image_->GetNumberOfChannels(); ++index) {
    const ChannelDescriptor& channel = other.image().GetImageDescriptor()->channels[index];
    image_->SetBlackAndWhiteLevel(channel.blackLevel, channel.whiteLevel, index);
    image_->SetClampLowAndHighLevel(channel.clampLowLevel, channel.clampHighLevel, index);
  }
  image_->SetAlphaChannelDescription(other.image().GetAlphaChannelDescription());
}

Picture::~Picture() {
  for (const auto& [rowBytes, rows, pitch, memory] : planes_) {
    // Looks at the gap in front of each stored row from the second on, since nothing follows the
    // last row. One failure per plane is enough, hence the break.
    for (size_t y = 1; y < rows; ++y) {
      const uint8_t* end = memory->data() + y * pitch;
      if (std::all_of(end - (pitch - rowBytes), end, [](uint8_t byte) { return byte == kCanary; })) continue;
      ADD_FAILURE() << "the padding before stored row " << y << " was overwritten";
      break;
    }
  }
}

ImageView Picture::View(Rectangle region, WhichFieldEnum field) const { return {image_.get(), region, field}; }

uint8_t* Picture::Row(uint32_t y, uint32_t plane) const {
  // Bottom-up storage keeps the top row last: with 4 rows, y = 0 is stored row 3.
  const size_t stored = storage_.origin == OriginEnum::BottomUp ? Rows(plane) - 1 - y : y;
  return planes_[plane].memory->data() + stored * planes_[plane].pitch;
}

// Joins the rows from the top down without padding, so the result does not depend on pitch or
// origin and can be passed to Fill.
Bytes Picture::Pixels(uint32_t plane) const {
  Bytes bytes;
  for (uint32_t y = 0; y < Rows(plane); ++y) bytes.insert(bytes.end(), Row(y, plane), Row(y, plane) + RowBytes(plane));
  return bytes;
}

// The generator advances only for pixel bytes, so one seed gives the same picture under different
// padding, alignment or origin.
void Picture::FillNoise(uint32_t seed) {
  std::mt19937 random(seed);
  for (uint32_t plane = 0; plane < PlaneCount(); ++plane) {
    for (uint32_t y = 0; y < Rows(plane); ++y) {
      std::generate_n(Row(y, plane), RowBytes(plane), [&] { return static_cast<uint8_t>(random()); });
    }
  }
}

// The pattern runs on across row ends and repeats when used up. It must not be empty if the plane
// has bytes, because its size is the divisor.
void Picture::Fill(const Bytes& pattern, uint32_t plane) {
  size_t next = 0;
  for (uint32_t y = 0; y < Rows(plane); ++y) {
    std::generate_n(Row(y, plane), RowBytes(plane), [&] { return pattern[next++ % pattern.size()]; });
  }
}

// The tolerance applies to each byte separately, so errors do not add up over the picture.
testing::AssertionResult SamePixels(const Picture& actual, const Picture& expected, int tolerance) {
  return Compare(actual, expected,
                 [&](uint32_t, uint32_t, uint32_t, int difference) { return difference <= tolerance; });
}

// Bytes that serve a pixel of the view may take any value; the rest must match exactly. The view's
// image must share the layout of both pictures, since its descriptor is used to interpret their
// bytes.
testing::AssertionResult UnchangedOutside(const ImageView& view, const Picture& after, const Picture& before) {
  return Compare(after, before, [&](uint32_t plane, uint32_t y, uint32_t i, int) { return Holds(view, plane, y, i); });
}

}  // namespace Ixo2::test
