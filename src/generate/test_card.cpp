/*
 * Paints a chroma gradient at constant luma, with Cb rising from left to right and Cr falling from
 * top to bottom. The public function settles format, alpha depth, memory and pitch before it
 * writes a byte, then picks the routine for the packing. Both routines end in DrawCard, which sees
 * a row as four-byte groups, so the packings differ only in group count, fourth byte and tail.
 */
#include "ixo2/test_card.h"

#include <cstring>

#include "image/view_checks.h"
#include "runtime/arithmetic.h"

namespace Ixo2 {
namespace {

constexpr uint32_t kLuma = 128;
constexpr uint8_t kOpaque = 255;

// Goes from one end of the byte range to the other in `count` values.
class ByteRamp {
 public:
  // With a count of 1 the division would be by zero, so the step is 0 and the one value is `from`.
  ByteRamp(double from, double to, uint32_t count) : value_(from), step_(count > 1 ? (to - from) / (count - 1) : 0) {}

  uint32_t Next() {
    // Adding 0.5 rounds to nearest: three values from 0 to 255 come out as 0, 128, 255. It also
    // keeps a falling ramp's accumulated error from taking the last value below zero.
    const auto byte = static_cast<uint32_t>(value_ + 0.5);
    value_ += step_;
    return byte;
  }

 private:
  double value_;
  double step_;
};

// Writes groups of Cb, Y, Cr and `fourth`, and then the first `tailBytes` of the last group again.
void DrawCard(Plane plane, Size groups, uint32_t fourth, size_t tailBytes) {
  ByteRamp crs(255, 0, groups.height);
  for (uint32_t y = 0; y < groups.height; ++y) {
    const uint32_t withoutCb = kLuma << 8 | crs.Next() << 16 | fourth << 24;
    ByteRamp cbs(0, 255, groups.width);
    uint32_t group = withoutCb;
    uint8_t* to = plane.Row(y);
    for (uint32_t x = 0; x < groups.width; ++x, to += sizeof group) {
      group = withoutCb | cbs.Next();
      StoreUnaligned(to, group);
    }
    // An odd width leaves one pixel after the last full group. At width 1 there is no full group,
    // so the tail comes from withoutCb, with Cb 0.
    std::memcpy(to, &group, tailBytes);
  }
}

void CrCbGradientYUV4444(Plane plane, Size size) { DrawCard(plane, size, kOpaque, 0); }

// The alpha plane may be missing.
void CrCbGradientYUV4224(Plane plane, Plane alpha, Size size) {
  DrawCard(plane, {size.width / 2, size.height}, kLuma, size.width % 2 * kUyvySecondLuma);
  if (alpha.data) FillRows(alpha, size, kOpaque);
}

bool IsCbYCrA4444(const ImageView& view) {
  const Image& image = *view.GetImage();
  return image.GetColorSpace() == ColorSpaceEnum::YCbCr && image.GetComponentOrder() == ComponentOrderEnum::CbYCrA &&
         IsPacked8Bit(view, 4);
}

}  // namespace

Status GenerateCrCbGradient(ImageView& view) {
  if (!HasImage(view)) return kMissingMemory;
  const bool subsampled = IsUyvy(view);
  if (!subsampled && !IsCbYCrA4444(view)) return kUnsupportedFormat;
  if (HasDeepAlphaPlane(view)) return kUnsupportedFormat;
  if (!HasMemory(view)) return kMissingMemory;
  const Plane plane = PlaneOf(view);
  if (plane.pitch % 4 != 0) return kUnsupportedPacking;

  const Size size = CommonSize(view);
  if (size.IsEmpty()) return kOk;
  if (subsampled) {
    CrCbGradientYUV4224(plane, PlaneOf(view, kAlphaChannel), size);
  } else {
    CrCbGradientYUV4444(plane, size);
  }
  return kOk;
}

}  // namespace Ixo2
