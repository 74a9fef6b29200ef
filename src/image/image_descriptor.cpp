/*
 * Fills the plain records that describe a picture and its channels. Shorter forms add defaults and
 * forward to fuller ones, so values are stored in one place per record: SetColor for a channel and
 * the longest constructor for a picture. Nothing is checked or allocated here; the layout is
 * tested when an Image is created from the descriptor.
 */
#include "ixo2/image_descriptor.h"

namespace Ixo2 {

// Resets the alpha fields as well, so a record that described an alpha channel can be reused for
// colour.
void ChannelDescriptor::SetColor(float newVersion, const AlignedMemoryBufferRCPtr& newBuffer, uint32_t newWidth,
                                 uint32_t newHeight, ScanStyleEnum scan, FieldPackingEnum fields, uint32_t bits,
                                 ChannelSamplingEnum sampling, GammaCorrectionEnum gamma, float black, float white,
                                 float clampLow, float clampHigh) {
  version = newVersion;
  // Assigning the counted pointer takes a reference to the new buffer and gives up the one held
  // before.
  buffer = newBuffer;
  width = newWidth;
  height = newHeight;
  isAlpha = 0;
  bitsPerSample = bits;
  channelSampling = sampling;
  gammaCorrection = gamma;
  scanStyle = scan;
  fieldPacking = fields;
  alphaDescription = AlphaDescriptionEnum::None;
  blackLevel = black;
  whiteLevel = white;
  clampLowLevel = clampLow;
  clampHighLevel = clampHigh;
}

void ChannelDescriptor::SetAlpha(float newVersion, const AlignedMemoryBufferRCPtr& newBuffer, uint32_t newWidth,
                                 uint32_t newHeight, ScanStyleEnum scan, FieldPackingEnum fields, uint32_t bits) {
  // Alpha has a sample for every pixel, is linear and uses the full range from 0 to 1 for its
  // levels and clamps.
  SetColor(newVersion, newBuffer, newWidth, newHeight, scan, fields, bits, ChannelSamplingEnum::Full,
           GammaCorrectionEnum::Linear, 0.0f, 1.0f, 0.0f, 1.0f);
  // Has to follow SetColor, which sets isAlpha to 0 and the description to None.
  isAlpha = 1;
  alphaDescription = AlphaDescriptionEnum::Varying;
}

void ChannelDescriptor::SetAlpha(float newVersion, uint32_t newWidth, uint32_t newHeight, ScanStyleEnum scan,
                                 FieldPackingEnum fields, uint32_t bits) {
  // Keeps the current buffer by passing the member itself. SetColor then assigns it to itself,
  // which AlignedMemoryBufferRCPtr allows because it adds a reference before dropping one.
  SetAlpha(newVersion, buffer, newWidth, newHeight, scan, fields, bits);
}

ImageDescriptor::ImageDescriptor() = default;

ImageDescriptor::ImageDescriptor(uint32_t pixels, uint32_t lines, ColorSpaceEnum space,
                                 AggregateChannelSamplingEnum sampling, ComponentOrderEnum order,
                                 PixelPackingEnum packing, ScanStyleEnum scan, FieldPackingEnum fields,
                                 OriginEnum firstLine, float aspect, ShapedEnum shaping)
    : ImageDescriptor(pixels, lines, space, sampling, order, packing, scan, fields, firstLine,
                      AggregateBitsPerChannelEnum::Bits8, aspect, shaping) {}

// The channels and their count are not taken from the caller. ApplyLayout fills them in once the
// planes have buffers.
ImageDescriptor::ImageDescriptor(uint32_t pixels, uint32_t lines, ColorSpaceEnum space,
                                 AggregateChannelSamplingEnum sampling, ComponentOrderEnum order,
                                 PixelPackingEnum packing, ScanStyleEnum scan, FieldPackingEnum fields,
                                 OriginEnum firstLine, AggregateBitsPerChannelEnum bits, float aspect,
                                 ShapedEnum shaping)
    : width(pixels),
      height(lines),
      aspectRatio(aspect),
      colorSpace(space),
      channelSampling(sampling),
      componentOrder(order),
      pixelPacking(packing),
      pixelShaping(shaping),
      scanStyle(scan),
      fieldPacking(fields),
      origin(firstLine),
      bitsPerChannel(bits) {}

// Without a depth argument, 8 bits per channel are assumed.
ImageDescriptor::ImageDescriptor(uint32_t pixels, uint32_t lines, ColorSpaceEnum space, ScanStyleEnum scan,
                                 FieldPackingEnum fields, OriginEnum firstLine, float aspect)
    : ImageDescriptor(pixels, lines, space, scan, fields, firstLine, AggregateBitsPerChannelEnum::Bits8, aspect) {}

// Describes a packed 4:4:4 picture with straight alpha, so only the order depends on the colour
// space: CbYCrA for YCbCr, Bgra for all others. An 8-bit YCbCr picture described this way has the
// colour space and order that GenerateCrCbGradient looks for in its 4:4:4 case.
ImageDescriptor::ImageDescriptor(uint32_t pixels, uint32_t lines, ColorSpaceEnum space, ScanStyleEnum scan,
                                 FieldPackingEnum fields, OriginEnum firstLine, AggregateBitsPerChannelEnum bits,
                                 float aspect)
    : ImageDescriptor(pixels, lines, space, AggregateChannelSamplingEnum::Sampling4444,
                      space == ColorSpaceEnum::YCbCr ? ComponentOrderEnum::CbYCrA : ComponentOrderEnum::Bgra,
                      PixelPackingEnum::Packed, scan, fields, firstLine, bits, aspect, ShapedEnum::Straight) {}

}  // namespace Ixo2
