#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "ixo2/cpu_capabilities.h"
#include "ixo2/enums.h"
#include "ixo2/export.h"
#include "ixo2/image_view.h"
#include "ixo2/pixel_format_code.h"
#include "ixo2/status.h"

namespace Ixo2 {

class WorkerPool;
namespace convert {
struct Request;
}

/// Converts pixels between layouts, standards and shapings. docs/formats.md lists the layouts, and the pairs of
/// PixelFormatCode that each style converts. An object serves one caller at a time.
///
///     ScalarFloat  most pairs, in double precision
///     ScalarFixed  Bgra to Yuv4444 by built-in coefficients, and some copies; pitches must be multiples of 4
///     IntegerSimd  most pairs, in MMX or SSE2; on views, Reference and any style not named here run this one
///     FloatSimd    Bgra to Yuv4444 in SSE; pitches must be multiples of 4
///     Best         IntegerSimd, else ScalarFloat, else Generic
///     Generic      any pair without Yuv420PI, Yuy2_709, Key or 10 bits, through full-range RGB
///
/// Worth knowing:
/// - ShapedYuv4444, ShapedYCbCrA, Yuv444, YCbCr24 and the planar layouts count as BT.601, whatever the image says.
/// - Chroma is repeated, never interpolated. A chroma sample that several pixels share is made from those of them that
///   the conversion covers: from RGB, Yuv444 and packed 4:2:2 their mean, and from other 4:4:4 YCbCr and in the Generic
///   style the chroma of the first. A member that is missing (past the right edge or the last line, above the first
///   line, on a line of the other field, or beyond the size that the two views have in common) repeats the group's last
///   column, or the group's line that is there. So a sample of one pixel is that pixel's chroma, and in 4:2:2 and 4:2:0
///   a sample of two is their mean, rounded as that of a whole group.
/// - An odd last pixel of packed 4:2:2 gets Cb, Y and Cr; the other luma of its pair stays.
/// - Each line of a 4:2:0 view takes the chroma row that its picture's layout gives it, from any top line and in either
///   field, as docs/formats.md says. Only the chroma rows that serve converted lines are written.
/// - From a planar layout, BGRA gets alpha 0 and not the alpha value, but in the Generic style. The last of the eight
///   offsets can raise it.
/// - Generic ignores the matrix, the offsets, the plus function and the alpha value (alpha is 255); ScalarFixed the
///   matrix and offsets.
/// - FloatSimd rounds on top of the half step in the offsets, but for the last (width mod 8) pixels of a row: white
///   gives Y 236, and an odd alpha rises by 1. That half step also makes the plus functions that invert alpha give
///   254 - A in ScalarFloat.
/// - From Uyvy and Uyvy709, ShapedBgra gets the alpha value without being premultiplied.
/// - IntegerSimd writes alpha 255, whatever the alpha value, from Uyvy to YCbCrA and Yuv4224_709 and from Uyvy709 to
///   Yuv4444 and YCbCrA709. It alone premultiplies 4:2:2:4 into a UYVY image that is marked Shaped.
/// - From shaped 4:2:2:4 to YCbCrA, and in the Generic style, each pixel divides the shared chroma by its own alpha.
/// - ShapedBgra goes to UYVY and Rgb24, and ShapedYuv4224 to Uyvy, as it is stored; ClampedBgra, though of full range,
///   is limited to 16..235 before the matrix. Neither holds in the Generic style.
///
/// And in IntegerSimd:
/// - Many pairs finish the last columns of a row (up to 15, by pair and processor, but for the two of the next point)
///   as ScalarFloat would, which can show as one code. From RGB to UYVY, and from BGRA to Yuy2, a pair in those columns
///   takes its first pixel's chroma. Other pairs convert the whole row in vector columns, where they have any: from RGB
///   to planar layouts, from Yuv420PI, from Bgra to YCbCrA, YCbCrA709 and Yuv4444_709 and from these three to Bgra, and
///   between the standards from or to 4:4:4:4.
/// - From ShapedYuv4224 to Yuv4224, and from ShapedYuv4224_709 to Yuv4224_709, the vector columns come in blocks of 32
///   pixels with SSE2 and of 16 with SSE, so up to 31 last columns remain. These round the division by alpha to the
///   nearest code, where ScalarFloat rounds down, so they, like the vector columns, can differ from it by one code.
/// - These pairs have no vector columns, and convert as in ScalarFloat, with plain MMX or the MMX-only setting: from
///   Yuv411P, from RGB to Yuv422P, and from straight BGRA and straight 4:2:2:4 to shaped 4:2:2:4. So have, without SSE
///   or with that setting, those from ShapedBgra to straight 4:2:2:4 and from shaped 4:2:2:4 to straight BGRA, and,
///   where SSE2 is missing too, that from shaped to straight 4:2:2:4.
/// - From RGB to 4:2:2:4 and to planar layouts but Yuv422PB, and without SSE2 from BGRA to UYVY and between the UYVY
///   standards, the vector columns keep to 1..254. Into 4:2:0 and 4:1:1 they round down, and luma is never below 16.
/// - Under alpha 0, shaped samples that are not black give no fixed result.
/// - A monochrome target gets chroma 128, also from a source of its own code.
/// - The vector columns heed only a part of the caller's offsets. From planar layouts they ignore the first four; into
///   4:2:0 all; into 4:1:1 the last four; from RGB to subsampled layouts their fractions, and chroma ignores the first
///   four (but into UYVY from BGRA with SSE2). Between the standards the first four are undone in place of adding the
///   last four, and UYVY to UYVY or 4:2:2:4 takes the luma column to be 0, 1, 0. To Bgra from YCbCrA, YCbCrA709 and
///   Yuv4444_709 only the first three are heeded, rounded to whole numbers, and the other way none. From UYVY, YUY2
///   and 4:2:2:4 (straight or shaped) to Bgra, StudioBgra and ShapedBgra, the two offsets of alpha, the fourth and the
///   last, are ignored.
/// - From those three codes to Bgra, and between the standards from or to 4:4:4:4, luma below minus the second offset
///   (16 by default) counts as that unless there is SSE2 and both pitches have room for the width rounded up to four
///   pixels. An image of one line has none.
/// - The last columns that are finished as in ScalarFloat heed all the offsets, so only they apply those that the
///   vector columns ignore (such as the offsets of alpha from UYVY, YUY2 and 4:2:2:4 to BGRA). The pairs that convert
///   the whole row in vector columns ignore them in every column, where ScalarFloat applies them. From Bgra to YCbCrA
///   and to Yuv4444_709 that is all eight; from Yuv4444_709 to Bgra all but the first three, which count rounded to
///   whole numbers; from RGB into 4:2:0 all; into 4:1:1 the last four, the first four in chroma and the fractions of
///   the rest; into Yuv422P and Yuv422PB the first four in chroma and the fractions of the rest; and from Yuv420PI
///   the first four.
/// - Keep the last row and column of a matrix at 0, 0, 0, 1. The vector columns of some pairs apply them, and the last
///   columns that are finished as in ScalarFloat never do.
class IXO2_API ColorSpaceConverter {
 public:
  ColorSpaceConverter();
  ColorSpaceConverter(const ColorSpaceConverter& other);
  ColorSpaceConverter& operator=(const ColorSpaceConverter& other);

