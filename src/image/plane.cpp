/*
 * Steps through the lines of a view and copies or fills rows of bytes. PlaneOf joins the view's
 * pointer to LineStep, and the row functions then work without knowledge of images, fields or
 * origins.
 */
#include "image/plane.h"

#include <cstring>

namespace Ixo2 {

int64_t LineStep(const ImageView& view, uint32_t channel) {
  const Image* image = view.GetImage();
  if (!image) return 0;
  // A field takes every second line of the image.
  const int64_t lines = view.GetFieldOfInterest() == WhichFieldEnum::Frame ? 1 : 2;
  return (image->GetOrigin() == OriginEnum::BottomUp ? -lines : lines) * image->GetPitch(channel);
}

Plane PlaneOf(const ImageView& view, uint32_t channel) {
  return {static_cast<uint8_t*>(view.GetMemoryPointer(channel)), static_cast<ptrdiff_t>(LineStep(view, channel))};
}

void CopyRows(ConstPlane source, Plane target, Size bytes) {
  // The empty test comes first, so planes without data are not touched when there is nothing to
  // copy.
  if (bytes.IsEmpty() || (source.data == target.data && source.pitch == target.pitch)) return;
  // A row may be copied onto itself, which memmove permits and memcpy does not.
  for (uint32_t y = 0; y < bytes.height; ++y) std::memmove(target.Row(y), source.Row(y), bytes.width);
}

void FillRows(Plane target, Size bytes, uint8_t value) {
  if (bytes.IsEmpty()) return;
  for (uint32_t y = 0; y < bytes.height; ++y) std::memset(target.Row(y), value, bytes.width);
}

void CopyRows422(ConstPlane source, Plane target, Size size, int secondLuma) {
  // Whole pairs only: width 5 gives 8 bytes, and the loop below then handles bytes 8 to 11 without
  // the second luma.
  const uint32_t pairBytes = size.width / 2 * 4;
  CopyRows(source, target, {pairBytes, size.height});
  if (size.width % 2 == 0) return;
  for (uint32_t y = 0; y < size.height; ++y) {
    for (int i = 0; i < 4; ++i) {
      if (i != secondLuma) target.Row(y)[pairBytes + i] = source.Row(y)[pairBytes + i];
    }
  }
}

}  // namespace Ixo2
