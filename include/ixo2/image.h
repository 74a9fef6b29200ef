#pragma once

#include <cstdint>
#include <memory>

#include "ixo2/aligned_memory_buffer.h"
#include "ixo2/cpu_capabilities.h"
#include "ixo2/enums.h"
#include "ixo2/export.h"
#include "ixo2/image_descriptor.h"
#include "ixo2/status.h"

namespace Ixo2 {

/// A picture in memory: a description, and the planes that it calls for.
///
///     layout                           planes              channels
///     RGB, packed 4:4:4(:4)            one                 B, G, R(, A)
///     key                              one                 A
///     YCbCr, packed 4:4:4(:4)          one                 Cb, Y, Cr(, A) or Y, Cb, Cr(, A), as the order says
///     YCbCr, packed 4:2:2              one                 Cb, Y, Cr (order CbYCrA) or Y, Cb, Cr (order YCbYCr)
///     YCbCr, packed 4:2:2:4            colour, alpha       Cb, Y, Cr, A (order CbYCrA)
///     YCbCr, planar 4:2:2/4:2:0/4:1:1  Y, Cb, Cr           Y, Cb, Cr, always of 8 bits
///     YCbCr, blocked planar 4:2:2      Y, chroma           Y, Cb, Cr; a chroma line is a multiple of 16 bytes
///
/// 4:2:2 rounds the width up to even, 4:2:0 the height too. Any other description gives a valid image without channels.
///
/// An image is invalid, and GetImageDescriptor() null, when a pointer or callback is missing, a form for one plane is
/// given a layout of several, a given pitch is too small for a line, a line does not fit 32 bits, planar 4:2:2 has no
/// planar order, or the width of 4:1:1 is no multiple of 4. An invalid image answers 0 to every query.
///
/// The buffer alignment must be a multiple of the line alignment. Otherwise, or when a callback returns null, the image
/// is valid but has no memory, and operations answer kMissingMemory. So is one with a plane of 4 GB or more. When the
/// library's own allocator fails, std::bad_alloc is thrown. New planes are not cleared.
class IXO2_API Image {
 public:
  static constexpr Status kChannelRefused = -1;
  static constexpr Status kChannelMemoryMissing = -2;
  static constexpr Status kLevelOutOfRange = 1;
  static constexpr Status kNoSuchChannel = 2;

  /// Own planes. The line alignment defaults to 64 (32 without SSE2), so `bufferAlignment` must be a multiple of that.
  Image(const ImageDescriptor& descriptor, uint32_t bufferAlignment);
  Image(const ImageDescriptor& descriptor, uint32_t bufferAlignment, uint32_t lineAlignment);

  /// Lent planes, which must outlive the image. A plane starts at the next multiple of the buffer alignment, and its
  /// pitch is rounded up to the line alignment: pass 1 and 1 to use the memory as it is. The first form is for layouts
  /// of one plane.
  Image(uint8_t* memory, uint32_t pitch, const ImageDescriptor& descriptor, uint32_t bufferAlignment,
        uint32_t lineAlignment);
  Image(uint8_t** planes, uint32_t* pitches, const ImageDescriptor& descriptor, uint32_t bufferAlignment,
        uint32_t lineAlignment);

  /// Planes from the host's callbacks: with computed pitches, with one pitch per plane, or (for layouts of one plane)
  /// with one pitch. The context must not be null.
  Image(void* context, AllocateCallback allocate, FreeCallback free, const ImageDescriptor& descriptor,
        uint32_t bufferAlignment, uint32_t lineAlignment);
  Image(void* context, AllocateCallback allocate, FreeCallback free, uint32_t* pitches,
        const ImageDescriptor& descriptor, uint32_t bufferAlignment, uint32_t lineAlignment);
  Image(void* context, AllocateCallback allocate, FreeCallback free, uint32_t pitch, const ImageDescriptor& descriptor,
        uint32_t bufferAlignment, uint32_t lineAlignment);

  /// A copy has a description of its own, but shares the pixels. After an assignment, Set the image's views anew.
  Image(const Image& other);
  Image& operator=(const Image& other);
  ~Image();

