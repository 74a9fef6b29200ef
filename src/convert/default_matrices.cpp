/*
 * Chooses the conversion that a pair of pixel formats gets when the caller names none. A table
 * maps sets of source and target formats to a mode; DefaultModeOf looks the pair up, and the other
 * two functions turn the mode into a matrix and offsets.
 */
#include "convert/color_matrix.h"
#include "convert/pixel_format.h"

namespace Ixo2::convert {
namespace {

using enum PixelFormatCode;
using enum ConversionMode;

// One row covers every combination of a source from the first set with a target from the second.
struct DefaultMode {
  FormatPairs pairs;
  ConversionMode mode;
};

// Shared by the full-range and studio-range BGRA rows, so a format added here gains a default from
// both.
constexpr FormatSet kBt709Targets{Uyvy709,         Yuv4224_709, ShapedYuv4224_709,     MonoUyvy709,
                                  MonoYuv4224_709, Yuv4444_709, ShapedMonoYuv4224_709, YCbCrA709};

// No pair occurs in two rows, so their order does not matter; a new row should keep it that way.
// Directions are listed separately and need not mirror each other: Bgra to Yuv422P is here, but
// Yuv422P to Bgra is not. The source's range matters as well: Bgra to Uyvy uses FullRgbToBt601,
// StudioBgra to Uyvy StudioRgbToBt601.
constexpr DefaultMode kDefaultModes[] = {
    {{{Bgra},
      {Yuv4444, Uyvy, Yuv420P, Yuv422P, Yuv420PI, Yuv411P, Yuy2, Yuv422PB, YCbCrA, ShapedYuv4224, Yuv4224,
       ShapedYCbCrA}},
     FullRgbToBt601},
    {{{ClampedBgra}, {Yuv4444}}, FullRgbToBt601},
    {{{Rgb24}, {Uyvy, Yuv420P, Yuv422P, Yuy2}}, FullRgbToBt601},
    {{{ShapedBgra}, {Uyvy, ShapedYuv4224, Yuv4224, ShapedYCbCrA}}, FullRgbToBt601},

    {{{Bgra}, kBt709Targets}, FullRgbToBt709},
    {{{Rgb24}, {Uyvy709}}, FullRgbToBt709},
    {{{ShapedBgra}, {Uyvy709, Yuv4224_709}}, FullRgbToBt709},

    {{{ClampedStudioBgra}, {Yuv4444}}, StudioRgbToBt601},
    {{{StudioBgra}, {Yuv4444, Uyvy, Yuv411P, Yuy2, Yuv422PB, ShapedYuv4224, Yuv4224}}, StudioRgbToBt601},
    {{{StudioBgra}, kBt709Targets}, StudioRgbToBt709},

    {{{Yuv4444, Uyvy, Yuv420P, Yuv420PI, Yuv411P, Yuy2, YCbCrA, ShapedYuv4224, Yuv4224}, {Bgra}}, Bt601ToFullRgb},
    {{{Yuv4444}, {ClampedBgra}}, Bt601ToFullRgb},
    {{{Uyvy, Yuy2, Yuv4224}, {Rgb24}}, Bt601ToFullRgb},
    {{{Uyvy, ShapedYuv4224, Yuv4224}, {ShapedBgra}}, Bt601ToFullRgb},

    {{{Yuv4444, Uyvy}, {ClampedStudioBgra}}, Bt601ToStudioRgb},
    {{{Yuv4444, Uyvy, Yuv420P, Yuv420PI, Yuv411P, Yuy2, Yuv422PB, ShapedYuv4224, Yuv4224}, {StudioBgra}},
     Bt601ToStudioRgb},

    {{{Uyvy709, Yuv4224_709, ShapedYuv4224_709, MonoUyvy709, MonoYuv4224_709, Yuv4444_709, Yuy2_709, YCbCrA709},
      {Bgra}},
     Bt709ToFullRgb},
    {{{Uyvy709, Yuv4224_709}, {Rgb24}}, Bt709ToFullRgb},
    {{{Uyvy709}, {ShapedBgra}}, Bt709ToFullRgb},
    {{{Uyvy709, Yuv4224_709, ShapedYuv4224_709, Yuv4444_709, YCbCrA709}, {StudioBgra}}, Bt709ToStudioRgb},

    {{{Yuv4444, Uyvy, YCbCrA}, {Yuv4224_709}}, Bt601ToBt709},
    {{{Uyvy}, {Uyvy709}}, Bt601ToBt709},
    {{{Uyvy709}, {Yuv4444, Uyvy, YCbCrA}}, Bt709ToBt601},
    {{{YCbCrA709}, {Yuv4224}}, Bt709ToBt601},
};

}  // namespace

ConversionMode DefaultModeOf(PixelFormatCode from, PixelFormatCode to) {
  const DefaultMode* row = FindPair(kDefaultModes, from, to);
  return row ? row->mode : Identity;
}

// A pair that is not in the table gets the identity matrix with no pre-offsets, but its
// post-offsets are still 0.5 for rounding.
ColorTransform GetDefaultConversionMatrix(PixelFormatCode from, PixelFormatCode to) {
  return GetConversionMatrixForMode(DefaultModeOf(from, to));
}

void GetDefaultConversionMatrixVec(ColorMatrix& matrix, ColorOffsets& offsets, PixelFormatCode from,
                                   PixelFormatCode to) {
  const ColorTransform transform = GetDefaultConversionMatrix(from, to);
  matrix = transform.matrix;
  offsets = transform.offsets;
}

}  // namespace Ixo2::convert