  /// Keeps MMX kernels from using the later extensions. Pairs that have an SSE2 kernel still use it.
  void SetMMXonlyStyle(bool mmxOnly);
  /// The alpha that a source without one gets; 255 at first.
  void SetAlphaChannel(uint8_t alpha);
  /// A value of PlusFunction. Only conversions from ClampedBgra and ClampedStudioBgra to Yuv4444 read it. The
  /// functions that scale or reduce the colour do so to Cb and Cr as they stand, not to their distance from 128.
  void SetPlusFunction(uint32_t function);

  /// The 16 entries of the matrix and the 8 offsets, as the last request gave them or took them by default; at first
  /// the identity and zeros. FloatSimd, Generic and the copies of IntegerSimd store no default.
  void GetMatrixCoef(double* matrix) const;
  void GetOffset(double* offsets) const;

  /// Converts the part that both views have, from their top left corners. Packed layouts whose pixels have one size
  /// convert in place.
  ///
  /// out = matrix * (in + offsets[0..3]) + offsets[4..7] on code values, with the channels in the order B, G, R, A or
  /// Cb, Y, Cr, A and one row of the matrix for each output. The last row and column count as 0, 0, 0, 1, but in
  /// IntegerSimd. Results are truncated, so add 0.5 to round. Either array may be null for the pair's default; neither
  /// is changed, and pairs that only move samples apply neither.
  ///
  /// kMissingMemory: no image, or a channel without memory.
  /// kUnsupportedPacking: a pitch that ScalarFixed or FloatSimd cannot take.
  /// kUnsupportedFormat: a pair that the style lacks; over four channels; 10 bits at a width that is no multiple of 8;
  ///   blocked chroma at a left edge that is no multiple of 16;
  ///   in IntegerSimd from one code to another, a matrix entry outside -4 <= m < 4 or an offset too large for 16-bit
  ///   fixed point.
  /// kUnsupportedVariant: an unknown plus function, or FloatSimd without SSE.
  /// kExceptionCaught: the call failed inside. In Best, a failure inside ScalarFloat or Generic, which run once
  ///   IntegerSimd has answered kUnsupportedFormat, gives kUnsupportedFormat.
  Status Do(ImageView& source, ImageView& target, ProcessingStyleEnum style, double* matrix = nullptr,
            double* offsets = nullptr);

