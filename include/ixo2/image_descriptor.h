#pragma once

#include <cstdint>

#include "ixo2/aligned_memory_buffer.h"
#include "ixo2/enums.h"
#include "ixo2/export.h"

namespace Ixo2 {

/// One channel of an image: where its samples live and what they mean. Copies share the buffer.
struct IXO2_API ChannelDescriptor {
  void SetColor(float newVersion, const AlignedMemoryBufferRCPtr& newBuffer, uint32_t newWidth, uint32_t newHeight,
                ScanStyleEnum scan, FieldPackingEnum fields, uint32_t bits, ChannelSamplingEnum sampling,
                GammaCorrectionEnum gamma, float black, float white, float clampLow, float clampHigh);
  /// Describes a fully sampled, full-range alpha channel.
  void SetAlpha(float newVersion, const AlignedMemoryBufferRCPtr& newBuffer, uint32_t newWidth, uint32_t newHeight,
                ScanStyleEnum scan, FieldPackingEnum fields, uint32_t bits);
  /// The same, keeping the buffer. This is the form to prepare for Image::AddChannel.
  void SetAlpha(float newVersion, uint32_t newWidth, uint32_t newHeight, ScanStyleEnum scan, FieldPackingEnum fields,
                uint32_t bits);

  float version = -1.0f;
  AlignedMemoryBufferRCPtr buffer;  ///< The channels of a packed image share one.
  uint32_t width = 0;               ///< Samples per line.
  uint32_t height = 0;
  uint32_t isAlpha = 0;  ///< 1 for an alpha or key channel.
  uint32_t bitsPerSample = 0;
  ChannelSamplingEnum channelSampling = ChannelSamplingEnum::Full;
  GammaCorrectionEnum gammaCorrection = GammaCorrectionEnum::Linear;
  ScanStyleEnum scanStyle = ScanStyleEnum::Progressive;
  FieldPackingEnum fieldPacking = FieldPackingEnum::Interleaved;
  AlphaDescriptionEnum alphaDescription = AlphaDescriptionEnum::Varying;
  /// Levels are fractions of full scale: 16.0f / 255 is code 16 of 8 bits.
  float blackLevel = 0.0f;
  float whiteLevel = 0.0f;
  float clampLowLevel = 0.0f;
  float clampHighLevel = 0.0f;
};

/// What a picture is. A host fills in everything but the channels, which the Image constructors build.
/// No constructor takes `colorSpaceDetail` or `color`: assign them.
struct IXO2_API ImageDescriptor {
  static constexpr uint32_t kMaxChannels = 16;

  ImageDescriptor();
  ImageDescriptor(uint32_t pixels, uint32_t lines, ColorSpaceEnum space, AggregateChannelSamplingEnum sampling,
                  ComponentOrderEnum order, PixelPackingEnum packing, ScanStyleEnum scan, FieldPackingEnum fields,
                  OriginEnum firstLine, float aspect, ShapedEnum shaping);
  ImageDescriptor(uint32_t pixels, uint32_t lines, ColorSpaceEnum space, AggregateChannelSamplingEnum sampling,
                  ComponentOrderEnum order, PixelPackingEnum packing, ScanStyleEnum scan, FieldPackingEnum fields,
                  OriginEnum firstLine, AggregateBitsPerChannelEnum bits, float aspect, ShapedEnum shaping);
  /// Packed, straight 4:4:4:4: Cb, Y, Cr, A for YCbCr, else B, G, R, A.
  ImageDescriptor(uint32_t pixels, uint32_t lines, ColorSpaceEnum space, ScanStyleEnum scan, FieldPackingEnum fields,
                  OriginEnum firstLine, float aspect);
  ImageDescriptor(uint32_t pixels, uint32_t lines, ColorSpaceEnum space, ScanStyleEnum scan, FieldPackingEnum fields,
                  OriginEnum firstLine, AggregateBitsPerChannelEnum bits, float aspect);

  float version = 0.0f;
  uint32_t width = 0;
  uint32_t height = 0;
  float aspectRatio = 1.0f;  ///< Of one pixel.
  ColorSpaceEnum colorSpace = ColorSpaceEnum::Rgb;
  ColorSpaceDetailEnum colorSpaceDetail = ColorSpaceDetailEnum::Bt601;
  AggregateChannelSamplingEnum channelSampling = AggregateChannelSamplingEnum::Sampling4444;
  ComponentOrderEnum componentOrder = ComponentOrderEnum::Bgra;
  PixelPackingEnum pixelPacking = PixelPackingEnum::Packed;
  ShapedEnum pixelShaping = ShapedEnum::Straight;
  ScanStyleEnum scanStyle = ScanStyleEnum::Progressive;
  FieldPackingEnum fieldPacking = FieldPackingEnum::Progressive;
  OriginEnum origin = OriginEnum::TopDown;
  ColorEnum color = ColorEnum::Color;
  MemoryTypeEnum memoryType = MemoryTypeEnum::System;
  AggregateBitsPerChannelEnum bitsPerChannel = AggregateBitsPerChannelEnum::Bits8;
  ChannelDescriptor channels[kMaxChannels];
  uint32_t numberOfChannels = 0;
};

}  // namespace Ixo2
