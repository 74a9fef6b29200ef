/*
 * Checks shaping, which multiplies samples by alpha, and unshaping, which divides by it, both in
 * place and from one view to another. Scalar results are measured against an exact formula, then
 * the vector levels are compared with them under a processor cap. Other tests pin down the
 * rounding, the area written, the shortcuts taken from the image's description, and the errors. A
 * successful call also changes the shaping in the description, so later calls on the same picture
 * depend on it.
 */
#include <algorithm>
#include <cmath>

#include "convert/request.h"
#include "convert/shaping_kernels.h"
#include "samples.h"
#include "support/processor_cap.h"

namespace Ixo2::test {
namespace {

using enum PixelFormatCode;
using enum ProcessingStyleEnum;

// The sample value that scaling by alpha leaves in place: 0 in RGB, otherwise 16 for luma and 128
// for chroma.
int ZeroLevel(const Picture& picture, int channel) {
  if (picture.image().GetColorSpace() == ColorSpaceEnum::Rgb) return 0;
  return channel == 1 ? 16 : 128;
}

// Every sample value against every alpha, and some columns for the ends of the rows.
Picture EveryCase(PixelFormatCode code) {
  // The first 512 columns run through all sample values, with chroma equal within each pair, and
  // the 256 rows run through all alphas. Odd columns have an alpha 99 higher, modulo 256, so the
  // use of the wrong alpha in a pair shows. Six more columns leave a rest after the vector steps.
  Picture picture = PictureOf(code, 518, 256, kOddPitch);
  for (int y = 0; y < 256; ++y) {
    for (int x = 0; x < 518; ++x)
      SetColorAt(picture, x, y, {x / 2 % 256, x % 256, 255 - x / 2 % 256, (y + x % 2 * 99) % 256});
  }
  return picture;
}

// The largest distance of a sample from `exact(distance from the zero level, alpha)`, clamped.
template <class Formula>
double LargestError(const Picture& after, const Picture& before, Formula exact) {
  // Two planes mean that chroma is shared by two pixels, with alpha in the second plane.
  const bool inPairs = before.PlaneCount() == 2;
  double largest = 0;
  for (uint32_t y = 0; y < before.Rows(); ++y) {
    for (uint32_t x = 0; x < before.image().GetWidth(); ++x) {
      const Color in = ColorAt(before, x, y), out = ColorAt(after, x, y);
      // The factor makes an alpha that is off by 1 count as 255, beyond every tolerance used here.
      largest = std::max<double>(largest, 255 * std::abs(out[3] - in[3]));
      for (int channel = 0; channel < 3; ++channel) {
        const int zero = ZeroLevel(before, channel);
        // Shared chroma goes by the alpha of the pair's even pixel, luma by that of its own.
        const int alpha = inPairs && channel != 1 ? SampleAt(before, x & ~1u, y, 3) : in[3];
        const double wanted = std::clamp(zero + exact(in[channel] - zero, alpha, channel), 0.0, 255.0);
        largest = std::max(largest, std::abs(out[channel] - wanted));
      }
    }
  }
  return largest;
}

constexpr CPUinstructionSetEnum kVectorLevels[] = {CPUinstructionSetEnum::Mmx, CPUinstructionSetEnum::Sse,
                                                   CPUinstructionSetEnum::Sse2};

TEST(Shape, MultipliesEverySampleByItsAlpha) {
  for (const PixelFormatCode code : {Bgra, Yuv4444, YCbCrA, Yuv4224}) {
    SCOPED_TRACE(static_cast<int>(code));
    const Picture straight = EveryCase(code);
    const bool floorsLuma = code == Yuv4444 || code == YCbCrA;
    // In the two 4:4:4:4 layouts luma below black counts as black. Luma 10 with alpha 128 becomes
    // 16 there, but 16 - 6 * 128 / 255 = 13 in Yuv4224.
    const auto exact = [&](int distance, int alpha, int channel) {
      return (floorsLuma && channel == 1 ? std::max(distance, 0) : distance) * alpha / 255.0;
    };
    const Picture scalar = straight;
    {
      // The block ends this cap before the loop below makes its own.
      const ProcessorCap cap(CPUinstructionSetEnum::Scalar);
      ASSERT_EQ(ColorSpaceConverter().Shape(scalar.view(), ScalarFloat), kOk);
    }
    EXPECT_EQ(scalar.image().GetPixelShaping(), ShapedEnum::Shaped);
    // Below 0.5 means rounded to the nearest value. A tie cannot occur, since a whole number
    // divided by 255 never ends in exactly one half.
    EXPECT_LT(LargestError(scalar, straight, exact), floorsLuma ? 0.51 : 0.5);

    for (const auto level : kVectorLevels) {
      const ProcessorCap cap(level);
      // One copy is shaped in place, and the original into a bottom-up picture; both ways must
      // give the same pixels.
      const Picture inPlace = straight, target = PictureOf(code, 518, 256, kBottomUp);
      ASSERT_EQ(ColorSpaceConverter().Shape(inPlace.view(), Best), kOk);
      ASSERT_EQ(Shape(target.view(), straight.view()), kOk);
      EXPECT_TRUE(SamePixels(target, inPlace));
      EXPECT_TRUE(SamePixels(inPlace, scalar, floorsLuma ? 0 : 1));
      if (level == CPUinstructionSetEnum::Sse2) {
        EXPECT_LT(LargestError(inPlace, straight, exact), 0.51);
      }
    }
  }
}

TEST(Unshape, DividesEverySampleByItsAlphaAndClamps) {
  // With alpha 0 there is nothing to divide by, so the sample goes to its zero level.
  const auto exact = [](int distance, int alpha, int) { return alpha ? distance * 255.0 / alpha : 0; };
  const struct {
    PixelFormatCode code;
    convert::Kernel kernel;
    double tolerance;
    bool takesZeroForOne = false;  // Which only shows on samples that were never shaped.
  } cases[] = {
      {ShapedBgra, convert::UnshapeBGRA_C, 0.501},
      {ShapedBgra, convert::UnshapeBGRAFloat_C, 0.501},
      {ShapedBgra, convert::UnshapeBGRA_SSE2, 1.5},
      {ShapedYuv4224, convert::UnshapeYUV4224_C, 1.001},
      {ShapedYuv4224, convert::UnshapeYUV4224Float_C, 0.501},
      {ShapedYuv4224, convert::UnshapeYUV4224_SIMD, 0.501, true},
      {ShapedYuv4224, convert::UnshapeYUV4224_SSE2, 0.501, true},
  };
  for (const auto& each : cases) {
    const Picture shaped = EveryCase(each.code), straight = PictureOf(each.code, 518, 256, kBottomUp);
    // These kernels treat alpha 0 as 1, so the zeros in the alpha plane are replaced to make the
    // formula fit. Properly shaped samples with alpha 0 lie on the zero level, where either
    // reading gives the same result.
    for (uint32_t y = 0; each.takesZeroForOne && y < shaped.Rows(); ++y) {
      std::replace(shaped.Row(y, 1), shaped.Row(y, 1) + shaped.RowBytes(1), 0, 1);
    }
    convert::Request request;
    ASSERT_EQ(DescribeViews(shaped.view(), straight.view(), request), kOk);
    // Called directly, so the kernel under test does not depend on the style or the processor.
    each.kernel(request.args);
    EXPECT_LT(LargestError(straight, shaped, exact), each.tolerance) << "case " << &each - cases;
  }
}

// Unshaping errs by at most about a half, and shaping again scales that error down by alpha / 255.
// For example, 100 with alpha 127 unshapes to 201, and 201 * 127 / 255 = 100.1 rounds back to 100.
TEST(Shaping, AgainAfterUnshapingRestoresTheShapedBytes) {
  ColorSpaceConverter converter;
  const Picture picture = EveryCase(Bgra);
  ASSERT_EQ(converter.Shape(picture.view(), ScalarFloat), kOk);
  const Picture shaped = picture;
  ASSERT_EQ(converter.Unshape(picture.view(), ScalarFloat), kOk);
  ASSERT_EQ(converter.Shape(picture.view(), ScalarFloat), kOk);
  EXPECT_TRUE(SamePixels(picture, shaped));
}

TEST(Shaping, VectorColumnsAndRowEndsRoundTheirOwnWay) {
  // The same pixel may come out differently by its position in the row. For 1 with alpha 127 the
  // exact value is 0.498, and 1 is expected only in the row's end. In the last case alpha 0 counts
  // as 1 in the vector columns, so 129 becomes 128 + 255, clamped to 255.
  const struct {
    PixelFormatCode code;
    Color in;
    uint32_t stepPixels;
    int scalar, vector, rowEnd;
  } cases[] = {
      {Bgra, {1, 0, 0, 127}, 16, 0, 0, 1},
      {Yuv4224, {0, 16, 128, 1}, 8, 127, 128, 127},
      {ShapedBgra, {254, 0, 0, 254}, 16, 255, 254, 255},
      {ShapedBgra, {127, 0, 0, 254}, 16, 127, 127, 128},
      {ShapedYuv4224, {129, 16, 128, 128}, 32, 129, 130, 130},
      {ShapedYuv4224, {129, 16, 128, 0}, 32, 128, 255, 128},
  };
  for (const auto& [code, in, stepPixels, scalar, vector, rowEnd] : cases) {
    // The width is one full vector step and a rest two pixels short of another. With a step of 16
    // that is 30 pixels, so pixel 15 is the last of the step and pixel 16 the first of the rest.
    const Picture plain = PictureOfColors(code, 2 * stepPixels - 2, 1, {in}), best = plain;
    const auto operation =
        code == Bgra || code == Yuv4224 ? &ColorSpaceConverter::Shape : &ColorSpaceConverter::Unshape;
    ASSERT_EQ((ColorSpaceConverter().*operation)(plain.view(), ScalarFixed), kOk);
    ASSERT_EQ((ColorSpaceConverter().*operation)(best.view(), Best), kOk);
    EXPECT_EQ(SampleAt(plain, 0, 0, 0), scalar);
    EXPECT_EQ(SampleAt(best, stepPixels - 1, 0, 0), vector);
    EXPECT_EQ(SampleAt(best, stepPixels, 0, 0), rowEnd);
  }
}

TEST(Shaping, TouchesOnlyTheCommonPartOfTheViews) {
  for (const PixelFormatCode code : {Bgra, Yuv4444, Yuv4224, ShapedBgra, ShapedYuv4224}) {
    for (const auto alpha : {AlphaDescriptionEnum::Varying, AlphaDescriptionEnum::Opaque}) {
      for (const auto level : kVectorLevels) {
        const ProcessorCap cap(level);
        const Picture source = PictureOf(code, 42, 6), target = PictureOf(code, 42, 6, kOddPitch, 2), before = target;
        source.image().SetAlphaChannelDescription(alpha);
        const bool shapes = source.image().GetPixelShaping() == ShapedEnum::Straight;
        ImageView view = target.View({2, 1, 37, 5}, WhichFieldEnum::OddLines);
        ASSERT_EQ(shapes ? Shape(view, source.view()) : Unshape(view, source.view()), kOk);
        EXPECT_TRUE(UnchangedOutside(view, target, before));
        EXPECT_EQ(SampleAt(target, 38, 5, 3), SampleAt(source, 36, 2, 3));
        EXPECT_NE(target.image().GetPixelShaping(), source.image().GetPixelShaping());
      }
    }
  }
}

TEST(Shaping, TrustsTheAlphaDescription) {
  using enum AlphaDescriptionEnum;
  // Opaque images keep their samples either way. Transparent ones keep them when unshaped, but
  // when shaped only if the colour is black as well; black alone, with varying alpha, is not
  // enough.
  const struct {
    PixelFormatCode code;
    AlphaDescriptionEnum alpha;
    ColorEnum color;
    bool keepsPixels;
  } cases[] = {
      {Bgra, Opaque, ColorEnum::Color, true},
      {Yuv4224, Transparent, ColorEnum::Black, true},
      {Bgra, Transparent, ColorEnum::Color, false},
      {ShapedBgra, Transparent, ColorEnum::Color, true},
      {ShapedYuv4224, Varying, ColorEnum::Black, false},
  };
  for (const auto& [code, alpha, color, keepsPixels] : cases) {
    // The pixels are noise and do not agree with the description set below, so unchanged samples
    // show that the description alone decided.
    const Picture picture = PictureOf(code, 8, 1), before = picture, target = PictureOf(code, 8, 1, kTight, 2);
    picture.image().SetAlphaChannelDescription(alpha);
    picture.image().SetColor(color);
    const bool shapes = picture.image().GetPixelShaping() == ShapedEnum::Straight;
    ColorSpaceConverter converter;
    ASSERT_EQ(shapes ? Shape(target.view(), picture.view()) : Unshape(target.view(), picture.view()), kOk);
    ASSERT_EQ(shapes ? converter.Shape(picture.view(), Best) : converter.Unshape(picture.view(), Best), kOk);
    EXPECT_EQ(static_cast<bool>(SamePixels(picture, before)), keepsPixels);
    // Even when nothing is calculated, the other view must still receive the source's samples.
    EXPECT_TRUE(SamePixels(target, picture));
    EXPECT_NE(picture.image().GetPixelShaping(), before.image().GetPixelShaping());
  }
}

TEST(Shaping, RefusesOtherLayoutsAndShapings) {
  ColorSpaceConverter converter;
  ChannelDescriptor alpha;
  alpha.SetAlpha(0, 8, 2, ScanStyleEnum::Progressive, FieldPackingEnum::Progressive, 8);
  for (const Format& format : {formats::Yuy2, formats::Yuv422P}) {
    const Picture picture(format(8, 2));
    // Channel 3 is where alpha belongs, so the refusal below is due to the layout and not to a
    // lack of alpha.
    ASSERT_EQ(picture.image().AddChannel(alpha, 128), 3);
    EXPECT_EQ(converter.Shape(picture.view(), Best), kUnsupportedFormat) << format.name;
  }
  // Shaped Yuv4444 is refused by both calls: it cannot be shaped twice, nor unshaped.
  for (const ImageDescriptor& descriptor :
       {formats::Uyvy(8, 2), Shaped(formats::Yuv4444(8, 2)), Shaped(formats::Bgra(8, 2), ShapedEnum::ShapedSecondForm),
        WithDepth(formats::Bgra(8, 2), AggregateBitsPerChannelEnum::Bits16)}) {
    const Picture picture(descriptor);
    EXPECT_EQ(converter.Shape(picture.view(), Best), kUnsupportedFormat);
    EXPECT_EQ(converter.Unshape(picture.view(), Best), kUnsupportedFormat);
  }

  const Picture source(formats::Yuv4444(8, 2)), target(formats::YCbCrA(8, 2));
  ImageView none;
  EXPECT_EQ(Shape(target.view(), source.view()), kUnsupportedFormat);
  EXPECT_EQ(Shape(target.view(), none), kMissingMemory);
  EXPECT_EQ(Shape(none, source.view()), kMissingMemory);
  EXPECT_EQ(converter.Unshape(none, Best), kMissingMemory);
  // None of the refused calls may have changed the target's description.
  EXPECT_EQ(target.image().GetPixelShaping(), ShapedEnum::Straight);
}

}  // namespace
}  // namespace Ixo2::test
