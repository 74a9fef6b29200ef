#pragma once

#include <algorithm>
#include <concepts>
#include <cstddef>
#include <cstdint>

#include "ixo2/image_view.h"

// What kernels work on, once a front has checked the views.
namespace Ixo2 {

struct Size {
  uint32_t width = 0;
  uint32_t height = 0;

  bool IsEmpty() const { return width == 0 || height == 0; }
};

/// Rows of bytes. The pitch never tells a row's length: it is negative for a bottom-up picture,
/// and may be 0 for one row.
struct ConstPlane {
  const uint8_t* data = nullptr;
  ptrdiff_t pitch = 0;

  const uint8_t* Row(ptrdiff_t y) const { return data + y * pitch; }
};

struct Plane {
  uint8_t* data = nullptr;
  ptrdiff_t pitch = 0;

  uint8_t* Row(ptrdiff_t y) const { return data + y * pitch; }
  operator ConstPlane() const { return {data, pitch}; }
};

/// The line of the picture, counted from its top, that the view takes first.
int64_t FirstLineOf(const ImageView& view);

/// The view's pitch, not cut to 32 bits.
int64_t LineStep(const ImageView& view, uint32_t channel);

/// The view's part of a channel's plane; its data is null when the channel has no memory.
Plane PlaneOf(const ImageView& view, uint32_t channel = 0);

/// The smallest width and the smallest height among the views.
template <std::same_as<ImageView>... Views>
Size CommonSize(const Views&... views) {
  return {std::min({views.GetWidth()...}), std::min({views.GetHeight()...})};
}

/// These take the width in bytes. A row may be copied onto itself.
void CopyRows(ConstPlane source, Plane target, Size bytes);
void FillRows(Plane target, Size bytes, uint8_t value);

/// Where the second luma lies in a pair of packed 4:2:2. When a row ends on an odd pixel, that byte of the last pair
/// belongs to the pixel beyond it, and the other three are written.
inline constexpr int kUyvySecondLuma = 3;
inline constexpr int kYuy2SecondLuma = 2;

inline int SecondLumaOf(const Image& image) {
  return image.GetComponentOrder() == ComponentOrderEnum::YCbYCr ? kYuy2SecondLuma : kUyvySecondLuma;
}

/// Copies packed 4:2:2 pixels by that rule.
void CopyRows422(ConstPlane source, Plane target, Size size, int secondLuma = kUyvySecondLuma);

}  // namespace Ixo2