  /// Adds an alpha plane, which turns 4:2:2 into 4:2:2:4, and returns its channel index. The line alignment defaults to
  /// 128 (32 without SSE2); unless `bufferAlignment` is a multiple of it, the channel is added without memory.
  /// kChannelRefused: an invalid image, 16 channels already, no alpha channel, or a plane too small for the image.
  /// kChannelMemoryMissing: null memory, context or callback.
  int32_t AddChannel(const ChannelDescriptor& channel, uint32_t bufferAlignment);
  int32_t AddChannel(const ChannelDescriptor& channel, uint32_t bufferAlignment, uint32_t lineAlignment);
  int32_t AddChannel(uint8_t* memory, uint32_t pitch, const ChannelDescriptor& channel, uint32_t bufferAlignment,
                     uint32_t lineAlignment);
  int32_t AddChannel(void* context, AllocateCallback allocate, FreeCallback free, const ChannelDescriptor& channel,
                     uint32_t bufferAlignment, uint32_t lineAlignment);

  /// Releases the plane of an alpha channel, which turns 4:2:2:4 into 4:2:2; does nothing to any other. Always kOk.
  /// The alpha of a packed 4:4:4:4 image lets go of the plane that it shares, which the colour channels keep. The
  /// channel still counts: operations that ask for every channel, the converter among them, then answer
  /// kMissingMemory, and a later AddChannel takes the next index and not this one.
  Status DeleteChannel(uint32_t channel);

  const ImageDescriptor* GetImageDescriptor() const;
  float GetVersion() const;
  uint32_t GetWidth() const;
  uint32_t GetHeight() const;
  float GetAspectRatio() const;
  ColorSpaceEnum GetColorSpace() const;
  ColorSpaceDetailEnum GetColorSpaceDetail() const;
  AggregateChannelSamplingEnum GetChannelSampling() const;
  AggregateBitsPerChannelEnum GetBitsPerChannel() const;
  ComponentOrderEnum GetComponentOrder() const;
  PixelPackingEnum GetPixelPacking() const;
  ShapedEnum GetPixelShaping() const;
  ScanStyleEnum GetScanStyle() const;
  FieldPackingEnum GetFieldPacking() const;
  OriginEnum GetOrigin() const;
  ColorEnum GetColor() const;
  MemoryTypeEnum GetMemoryType() const;
  uint32_t GetNumberOfChannels() const;
  /// Summed over all channels, whichever plane holds them: 3 for 8-bit 4:2:2:4, 1.5 for 4:2:0.
  float GetBytesPerPixel() const;

  /// These change the description only, never the pixels.
  void SetOrigin(OriginEnum origin);
  void SetPixelShaping(ShapedEnum shaping);
  void SetColor(ColorEnum color);
  void SetMemoryType(MemoryTypeEnum memoryType);

  /// Of the first alpha channel. Without one the getter answers None and the setter kChannelRefused.
  AlphaDescriptionEnum GetAlphaChannelDescription() const;
  Status SetAlphaChannelDescription(AlphaDescriptionEnum description);

  /// Queries of one channel; 0 when there is no such channel. The channels of a packed plane all answer the plane's
  /// start, and the pitch of an image of one line is 0.
  void* GetMemoryPointer(uint32_t channel) const;
  uint32_t GetBufferAlignment(uint32_t channel) const;
  uint32_t GetLineAlignment(uint32_t channel) const;
  uint32_t GetPitch(uint32_t channel) const;
  uint32_t GetBytesPerLine(uint32_t channel) const;  ///< The same as GetPitch.
  uint32_t GetMemorySize(uint32_t channel) const;
  uint32_t GetWidth(uint32_t channel) const;
  uint32_t GetHeight(uint32_t channel) const;
  float GetBytesPerChannel(uint32_t channel) const;

  /// Levels are fractions of full scale, 0 to 1. Returns kOk, kNoSuchChannel or kLevelOutOfRange.
  Status SetBlackAndWhiteLevel(float black, float white, uint32_t channel);
  Status SetClampLowAndHighLevel(float low, float high, uint32_t channel);

  /// These test channel `first`, and those after it that are in use and below `last`.
  bool IsBlackLevelAtZero(uint32_t first, uint32_t last) const;
  bool IsWhiteLevelAtMax(uint32_t first, uint32_t last) const;
  bool IsClampLowLevelAtZero(uint32_t first, uint32_t last) const;
  bool IsClampHighLevelAtMax(uint32_t first, uint32_t last) const;
  /// Whether luma runs from 16 to 235 and chroma from 16 to 240. False unless the component order is one of YCbCr.
  bool AreYCrCbBlackAndWhiteLevelsAtITU601() const;

  static const CPUcapabilities CPUinstructionSet;

 private:
  Status CreateNew(uint8_t** planes, uint32_t* pitches, void* context, AllocateCallback allocate, FreeCallback free,
                   const ImageDescriptor& descriptor, uint32_t bufferAlignment, uint32_t lineAlignment);
  void ClearAll();

  std::unique_ptr<ImageDescriptor> descriptor_;
};

}  // namespace Ixo2
