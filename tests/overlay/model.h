#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <memory>

#include "overlay/overlay_bitmap.h"
#include "support/picture.h"

// The overlay's arithmetic one pixel at a time, written plainly.
namespace Ixo2::test {

inline bool IsYuv(const Picture& picture) { return picture.image().GetColorSpace() == ColorSpaceEnum::YCbCr; }
inline bool HasAlpha(const Picture& picture) { return picture.image().GetNumberOfChannels() == 4; }
inline bool IsShaped(const Picture& picture) {
  return HasAlpha(picture) && picture.image().GetPixelShaping() == ShapedEnum::Shaped;
}

/// B, G, R or Y, Cb, Cr, and then alpha.
using Pixel = std::array<int, 4>;
inline constexpr int kAlpha = 3;

inline Pixel Black(bool yuv) { return yuv ? Pixel{16, 128, 128, 0} : Pixel{}; }

/// Null for a sample that the pixel lacks: an odd pixel of 4:2:2 has no chroma.
inline uint8_t* SampleAt(const Picture& picture, int x, int y, int sample) {
  if (sample == kAlpha && !HasAlpha(picture)) return nullptr;
  if (!IsYuv(picture)) return picture.Row(y) + x * (HasAlpha(picture) ? 4 : 3) + sample;
  if (sample == kAlpha) return picture.Row(y, 1) + x;
  if (sample == 0) return picture.Row(y) + 2 * x + 1;
  return x % 2 == 0 ? picture.Row(y) + 2 * x + 2 * (sample - 1) : nullptr;
}

inline Pixel GetPixel(const Picture& picture, int x, int y) {
  Pixel pixel;
  for (int i = 0; i < 4; ++i) pixel[i] = SampleAt(picture, x, y, i) ? *SampleAt(picture, x, y, i) : 255;
  return pixel;
}

inline void SetPixel(const Picture& picture, int x, int y, const Pixel& pixel) {
  for (int i = 0; i < 4; ++i) {
    if (uint8_t* sample = SampleAt(picture, x, y, i)) *sample = static_cast<uint8_t>(std::clamp(pixel[i], 0, 255));
  }
}

inline int By255(int value) { return (value + 128 + ((value + 128) >> 8)) >> 8; }

inline void Premultiply(const Picture& picture) {
  const Pixel black = Black(IsYuv(picture));
  for (int y = 0; y < static_cast<int>(picture.Rows()); ++y) {
    for (int x = 0; x < static_cast<int>(picture.image().GetWidth()); ++x) {
      Pixel pixel = GetPixel(picture, x, y);
      for (int i = 0; i < kAlpha; ++i) pixel[i] = black[i] + By255((pixel[i] - black[i]) * pixel[kAlpha]);
      SetPixel(picture, x, y, pixel);
    }
  }
  picture.image().SetPixelShaping(ShapedEnum::Shaped);
}

struct Formula {
  bool yuv = false;
  bool premultiplied = false;
  // These two are for straight over a background with alpha.
  bool roundsShare = false;
  bool byDifference = false;
};

/// A picture without alpha reads as opaque, which makes its blends special cases of these.
inline Pixel Over(const Pixel& fore, const Pixel& back, const Formula& formula) {
  const int alpha = fore[kAlpha], joint = alpha + By255(back[kAlpha] * (255 - alpha));
  const int rounded = static_cast<int>(std::lrint(255.0f * alpha / (joint + 0.0001f)));
  const int share = formula.roundsShare ? rounded : 255 * alpha / std::max(joint, 1);
  Pixel result{0, 0, 0, joint};
  for (int i = 0; i < kAlpha; ++i) {
    const int zero = Black(formula.yuv)[i];
    if (formula.premultiplied) {
      result[i] = fore[i] + By255((back[i] - zero) * (255 - alpha));
    } else if (formula.byDifference) {
      result[i] = back[i] + By255((fore[i] - back[i]) * share);
    } else {
      result[i] = zero + By255((fore[i] - zero) * share + (back[i] - zero) * (255 - share));
    }
  }
  return result;
}

struct FormatPair {
  Format foreground;
  Format background;
};

inline constexpr FormatPair kFormatPairs[] = {{formats::Rgb24, formats::Rgb24},  {formats::Rgb24, formats::Bgra},
                                              {formats::Bgra, formats::Rgb24},   {formats::Bgra, formats::Bgra},
                                              {formats::Uyvy, formats::Uyvy},    {formats::Uyvy, formats::Yuv4224},
                                              {formats::Yuv4224, formats::Uyvy}, {formats::Yuv4224, formats::Yuv4224}};

/// A bitmap over the picture's planes, with its top left corner at (left, top). `narrower` pixels are cut off on the
/// right, as an image of 4:2:2 cannot have an odd width.
inline std::unique_ptr<Mixup2::COverlayBitmap> Wrap(const Picture& picture, int left = 0, int top = 0,
                                                    int narrower = 0) {
  Image& image = picture.image();
  tagBITMAPINFOHEADEREX header;
  EXPECT_EQ(BuildOverlayHeader(&header, &image), kOk);
  header.biWidth -= narrower;
  const bool alphaPlane = picture.PlaneCount() == 2;
  auto bitmap = std::make_unique<Mixup2::COverlayBitmap>(
      header, image.GetOrigin(), static_cast<uint8_t*>(image.GetMemoryPointer(0)), image.GetPitch(0),
      static_cast<uint8_t*>(alphaPlane ? image.GetMemoryPointer(kAlpha) : nullptr),
      alphaPlane ? image.GetPitch(kAlpha) : 0, 16);
  bitmap->SetPlacement({left, top, left + header.biWidth, top + header.biHeight});
  bitmap->SetRegionOfInterest(bitmap->GetPlacement());
  return bitmap;
}

}  // namespace Ixo2::test