  /// The same on raw memory. The codes are values of PixelFormatCode, and the style is one of ScalarFloat to FloatSimd.
  /// Rows of packed 4:2:2 hold whole pairs. A planar side is one buffer, laid out as docs/formats.md says.
  ///
  /// kNegativeWidth: bit 31 of the width is set.
  /// kUnsupportedPacking: also a planar pitch below the width.
  /// kUnsupportedFormat: also a pair that needs an alpha plane, or a planar pair that has no one-buffer form.
  /// kUnknownStyle: any other style.
  Status Do(uint32_t* source, uint32_t* target, uint32_t width, uint32_t height, int32_t sourcePitch,
            int32_t targetPitch, uint32_t sourceCode, uint32_t targetCode, uint32_t style, double* matrix = nullptr,
            double* offsets = nullptr);

  /// Premultiplies a straight image in place: 8-bit BGRA, YCbCr 4:4:4:4 (whose luma below 16 counts as 16), or UYVY
  /// with an alpha plane (whose chroma goes with the first pixel of its pair). Only the view's pixels change, but the
  /// whole image is marked Shaped. None changes if alpha is described as Opaque, or as Transparent in a Black image.
  /// ScalarFloat and ScalarFixed take the scalar kernels, any other style the best; they may differ by one code.
  ///
  /// kMissingMemory: no image, or a plane without memory. kUnsupportedFormat: another layout or shaping.
  /// kExceptionCaught: the call failed inside. The image keeps its mark after any of them.
  Status Shape(ImageView& view, ProcessingStyleEnum style);
  /// The inverse, for a Shaped image; YCbCr 4:4:4:4 has none. No pixel changes if alpha is described as
  /// Opaque or Transparent. Samples beyond what their alpha allows are clamped. Alpha 0 gives black, except that with
  /// SSE2 the best 4:2:2:4 kernel takes it for 1 but in the last (width mod 32) pixels of a row, which shows only where
  /// the samples under it are not black.
  Status Unshape(ImageView& view, ProcessingStyleEnum style);

 private:
  friend class ColorSpaceConverterMT;

  struct Settings {
    uint32_t plusFunction = 0;
    bool mmxOnly = false;
    uint8_t alpha = 255;
  };

  Status Convert(convert::Request& request, ProcessingStyleEnum style, const double* matrix, const double* offsets);

  static const CPUcapabilities CPUinstructionSet;

  Settings settings_;
  double matrix_[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  double offsets_[8] = {};
};

/// ColorSpaceConverter::Shape and Unshape from one view into another, with the best kernels. The target comes first. It
/// must have the source's layout, whatever its shaping, and is the image that gets marked.
IXO2_API Status Shape(ImageView& target, ImageView& source);
IXO2_API Status Unshape(ImageView& target, ImageView& source);

/// A ColorSpaceConverter that gives each of its threads a stripe of the lines, with the same result. Where a side is
/// 4:2:0 (the target, where both are), the stripes are cut only between the groups of lines that share chroma rows, so
/// that no two threads share one: groups of 4 lines from the top of the picture in a view of the frame, and pairs of
/// the field's lines from its top in a view of one field. The threads live as long as the object, each pinned to a
/// processor and at the priority of the thread that built it.
class IXO2_API ColorSpaceConverterMT {
 public:
  /// One worker for each processor.
  ColorSpaceConverterMT();
  /// The count is limited to 1..64. Both constructors throw when a thread cannot start.
  explicit ColorSpaceConverterMT(uint32_t workers);
  ColorSpaceConverterMT(const ColorSpaceConverterMT&) = delete;
  /// Copies the three settings only.
  ColorSpaceConverterMT& operator=(const ColorSpaceConverterMT& other);
  ~ColorSpaceConverterMT();

  void SetMMXonlyStyle(bool mmxOnly);
  void SetAlphaChannel(uint8_t alpha);
  void SetPlusFunction(uint32_t function);
  void GetMatrixCoef(double* matrix) const;
  void GetOffset(double* offsets) const;

  /// Returns when all stripes are done, with the first status that is not kOk.
  Status Do(ImageView& source, ImageView& target, ProcessingStyleEnum style, double* matrix = nullptr,
            double* offsets = nullptr);

 private:
  void CreateNew(uint32_t workers);

  static const CPUcapabilities CPUinstructionSet;

  std::vector<ColorSpaceConverter> converters_;
  std::unique_ptr<WorkerPool> pool_;
};

}  // namespace Ixo2
