/*
 * Translates the description of an Image into the bitmap header, or refuses it. BuildOverlayHeader
 * clears the record, then has the pixel format described, and the field order only if the format
 * was accepted. The helpers write into the record as they test, so its content counts only when
 * the status is kOk.
 */
#include "overlay/bitmap_header.h"

#include <bit>

#include "image/view_checks.h"

namespace Ixo2 {
namespace {

using Sampling = AggregateChannelSamplingEnum;

bool DescribeRgb(tagBITMAPINFOHEADEREX& header, const Image& image) {
  const Sampling sampling = image.GetChannelSampling();
  header.biSize = kYuvHeaderSize;
  header.biWidth = static_cast<int32_t>(image.GetWidth());
  header.biHeight = static_cast<int32_t>(image.GetHeight());
  header.biCompression = BI_RGB;
  header.biPlanes = kPlanesPacked;
  header.biBitCount = sampling == Sampling::Sampling4444 ? 32 : 24;
  return sampling == Sampling::Sampling4444 || sampling == Sampling::Sampling444;
}

bool DescribeYuv(tagBITMAPINFOHEADEREX& header, Image& image) {
  // This replaces the whole record, so the alpha flag and the alignment have to be written after
  // it.
  header = Packed422Header(static_cast<int32_t>(image.GetWidth()), static_cast<int32_t>(image.GetHeight()));
  if (image.GetChannelSampling() == Sampling::Sampling422) return image.GetNumberOfChannels() == 3;

  header.biPlanes = kPlanesPackedWithAlpha;
  header.biBitCount = 24;
  return image.GetChannelSampling() == Sampling::Sampling4224 && image.GetNumberOfChannels() == 4 &&
         !HasDeepAlphaPlane(ImageView(&image));
}

bool DescribePixels(tagBITMAPINFOHEADEREX& header, Image& image) {
  const ColorSpaceEnum space = image.GetColorSpace();
  const bool described = (space == ColorSpaceEnum::Rgb && DescribeRgb(header, image)) ||
                         (space == ColorSpaceEnum::YCbCr && DescribeYuv(header, image));
  if (!described) return false;

  // The bit count alone tells whether there is alpha, but 24 means opposite things: RGB without
  // alpha, or 16 bits of 4:2:2 plus 8 of alpha.
  const bool hasAlpha = header.biBitCount == (space == ColorSpaceEnum::Rgb ? 32 : 24);
  if (hasAlpha && image.GetPixelShaping() == ShapedEnum::Shaped) header.dwAlphaFlag = kAlphaFlagPremultiplied;
  header.dwAlignment = image.GetLineAlignment(0);
  // YCbCr is always tested for 2 bytes, even at 24 bits, because its alpha lies in a plane of its
  // own.
  return IsPacked8Bit(ImageView(&image), space == ColorSpaceEnum::Rgb ? header.biBitCount / 8u : 2u);
}

bool DescribeFields(tagBITMAPINFOHEADEREX& header, const Image& image) {
  if (image.GetFieldPacking() == FieldPackingEnum::Progressive) {
    header.dwInterlacedFlag = kInterlacedFlagProgressive;
    return true;
  }
  // Other scan styles leave the flag at 0, which is kFormatFlagEvenFirst. Likewise
  // dwInterlacedFlag stays 0 for interlaced.
  if (image.GetScanStyle() == ScanStyleEnum::InterlacedOddFirst) header.dwFormatFlag = kFormatFlagOddFirst;
  return image.GetFieldPacking() == FieldPackingEnum::Interleaved && image.GetScanStyle() != ScanStyleEnum::Progressive;
}

}  // namespace

tagBITMAPINFOHEADEREX Packed422Header(int32_t width, int32_t height) {
  tagBITMAPINFOHEADEREX header;
  header.biSize = kYuvHeaderSize;
  header.biWidth = width;
  header.biHeight = height;
  header.biPlanes = kPlanesPacked;
  header.biBitCount = 16;
  header.biCompression = BI_YUV;
  header.dwYUVColorSpace = kYuvColorSpaceYCbCr;
  header.dwYUVBitsPerSample = 8;
  header.dwYUVHSubSampling = kSubSamplingPacked422;
  return header;
}

Status BuildOverlayHeader(tagBITMAPINFOHEADEREX* header, Image* image) {
  *header = {};
  return DescribePixels(*header, *image) && DescribeFields(*header, *image) ? kOk : kErrorFormatNotSupported;
}

uint32_t MeasureAlignment(const void* line, ptrdiff_t pitch) {
  constexpr uintptr_t kLargest = 1024;
  // The lowest set bit of the combined value is the largest power of two that divides all of them:
  // address 0x1010 with pitch 64 gives 16. Including kLargest caps the result and keeps the value
  // from being 0. A negative pitch has the same trailing zeros as a positive one.
  return 1u << std::countr_zero(reinterpret_cast<uintptr_t>(line) | static_cast<uintptr_t>(pitch) | kLargest);
}

}  // namespace Ixo2
