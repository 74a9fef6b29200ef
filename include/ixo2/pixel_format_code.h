#pragma once

#include <cstdint>

namespace Ixo2 {

/// One memory layout with its standard, levels and shaping; docs/formats.md gives the bytes of each. YCbCr codes have
/// video levels (YCbCrA takes any, and converts as if they were video levels) and are BT.601 unless their name ends in
/// 709. Codes without such a twin (the planar ones, Yuv444, YCbCr24, ShapedYuv4444 and ShapedYCbCrA) count as BT.601
/// whatever the image says.
enum class PixelFormatCode : uint32_t {
  Bgra = 0,
  Yuv4444 = 1,  ///< Cb, Y, Cr, A.
  Uyvy = 2,
  ClampedBgra = 3,        ///< Full-range black and white, but clamp levels inside the range.
  ClampedStudioBgra = 4,  ///< Black, white and clamp levels all inside the range.
  StudioBgra = 5,         ///< Black and white inside the range (taken as 16 and 235), clamp levels at its ends.
  Yuv420P = 6,
  Yuv422P = 7,
  Yuv420PI = 8,  ///< Interlaced: each field has chroma rows of its own.
  Yuv411P = 9,
  Rgb24 = 10,
  Yuy2 = 11,
  Yuv422PB = 12,  ///< Blocked chroma.
  YCbCrA = 13,
  ShapedBgra = 14,
  ShapedYuv4444 = 15,
  ShapedYuv4224 = 16,
  Yuv4224 = 17,  ///< UYVY and an alpha plane.
  MonoUyvy = 18,
  MonoYuv4224 = 19,
  OpaqueShapedBgra = 20,  ///< No image gets this code; it serves requests on raw memory.
  Yuv444 = 21,            ///< Cb, Y, Cr.
  ShapedMonoYuv4224 = 22,
  ShapedYCbCrA = 23,
  YCbCr24 = 24,
  Key = 25,
  Uyvy709 = 26,
  Yuv4224_709 = 27,
  ShapedYuv4224_709 = 28,
  MonoUyvy709 = 29,
  MonoYuv4224_709 = 30,
  Yuv4444_709 = 31,
  ShapedMonoYuv4224_709 = 32,
  Yuv422x10_709 = 40,  ///< UYVY of 10 bits.
  Yuv4224x10_709 = 41,
  Yuv422x10 = 42,
  Yuy2_709 = 43,
  YCbCrA709 = 44,
  Unknown = 100,
};

/// An extra step in the conversion of ClampedBgra and ClampedStudioBgra to Yuv4444. It scales and subtracts plain code
/// values: chroma is not taken around 128.
enum class PlusFunction : uint32_t {
  None = 0,
  InvertAlpha = 1,
  MultiplyByAlpha = 2,          ///< Cb, Y and Cr times A / 255.
  MultiplyByInvertedAlpha = 3,  ///< Inverts alpha first.
  SubtractBlack = 4,            ///< Cb, Y and Cr less (128, 16, 128) times (255 - A) / 255.
  SubtractWhite = 5,            ///< The same with (128, 235, 128).
  OpaqueAlpha = 6,
};

}  // namespace Ixo2
