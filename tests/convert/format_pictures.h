#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "convert/pixel_format.h"
#include "support/picture.h"

namespace Ixo2::test {

/// The codes that an image can have.
inline std::vector<PixelFormatCode> AllImageCodes() {
  std::vector<PixelFormatCode> codes;
  for (uint32_t value = 0; value < static_cast<uint32_t>(PixelFormatCode::Unknown); ++value) {
    if (convert::RuleOf(static_cast<PixelFormatCode>(value))) codes.push_back(static_cast<PixelFormatCode>(value));
  }
  return codes;
}

/// Noise with this code. The image can be larger than asked, since it holds whole chroma groups.
inline Picture PictureOf(PixelFormatCode code, uint32_t width, uint32_t height, Storage storage = {},
                         uint32_t seed = 1) {
  using Rule = convert::FormatRule;
  const Rule& rule = *convert::RuleOf(code);
  const Format format{"", rule.layout.space, rule.layout.sampling.value_or(formats::Key.sampling),
                      rule.layout.order.value_or(formats::Key.order),
                      rule.layout.packing.value_or(formats::Key.packing)};
  ImageDescriptor descriptor = format(code == PixelFormatCode::Yuv411P ? (width + 3) / 4 * 4 : width, height);
  descriptor.bitsPerChannel = rule.layout.bits;
  descriptor.colorSpaceDetail = rule.standard.value_or(ColorSpaceDetailEnum::Bt601);
  if (rule.shaping >= Rule::Shaping::Shaped) descriptor = Shaped(descriptor);
  if (rule.content == Rule::Content::Monochrome) descriptor.color = ColorEnum::Monochrome;
  if (rule.scan == Rule::Scan::Interlaced) descriptor = Interlaced(descriptor);

  Picture picture(descriptor, storage, seed);
  for (uint32_t channel = 0; channel < 3; ++channel) {
    if (rule.levels == Rule::Levels::Studio || rule.levels == Rule::Levels::StudioClamped) {
      picture.image().SetBlackAndWhiteLevel(16.0f / 255, 235.0f / 255, channel);
    }
    if (rule.levels == Rule::Levels::FullClamped || rule.levels == Rule::Levels::StudioClamped) {
      picture.image().SetClampLowAndHighLevel(16.0f / 255, 235.0f / 255, channel);
    }
  }
  return picture;
}

}  // namespace Ixo2::test
