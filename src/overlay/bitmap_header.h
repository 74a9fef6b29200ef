#pragma once

#include <cstddef>
#include <cstdint>

#include "ixo2/image.h"
#include "ixo2/status.h"

// The image header of the overlay renderer and of the colour-correction engine.
namespace Ixo2 {

/// `biSize`: a plain bitmap information header, one with the extension up to the YCbCr fields, and the whole record.
inline constexpr uint32_t kPlainHeaderSize = 40;
inline constexpr uint32_t kRgbHeaderSize = 144;
inline constexpr uint32_t kYuvHeaderSize = 160;

/// `biPlanes`
inline constexpr uint16_t kPlanesPacked = 1;
inline constexpr uint16_t kPlanesPackedWithAlpha = 2;
inline constexpr uint16_t kPlanesPlanar = 3;
inline constexpr uint16_t kPlanesPlanarWithAlpha = 4;

/// `biCompression`
inline constexpr uint32_t BI_RGB = 0;
inline constexpr uint32_t BI_YUV = 0x56555940;  ///< The bytes "@YUV".

/// `dwTag`
inline constexpr uint32_t kHeaderTag = 0x324F5849;  ///< The bytes "IXO2".

/// `dwImageFlag`
inline constexpr uint32_t kImageFlagStill = 0;
inline constexpr uint32_t kImageFlagBlackIsTransparent = 8;

/// `dwAlphaFlag`
inline constexpr uint32_t kAlphaFlagStraight = 0;  ///< Also for an image without alpha.
inline constexpr uint32_t kAlphaFlagOpaque = 1;
inline constexpr uint32_t kAlphaFlagPremultiplied = 2;

/// `dwFormatFlag`
inline constexpr uint32_t kFormatFlagEvenFirst = 0;  ///< The field on the even lines comes first in time.
inline constexpr uint32_t kFormatFlagTwoFields = 1;
inline constexpr uint32_t kFormatFlagOddEven = 16;
inline constexpr uint32_t kFormatFlagOddFirst = 32;

/// `dwInterlacedFlag`
inline constexpr uint32_t kInterlacedFlagInterlaced = 0;
inline constexpr uint32_t kInterlacedFlagProgressive = 1;

/// `dwYUVColorSpace`
inline constexpr uint32_t kYuvColorSpaceYCbCr = 1;

/// `dwYUVHSubSampling`
inline constexpr uint32_t kSubSamplingPlanar = 0;
inline constexpr uint32_t kSubSamplingPacked444 = 16;   ///< Y, Cb, Cr for each pixel.
inline constexpr uint32_t kSubSamplingPacked422 = 512;  ///< Cb, Y0, Cr, Y1 for each pair.

/// The memory layout of one image. The first 40 bytes are a Windows bitmap information header. A new record is all 0.
struct tagBITMAPINFOHEADEREX {
  uint32_t biSize = 0;  ///< Says which of the later fields count.
  int32_t biWidth = 0;
  int32_t biHeight = 0;  ///< Never negative: the order of the lines is kept beside the header.
  uint16_t biPlanes = 0;
  uint16_t biBitCount = 0;  ///< Bits per pixel over all planes: 24 for 4:2:2 with an alpha plane.
  uint32_t biCompression = 0;
  uint32_t biSizeImage = 0;
  int32_t biXPelsPerMeter = 0;
  int32_t biYPelsPerMeter = 0;
  uint32_t biClrUsed = 0;
  uint32_t biClrImportant = 0;

  uint32_t dwExtDataOffset = 0;
  uint32_t dwTag = 0;
  uint32_t dwImageFlag = 0;
  uint32_t dwAlphaFlag = 0;
  uint32_t dwFormatFlag = 0;
  uint32_t dwReserved1[4] = {};
  uint32_t dwNDQLevel = 0;
  uint32_t dwReserved2 = 0;
  uint32_t dwInterlacedFlag = 0;
  uint32_t dwReserved3[3] = {};
  uint32_t dwPixelX = 0;  ///< The size of a pixel, in 16.16 fixed point.
  uint32_t dwPixelY = 0;
  uint32_t dwAlignment = 0;  ///< Of every line, in bytes; a power of two.
  uint32_t dwReserved4[5] = {};
  uint32_t dwUser1 = 0;  ///< The pitch of the packed plane, or of the luma plane.
  uint32_t dwUser2 = 0;  ///< The pitch of the chroma planes.
  uint32_t dwReserved5 = 0;

  uint32_t dwYUVColorSpace = 0;
  uint32_t dwYUVBitsPerSample = 0;
  uint32_t dwYUVHSubSampling = 0;
  uint32_t dwYUVVSubSampling = 0;
};

static_assert(sizeof(tagBITMAPINFOHEADEREX) == kYuvHeaderSize);
static_assert(offsetof(tagBITMAPINFOHEADEREX, dwExtDataOffset) == kPlainHeaderSize);
static_assert(offsetof(tagBITMAPINFOHEADEREX, dwInterlacedFlag) == 84);
static_assert(offsetof(tagBITMAPINFOHEADEREX, dwAlignment) == 108);
static_assert(offsetof(tagBITMAPINFOHEADEREX, dwYUVColorSpace) == kRgbHeaderSize);

/// The header of packed 8-bit 4:2:2 without alpha. Alignment and pitch are left 0.
tagBITMAPINFOHEADEREX Packed422Header(int32_t width, int32_t height);

/// Describes a valid image. Returns kErrorFormatNotSupported, and a header of no use, unless the image is packed 8-bit
/// RGB or 4:2:2(:4), and is either progressive or has interleaved fields in a known order.
Status BuildOverlayHeader(tagBITMAPINFOHEADEREX* header, Image* image);

/// The value of `dwAlignment` for memory that is given: the largest power of two up to 1024 that divides both the
/// address and the pitch.
uint32_t MeasureAlignment(const void* line, ptrdiff_t pitch);

}  // namespace Ixo2
