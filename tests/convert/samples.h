#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "format_pictures.h"
#include "ixo2/color_space_converter.h"

// Reaches the samples of any 8-bit layout by the image's description, without the converter's help.
namespace Ixo2::test {

/// B, G, R, A or Cb, Y, Cr, A.
using Color = std::array<int, 4>;

inline bool Is420(const Picture& picture) {
  return picture.image().GetChannelSampling() == formats::Sampling::Sampling420;
}
inline bool HasAlpha(const Picture& picture) { return picture.image().GetNumberOfChannels() == 4; }

inline uint32_t ChromaRowOf(const Picture& picture, uint32_t y) {
  if (!Is420(picture)) return y;
  return picture.image().GetScanStyle() == ScanStyleEnum::Progressive ? y / 2 : y / 4 * 2 + y % 2;
}

inline uint8_t& SampleAt(const Picture& picture, uint32_t x, uint32_t y, uint32_t channel) {
  using enum AggregateChannelSamplingEnum;
  using enum ComponentOrderEnum;
  const auto sampling = picture.image().GetChannelSampling();
  const auto order = picture.image().GetComponentOrder();
  if (sampling == Sampling4444 || sampling == Sampling444) {
    return picture.Row(
        y)[x * (sampling == Sampling444 ? 3 : 4) + (order == YCbCrA && channel < 2 ? 1 - channel : channel)];
  }
  if (channel == 3) return picture.Row(y, 1)[x];
  if (order == CbYCrA) return picture.Row(y)[channel == 1 ? 2 * x + 1 : x / 2 * 4 + channel];
  if (order == YCbYCr) return picture.Row(y)[channel == 1 ? 2 * x : x / 2 * 4 + channel + 1];
  if (channel == 1) return picture.Row(y)[x];
  if (order == PlanarBlocked) return picture.Row(y, 1)[x / 16 * 16 + x % 16 / 2 + 4 * channel];
  return picture.Row(ChromaRowOf(picture, y), 1 + channel / 2)[x / (sampling == Sampling411 ? 4 : 2)];
}

/// Alpha is 255 where there is none.
inline Color ColorAt(const Picture& picture, uint32_t x, uint32_t y = 0) {
  return {SampleAt(picture, x, y, 0), SampleAt(picture, x, y, 1), SampleAt(picture, x, y, 2),
          HasAlpha(picture) ? SampleAt(picture, x, y, 3) : 255};
}

inline void SetColorAt(Picture& picture, uint32_t x, uint32_t y, Color color) {
  for (uint32_t channel = 0; channel < picture.image().GetNumberOfChannels(); ++channel) {
    SampleAt(picture, x, y, channel) = static_cast<uint8_t>(color[channel]);
  }
}

/// Repeats the colours along every row. A group's chroma is that of its first pixel.
inline Picture PictureOfColors(PixelFormatCode code, uint32_t width, uint32_t height, std::vector<Color> colors) {
  Picture picture = PictureOf(code, width, height);
  for (uint32_t y = 0; y < height; ++y) {
    for (uint32_t x = width; x-- > 0;) SetColorAt(picture, x, y, colors[x % colors.size()]);
  }
  return picture;
}

/// A new picture of the source's size; the conversion must succeed.
inline Picture Converted(const Picture& source, PixelFormatCode code,
                         ProcessingStyleEnum style = ProcessingStyleEnum::ScalarFloat,
                         ColorSpaceConverter converter = {}) {
  Picture target = PictureOf(code, source.image().GetWidth(), source.image().GetHeight(), kTight, 7);
  EXPECT_EQ(converter.Do(source.view(), target.view(), style), kOk);
  return target;
}

inline const char* StyleName(ProcessingStyleEnum style) {
  switch (style) {
    case ProcessingStyleEnum::ScalarFloat: return "ScalarFloat";
    case ProcessingStyleEnum::IntegerSimd: return "IntegerSimd";
    case ProcessingStyleEnum::Best: return "Best";
    case ProcessingStyleEnum::Generic: return "Generic";
    default: return "another style";
  }
}

/// The picture lines of a view from `top` on: all of them in a frame, else those of the parity of EvenLines or
/// OddLines.
inline std::vector<uint32_t> LinesOf(WhichFieldEnum field, int32_t top, uint32_t count) {
  std::vector<uint32_t> lines;
  for (auto y = static_cast<uint32_t>(top); lines.size() < count; ++y) {
    if (field == WhichFieldEnum::Frame || (y % 2 == 1) == (field == WhichFieldEnum::OddLines)) lines.push_back(y);
  }
  return lines;
}

inline std::string PairName(PixelFormatCode from, PixelFormatCode to) {
  return std::to_string(static_cast<uint32_t>(from)) + " to " + std::to_string(static_cast<uint32_t>(to));
}

}  // namespace Ixo2::test
