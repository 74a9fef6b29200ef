/*
 * Holds the integer conversion path to references: the Generic and ScalarFloat styles, values
 * computed in the tests, and its own results through another entry point. A typical test makes a
 * source with PictureOf or ColorBars, runs it through Converted, which fixes the target's size and
 * checks the status, and compares with SamePixels or SamplesAt. ConvertRaw enters through the
 * overload for plain addresses, and OneBuffer joins a picture's planes for it. ProcessorCap
 * objects limit the instruction level while they live, so one machine can run several kernels.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <utility>

#include "convert/format_pictures.h"
#include "convert/integer_path.h"
#include "convert/simd/formulas.h"
#include "ixo2/color_space_converter.h"
#include "support/processor_cap.h"

namespace Ixo2::test {
namespace {

using enum PixelFormatCode;
using enum ProcessingStyleEnum;

// The target takes the source's size, so a caller names just the layout. A refused conversion is
// recorded without ending the test, and the target is returned with whatever it holds, so a
// comparison after it may fail as well.
Picture Converted(const Picture& source, PixelFormatCode to, ProcessingStyleEnum style = IntegerSimd) {
  Picture target = PictureOf(to, source.image().GetWidth(), source.image().GetHeight());
  EXPECT_EQ(ColorSpaceConverter().Do(source.view(), target.view(), style), kOk);
  return target;
}

/// Opaque bars of 75 percent, four pixels wide, so that no chroma group has two colours.
Picture ColorBars(uint32_t width, uint32_t height) {
  Picture bars = PictureOf(Bgra, width, height);
  Bytes row;
  for (uint32_t x = 0; x < width; ++x) {
    // Bits 0, 1 and 2 of the bar's number switch the first three channels. Pixel 12 is in bar 3,
    // so its bytes are 191, 191, 0, 255. From pixel 32 on the colours repeat.
    const auto level = [&](uint32_t bit) -> uint8_t { return (x / 4 >> bit & 1) != 0 ? 191 : 0; };
    row.insert(row.end(), {level(0), level(1), level(2), 255});
  }
  bars.Fill(row);
  return bars;
}

/// The bars in any layout. The generic path lacks two of them, whose bytes here are those of a twin.
Picture ColorBars(PixelFormatCode code) {
  // 44 pixels are eleven whole bars, so the last chroma group also ends on the edge of a bar.
  const Picture bars = ColorBars(44, 4);
  if (code == Yuv420PI) return Converted(bars, code, ScalarFloat);
  if (code != Yuy2_709) return Converted(bars, code, Generic);
  // Swapping the bytes of each pair turns the order chroma, luma into luma, chroma and keeps the
  // values, so the colours stay those of the twin.
  Bytes bytes = Converted(bars, Uyvy709, Generic).Pixels();
  for (size_t i = 0; i < bytes.size(); i += 2) std::swap(bytes[i], bytes[i + 1]);
  Picture yuy2 = PictureOf(code, 44, 4);
  yuy2.Fill(bytes);
  return yuy2;
}

// The formulas take the pair's default matrix on trust. This holds it to the generic path.
TEST(IntegerPictures, ColorBarsKeepTheirColorsInEveryPair) {
  constexpr convert::FormatSet kGrey{
      Key, MonoUyvy, MonoUyvy709, MonoYuv4224, MonoYuv4224_709, ShapedMonoYuv4224, ShapedMonoYuv4224_709};
  for (const PixelFormatCode from : AllImageCodes()) {
    for (const PixelFormatCode to : AllImageCodes()) {
      // ClampedBgra loses its black on the way.
      if (!FormulaOf(from, to) || kGrey.Has(to) || from == ClampedBgra) continue;
      // Two routes to the same colours: `found` takes the bars to `from` and then through the
      // integer path, `expected` goes straight to `to`. The first route can round twice, hence the
      // tolerance of 2. One row stands for the four equal ones, and the fourth sample is not
      // compared.
      const Picture found = Converted(ColorBars(from), to), expected = ColorBars(to);
      for (uint32_t x = 0; x < 44; ++x) {
        for (size_t i = 0; i < 3; ++i) {
          ASSERT_NEAR(SamplesAt(found, x, 3)[i], SamplesAt(expected, x, 3)[i], 2)
              << static_cast<int>(from) << " to " << static_cast<int>(to) << ", column " << x << ", channel " << i;
        }
      }
    }
  }
}

TEST(IntegerPictures, MatchTheScalarPathOnNoise) {
  const struct {
    PixelFormatCode from, to;
    // The largest difference allowed per byte. It is 0 between RGB and 4:4:4 and from packed 4:2:2
    // to RGB. It is 1 for sources in Yuv420P, Yuv420PI or Yuv411P and for targets with subsampled
    // chroma.
    int tolerance;
  } cases[] = {{Uyvy, Bgra, 0},
               {Uyvy709, StudioBgra, 0},
               {Yuv4224_709, Bgra, 0},
               {Yuy2, Rgb24, 0},
               {Yuy2, Bgra, 0},
               {Yuy2, StudioBgra, 0},
               {Yuy2_709, Bgra, 0},
               {Uyvy, Rgb24, 0},
               {Uyvy709, Rgb24, 0},
               {Yuv4224_709, Rgb24, 0},
               {Bgra, Yuv4444, 0},
               {Yuv4444, Bgra, 0},
               {StudioBgra, Yuv4444, 0},
               {Yuv4444, StudioBgra, 0},
               {StudioBgra, Yuv4444_709, 0},
               {Yuv4444_709, StudioBgra, 0},
               {Bgra, Yuv4444_709, 0},
               {Yuv4444_709, Bgra, 0},
               {Bgra, YCbCrA, 0},
               {Yuv420P, Bgra, 1},
               {Yuv420P, StudioBgra, 1},
               {Yuv420PI, Bgra, 1},
               {Yuv420PI, StudioBgra, 1},
               {Yuv411P, Bgra, 1},
               {Bgra, Uyvy, 1},
               {StudioBgra, Uyvy, 1},
               {Bgra, Yuy2, 1},
               {Rgb24, Uyvy, 1},
               {Rgb24, Yuy2, 1},
               {Bgra, Yuv420P, 1},
               {Bgra, Yuv420PI, 1},
               {Bgra, Yuv422P, 1},
               {Bgra, Yuv411P, 1},
               {StudioBgra, Yuv411P, 1},
               {Bgra, Yuv422PB, 1},
               {Bgra, Yuv4224, 1},
               {StudioBgra, Yuv4224, 1},
               {Uyvy, Uyvy709, 1},
               {Uyvy709, Uyvy, 1}};
  for (const auto& each : cases) {
    const Picture source = PictureOf(each.from, 64, 8);
    EXPECT_TRUE(SamePixels(Converted(source, each.to), Converted(source, each.to, ScalarFloat), each.tolerance))
        << static_cast<int>(each.from) << " to " << static_cast<int>(each.to);
  }
}

TEST(IntegerPictures, StudioBlackAndWhiteKeepTheirLumaIn411) {
  Picture source = PictureOf(StudioBgra, 8, 1);
  // Black and white pixels in turn share a chroma group, but their luma must not be averaged: the
  // first plane has to read 16, 235, 16, 235 and so on.
  source.Fill({16, 16, 16, 255, 235, 235, 235, 255});
  EXPECT_EQ(Converted(source, Yuv411P).Pixels(), (Bytes{16, 235, 16, 235, 16, 235, 16, 235}));
}

TEST(IntegerPictures, PlanarSourcesTakeTheirAlphaFromTheLastOffset) {
  // The three planar layouts bring no alpha sample, so the fourth output byte has to come from the
  // last entry. A width of 20 leaves columns beyond the last full group of 8 or 16 pixels, and
  // these must get the same alpha.
  double offsets[8] = {-128, -16, -128, 0, 0.5, 0.5, 0.5, 255};
  for (const PixelFormatCode from : {Yuv420P, Yuv420PI, Yuv411P}) {
    const Picture source = PictureOf(from, 20, 4), target = PictureOf(Bgra, 20, 4);
    ASSERT_EQ(ColorSpaceConverter().Do(source.view(), target.view(), IntegerSimd, nullptr, offsets), kOk);
    for (uint32_t x = 0; x < 20; ++x) EXPECT_EQ(SamplesAt(target, x, 3)[3], 255) << static_cast<int>(from) << ", " << x;
  }
}

TEST(IntegerPictures, PremultiplyingRoundsEveryProductToTheNearest) {
  // Rows are alphas and columns are colours, so the picture holds each of the 65536 products in
  // three channels.
  Picture source = PictureOf(Bgra, 256, 256), expected = PictureOf(ShapedBgra, 256, 256);
  for (uint32_t alpha = 0; alpha < 256; ++alpha) {
    for (uint32_t i = 0; i < 256 * 4; ++i) {
      const uint32_t color = i / 4;
      const bool isAlpha = i % 4 == 3;
      source.Row(alpha)[i] = static_cast<uint8_t>(isAlpha ? alpha : color);
      // Colour 3 under alpha 43 gives 129 / 255 = 0.506 and so 1; under alpha 42 it gives 0.494
      // and so 0. As 255 is odd, no quotient lies exactly halfway, and the rule for ties never
      // matters.
      expected.Row(alpha)[i] = static_cast<uint8_t>(isAlpha ? alpha : std::lround(color * alpha / 255.0));
    }
  }
  for (const CPUinstructionSetEnum level : kAllLevels) {
    // The cap has to be a named object: a temporary would be gone before the conversion on the
    // next line.
    const ProcessorCap cap(level);
    EXPECT_TRUE(SamePixels(Converted(source, ShapedBgra), expected));
  }
}

TEST(IntegerPictures, ShapeTakesTheMmxKernelWithoutSse2) {
  // Cb 0 under alpha 1 lies 0.502 below neutral: vector columns give 128, the last two and the scalar kernel 127.
  for (const bool mmxOnly : {false, true}) {
    const ProcessorCap cap(CPUinstructionSetEnum::MmxSse);
    // Plane 0 holds the colour and plane 1 the alpha, so the exact Cb is 128 - 128 / 255 =
    // 127.498. The two kernels round it differently, which tells them apart. Of the 18 columns, 16
    // go to the vectors and two are left over.
    Picture picture = PictureOf(Yuv4224, 18, 1);
    picture.Fill({0});
    picture.Fill({1}, 1);
    ColorSpaceConverter converter;
    converter.SetMMXonlyStyle(mmxOnly);
    ASSERT_EQ(converter.Shape(picture.view(), IntegerSimd), kOk);
    // With the switch on, column 15 must carry the scalar value although the cap admits MMX; with
    // it off, the vector value. Column 16 lies past the vector part and reads 127 either way.
    EXPECT_EQ(SamplesAt(picture, 15, 0)[0], mmxOnly ? 127 : 128);
    EXPECT_EQ(SamplesAt(picture, 16, 0)[0], 127);
  }
}

// The request carries an address, a pitch in bytes and a code for each side. The sizes of the
// buffers are not passed on, so both must have room for the whole frame. `source` and `target` may
// be one buffer, as in the in-place test.
Status ConvertRaw(Bytes& source, PixelFormatCode from, int32_t sourcePitch, Bytes& target, PixelFormatCode to,
                  int32_t targetPitch, uint32_t width, uint32_t height) {
  return ColorSpaceConverter().Do(reinterpret_cast<uint32_t*>(source.data()),
                                  reinterpret_cast<uint32_t*>(target.data()), width, height, sourcePitch, targetPitch,
                                  static_cast<uint32_t>(from), static_cast<uint32_t>(to),
                                  static_cast<uint32_t>(IntegerSimd));
}

// Joins the planes in the order of their numbers and without gaps, which is where a raw request
// has to find them.
Bytes OneBuffer(const Picture& picture) {
  Bytes buffer;
  for (uint32_t plane = 0; plane < picture.PlaneCount(); ++plane) {
    const Bytes pixels = picture.Pixels(plane);
    buffer.insert(buffer.end(), pixels.begin(), pixels.end());
  }
  return buffer;
}

int32_t PitchOf(const Picture& picture) { return static_cast<int32_t>(picture.RowBytes()); }

TEST(IntegerPictures, OneBufferRequestsEqualThoseOnViews) {
  for (const auto& [from, to] : {std::pair{Yuv420P, Bgra},
                                 {Yuv420PI, StudioBgra},
                                 {Bgra, Yuv420P},
                                 {Bgra, Yuv420PI},
                                 {StudioBgra, Yuv411P},
                                 {Uyvy, Yuv420P},
                                 {Uyvy, Yuv422P},
                                 {Rgb24, OpaqueShapedBgra}}) {
    for (const auto level : {CPUinstructionSetEnum::MmxSse, CPUinstructionSetEnum::Sse2}) {
      const ProcessorCap cap(level);
      const Picture source = PictureOf(from, 20, 6);
      // Rgb24 brings no alpha, so its pixels count as opaque and multiplying by alpha changes
      // nothing. The Bgra result is therefore what the shaped layout must hold.
      const Picture expected = Converted(source, to == OpaqueShapedBgra ? Bgra : to);
      // `expected` sets the size of the output and, through its first plane, the one pitch the
      // request carries. The places of further planes have to follow from that pitch.
      Bytes in = OneBuffer(source), out(OneBuffer(expected).size());
      ASSERT_EQ(ConvertRaw(in, from, PitchOf(source), out, to, PitchOf(expected), 20, 6), kOk);
      EXPECT_EQ(out, OneBuffer(expected)) << static_cast<int>(from) << " to " << static_cast<int>(to);
    }
  }
}

// A field's rows lie two pitches apart, and its last row can be the picture's.
TEST(IntegerPictures, FieldViewsTouchOnlyTheirOwnRows) {
  for (const PixelFormatCode from : AllImageCodes()) {
    for (const PixelFormatCode to : AllImageCodes()) {
      if (!FormulaOf(from, to)) continue;
      for (const auto field : {WhichFieldEnum::EvenLines, WhichFieldEnum::OddLines}) {
        for (const auto level : {CPUinstructionSetEnum::MmxSse, CPUinstructionSetEnum::Sse2}) {
          SCOPED_TRACE(testing::Message() << static_cast<int>(from) << " to " << static_cast<int>(to) << ", field "
                                          << static_cast<int>(field) << ", level " << static_cast<int>(level));
          const ProcessorCap cap(level);
          // Seven rows give the even field rows 0, 2, 4 and 6 and the odd field rows 1, 3 and 5.
          // After row 6 another step of two pitches would leave the picture.
          const Picture source = PictureOf(from, 35, 7), before = PictureOf(to, 35, 7, kTight, 2), target = before;
          const Rectangle region(0, 0, 35, 7);
          ImageView sourceField = source.View(region, field), targetField = target.View(region, field);
          ASSERT_EQ(ColorSpaceConverter().Do(sourceField, targetField, IntegerSimd), kOk);
          // The converted values are not looked at here, just that bytes outside the field still
          // equal `before`.
          EXPECT_TRUE(UnchangedOutside(targetField, target, before));
        }
      }
    }
  }
}

// Raw memory has only plane 0. A pair whose kernel needs other planes, and has no form for one buffer, is refused.
TEST(IntegerPictures, RawMemoryNeverLeavesAKernelWithoutItsPlanes) {
  constexpr uint32_t kWidth = 20, kHeight = 6, kPitch = 4 * kWidth;
  for (const PixelFormatCode from : AllImageCodes()) {
    for (const PixelFormatCode to : AllImageCodes()) {
      if (!convert::FindIntegerKernel(from, to)) continue;
      // Room for a packed frame, or for a planar one in one block.
      Bytes source(2 * kPitch * kHeight, 77), target(source.size(), 99);
      const Bytes before = target;
      SCOPED_TRACE(testing::Message() << static_cast<int>(from) << " to " << static_cast<int>(to));
      const Status status = ConvertRaw(source, from, kPitch, target, to, kPitch, kWidth, kHeight);
      EXPECT_TRUE(status == kOk || status == kUnsupportedFormat);
      if (status != kOk) {
        // A refusal has to come before the first write, so the target must still hold 99
        // throughout.
        EXPECT_EQ(target, before);
      }
    }
  }
}

TEST(IntegerPictures, LayoutsOfOnePixelSizeConvertInPlace) {
  for (const auto& [from, to] : {std::pair{Bgra, Yuv4444},
                                 {ClampedBgra, Yuv4444},
                                 {YCbCrA, Bgra},
                                 {Bgra, ShapedBgra},
                                 {Uyvy, Uyvy709},
                                 {Uyvy, Yuy2},
                                 {Uyvy, MonoUyvy},
                                 {Bgra, Bgra}}) {
    const Picture source = PictureOf(from, 26, 2);
    // A copy, because the conversion overwrites it while `source` is still needed for the expected
    // pixels. With one buffer on both sides a kernel must read a block before it writes there;
    // equal pixel sizes keep both positions in step.
    Bytes pixels = source.Pixels();
    ASSERT_EQ(ConvertRaw(pixels, from, PitchOf(source), pixels, to, PitchOf(source), 26, 2), kOk);
    EXPECT_EQ(pixels, Converted(source, to).Pixels()) << static_cast<int>(from) << " to " << static_cast<int>(to);
  }
}

}  // namespace
}  // namespace Ixo2::test
