/*
 * Turns the converter's format rules into image descriptions, so that tests can loop over the
 * codes and build an image for each. A descriptor is made from the rule first; once an image
 * exists, `SetLevelsOf` adds its black, white and clamp levels. Both steps dereference the rule
 * unchecked, so the code must have one, as those from `AllImageCodes` do.
 */
#pragma once

#include <cstdint>
#include <vector>

#include "convert/pixel_format.h"
#include "support/formats.h"

// Images by their format code, for tests and benchmarks.
namespace Ixo2::test {

/// The codes that an image can have.
inline std::vector<PixelFormatCode> AllImageCodes() {
  std::vector<PixelFormatCode> codes;
  for (uint32_t value = 0; value < static_cast<uint32_t>(PixelFormatCode::Unknown); ++value) {
    if (convert::RuleOf(static_cast<PixelFormatCode>(value))) codes.push_back(static_cast<PixelFormatCode>(value));
  }
  return codes;
}

/// The RGB codes with other than full-range levels also need `SetLevelsOf`.
inline ImageDescriptor DescriptorOf(PixelFormatCode code, uint32_t width, uint32_t height) {
  using Rule = convert::FormatRule;
  const Rule& rule = *convert::RuleOf(code);
  const Format format{"", rule.layout.space, rule.layout.sampling.value_or(formats::Key.sampling),
                      rule.layout.order.value_or(formats::Key.order),
                      rule.layout.packing.value_or(formats::Key.packing)};
  // One chroma sample serves four pixels of a row here, so a width of 6 becomes (6 + 3) / 4 * 4 =
  // 8.
  ImageDescriptor descriptor = format(code == PixelFormatCode::Yuv411P ? (width + 3) / 4 * 4 : width, height);
  descriptor.bitsPerChannel = rule.layout.bits;
  descriptor.colorSpaceDetail = rule.standard.value_or(ColorSpaceDetailEnum::Bt601);
  // Relies on the enum's order: a value from `Shaped` upwards yields a shaped descriptor.
  if (rule.shaping >= Rule::Shaping::Shaped) descriptor = Shaped(descriptor);
  if (rule.content == Rule::Content::Monochrome) descriptor.color = ColorEnum::Monochrome;
  if (rule.scan == Rule::Scan::Interlaced) descriptor = Interlaced(descriptor);
  return descriptor;
}

inline void SetLevelsOf(PixelFormatCode code, Image& image) {
  using Rule = convert::FormatRule;
  const Rule& rule = *convert::RuleOf(code);
  for (uint32_t channel = 0; channel < 3; ++channel) {
    if (rule.levels == Rule::Levels::Studio || rule.levels == Rule::Levels::StudioClamped) {
      image.SetBlackAndWhiteLevel(16.0f / 255, 235.0f / 255, channel);
    }
    if (rule.levels == Rule::Levels::FullClamped || rule.levels == Rule::Levels::StudioClamped) {
      image.SetClampLowAndHighLevel(16.0f / 255, 235.0f / 255, channel);
    }
  }
}

}  // namespace Ixo2::test
