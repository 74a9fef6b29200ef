/*
 * Checks the converter's scalar and generic styles by pixel values. Most tests fill a source with
 * chosen colours or noise, convert it into a target of other noise, and read single samples back
 * through the helpers, which find them by layout and not by the converter's code. Worked pixels
 * fix the arithmetic, round trips bound the loss, and small corners show what happens at the edges
 * of chroma groups. Channels are in the order B, G, R, A or Cb, Y, Cr, A, depending on the image.
 */
#include <cstdlib>
#include <utility>

#include "samples.h"

namespace Ixo2::test {
namespace {

using enum PixelFormatCode;
using enum ProcessingStyleEnum;

constexpr Color kBlack{0, 0, 0, 255}, kWhite{255, 255, 255, 255}, kRed{0, 0, 255, 255}, kBlue{255, 0, 0, 255};

// Converts the top left corner into a target of noise.
Picture ConvertedCorner(const Picture& source, PixelFormatCode code, int width, int height) {
  // Seed 7 differs from the sources' default of 1, so a sample that the converter leaves out does
  // not match by equal noise.
  Picture target = PictureOf(code, source.image().GetWidth(), source.image().GetHeight(), kTight, 7);
  ImageView corner = target.View({0, 0, width, height});
  EXPECT_EQ(ColorSpaceConverter().Do(source.view(), corner, ScalarFloat), kOk);
  return target;
}

// Styles may differ for the same input: blue gives 240, 41, 110 in floating point but 239, 40, 109
// in fixed point. They also differ in chroma: for a red and a blue pixel, floating point averages
// the straight chroma of the pair and then shapes it by the first alpha, while Generic into Yuy2
// keeps the 90 and 240 of the first pixel.
TEST(ScalarKernels, GiveTheWorkedPixels) {
  // Chroma is scaled around 128 and luma around 16. Red with alpha 128 has Cb 90, so it is shaped
  // to 128 - 38 * 128 / 255 = 109. The other way, Cb 140 is 12 above 128, which gives 152 with
  // alpha 128 and 176 with alpha 64.
  const struct {
    ProcessingStyleEnum style;
    PixelFormatCode from, to;
    std::vector<Color> in, out;
  } cases[] = {
      {ScalarFloat,
       Bgra,
       Yuv4444,
       {kBlack, kWhite, kRed, kBlue},
       {{128, 16, 128, 255}, {128, 235, 128, 255}, {90, 81, 240, 255}, {240, 41, 110, 255}}},
      {ScalarFloat, Bgra, Yuv4444_709, {kRed, kBlue}, {{102, 63, 240, 255}, {240, 32, 118, 255}}},
      {ScalarFixed,
       Bgra,
       Yuv4444,
       {kWhite, kRed, kBlue, {128, 128, 128, 9}},
       {{128, 235, 128, 255}, {90, 81, 239, 255}, {239, 40, 109, 255}, {128, 125, 128, 9}}},
      {ScalarFloat, Bgra, ShapedYCbCrA, {{0, 0, 255, 128}, {9, 9, 9, 0}}, {{109, 49, 184, 128}, {128, 16, 128, 0}}},
      {ScalarFloat, Bgra, ShapedYuv4224, {{0, 0, 255, 128}, {255, 0, 0, 0}}, {{147, 49, 152, 128}, {147, 16, 152, 0}}},
      {ScalarFloat, ShapedBgra, Yuv4224, {{0, 0, 100, 100}, {9, 9, 9, 0}}, {{109, 81, 184, 100}, {109, 16, 184, 0}}},
      {ScalarFloat,
       Yuv4224,
       ShapedBgra,
       {{128, 188, 128, 128}, {128, 17, 128, 127}},
       {{100, 100, 100, 128}, {1, 1, 1, 127}}},
      {ScalarFloat,
       Yuv4224,
       ShapedYCbCrA,
       {{50, 15, 255, 128}, {50, 17, 255, 255}},
       {{89, 15, 192, 128}, {50, 17, 255, 255}}},
      // The chroma of a pair is divided by the first alpha on the way to RGB, and by each pixel's own into YCbCrA.
      {ScalarFloat,
       ShapedYuv4224,
       Bgra,
       {{160, 48, 128, 128}, {160, 32, 128, 64}},
       {{204, 49, 75, 128}, {204, 49, 75, 64}}},
      {ScalarFloat,
       ShapedYuv4224,
       YCbCrA,
       {{160, 48, 128, 128}, {160, 32, 128, 64}},
       {{192, 80, 128, 128}, {255, 80, 128, 64}}},
      {Generic,
       ShapedYuv4224,
       YCbCrA,
       {{140, 48, 128, 128}, {140, 32, 128, 64}},
       {{152, 80, 128, 128}, {176, 80, 128, 64}}},
      {Generic, ShapedBgra, ClampedStudioBgra, {{0, 0, 100, 100}, {9, 9, 9, 0}}, {{16, 16, 235, 100}, {16, 16, 16, 0}}},
      {Generic, Rgb24, Bgra, {{1, 2, 254}}, {{1, 2, 254, 255}}},
      {Generic, Yuv444, ShapedBgra, {{128, 16, 128}, {128, 235, 128}}, {kBlack, kWhite}},
      {Generic, StudioBgra, ShapedBgra, {{16, 235, 235, 51}}, {{0, 51, 51, 51}}},
      {Generic, Bgra, ShapedMonoYuv4224, {{0, 0, 255, 128}, kBlue}, {{128, 49, 128, 128}, {128, 41, 128, 255}}},
      {Generic, Bgra, Yuy2, {kRed, kBlue}, {{90, 81, 240, 255}, {90, 41, 240, 255}}},
  };
  // One row as wide as the list of colours, so an input and its expected output share an index.
  for (const auto& [style, from, to, in, out] : cases) {
    const auto width = static_cast<uint32_t>(in.size());
    const Picture target = Converted(PictureOfColors(from, width, 1, in), to, style);
    for (uint32_t x = 0; x < width; ++x) EXPECT_EQ(ColorAt(target, x), out[x]) << PairName(from, to) << ", pixel " << x;
  }
}

// The source has no alpha, so the target's comes from the converter's setting. The expected BGRA
// white stays at 255 beside alpha 128, while the YCbCrA red is scaled, its luma from 81 to 16 + 65
// * 128 / 255 = 49.
TEST(ScalarKernels, ShapeUyvyByTheAlphaValue) {
  ColorSpaceConverter converter;
  converter.SetAlphaChannel(128);
  const Picture source = PictureOfColors(Uyvy709, 2, 1, {{128, 235, 128}});
  EXPECT_EQ(ColorAt(Converted(source, ShapedBgra, ScalarFloat, converter), 1), (Color{255, 255, 255, 128}));
  const Picture red = PictureOfColors(Uyvy, 2, 1, {{90, 81, 240}});
  EXPECT_EQ(ColorAt(Converted(red, ShapedYCbCrA, ScalarFloat, converter), 1), (Color{109, 49, 184, 128}));
}

TEST(ScalarKernels, ApplyThePlusFunctions) {
  using enum PlusFunction;
  // The source's 240, 250 and 255 are clamped to the studio white of 235, so the row without a
  // function is plain white with alpha 51. The multiplying functions scale the raw samples, not
  // their distance from the zero level: 235 * 51 / 255 = 47, and even the neutral chroma of 128
  // falls to 25.
  const std::pair<PlusFunction, Color> cases[] = {
      {None, {128, 235, 128, 51}},         {InvertAlpha, {128, 235, 128, 203}},
      {MultiplyByAlpha, {25, 47, 25, 51}}, {MultiplyByInvertedAlpha, {102, 187, 102, 203}},
      {SubtractBlack, {26, 222, 26, 51}},  {SubtractWhite, {26, 47, 26, 51}},
      {OpaqueAlpha, {128, 235, 128, 255}},
  };
  for (const auto& [function, expected] : cases) {
    ColorSpaceConverter converter;
    converter.SetPlusFunction(static_cast<uint32_t>(function));
    const Picture source = PictureOfColors(ClampedStudioBgra, 1, 1, {{240, 250, 255, 51}});
    EXPECT_EQ(ColorAt(Converted(source, Yuv4444, ScalarFloat, converter), 0), expected);
  }
}

// The target region ends inside a chroma group, such as 3 pixels of the 4 in Yuv411P or 1 row of
// the 2 in Yuv420P. The group's chroma must then come from the pixels inside the region alone.
TEST(ScalarKernels, CompleteAPartialChromaGroup) {
  constexpr Color kRedVideo{90, 81, 240};
  const struct {
    PixelFormatCode from, to;
    Color in;
    int width, height;
  } cases[] = {
      {Bgra, Uyvy, kRed, 1, 1},         {Bgra, Yuv420P, kRed, 1, 1},       {Bgra, Yuv420PI, kRed, 1, 1},
      {Bgra, Yuv411P, kRed, 3, 1},      {Rgb24, Uyvy, kRed, 1, 1},         {Rgb24, Yuy2, kRed, 1, 1},
      {Rgb24, Yuv422P, kRed, 1, 1},     {Rgb24, Yuv420P, kRed, 1, 1},      {Rgb24, Yuv420P, kRed, 2, 1},
      {Rgb24, Yuv420P, kRed, 1, 2},     {Uyvy, Yuv420P, kRedVideo, 1, 1},  {Uyvy, Yuv420P, kRedVideo, 2, 1},
      {Yuy2, Yuv420P, kRedVideo, 2, 1}, {Uyvy, Yuv420PI, kRedVideo, 1, 1}, {Uyvy, Yuv422PB, kRedVideo, 1, 1},
      {Yuv420P, Yuy2, kRedVideo, 1, 1}, {Yuv444, Uyvy, kRedVideo, 1, 1},
  };
  for (const auto& [from, to, in, width, height] : cases) {
    // Only the corner has the colour, so that reading past it shows.
    Picture source = PictureOf(from, 4, 4);
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) SetColorAt(source, x, y, in);
    }
    const Picture target = ConvertedCorner(source, to, width, height);
    // Red alone gives exactly Cb 90 and Cr 240; noise from a neighbour in the average would move
    // them.
    EXPECT_EQ(SampleAt(target, 0, 0, 0), kRedVideo[0]) << PairName(from, to);
    EXPECT_EQ(SampleAt(target, 0, 0, 2), kRedVideo[2]) << PairName(from, to);
  }
}

TEST(ScalarKernels, DecodeALineWithoutAChromaRowByTheLastOfItsField) {
  for (const uint32_t height : {2, 6}) {
    Picture source = PictureOf(Yuv420PI, 2, height);
    source.Fill({100});
    const Picture target = Converted(source, Bgra);
    EXPECT_EQ(ColorAt(target, 0, height - 1), ColorAt(target, 0, height == 2 ? 0 : 3));
  }
  // With 8 lines row 3 exists, so a region of 6 lines must not trigger the fallback merely because
  // of its own height.
  const Picture taller = PictureOf(Yuv420PI, 2, 8);
  EXPECT_EQ(ColorAt(ConvertedCorner(taller, Bgra, 2, 6), 0, 5), ColorAt(Converted(taller, Bgra), 0, 5))
      << "a region's line has its chroma row";
}

// Noise through another layout and back; repacks of one standard keep every sample they hold.
TEST(ScalarKernels, ComeBackFromAnotherLayout) {
  // The tolerance is 0 where samples only change places, and 2 where rounding to YUV and back
  // costs something.
  const struct {
    PixelFormatCode from, via;
    int tolerance;
  } cases[] = {
      {Uyvy, Yuy2, 0},      {Uyvy, Yuv4444, 0}, {Uyvy, YCbCr24, 0}, {Uyvy, Yuv422PB, 0},    {Yuv4224, Yuv4444, 0},
      {Yuv4224, YCbCrA, 0}, {Yuv420P, Uyvy, 0}, {Bgra, Yuv4444, 2}, {Bgra, Yuv4444_709, 2},
  };
  for (const auto& [from, via, tolerance] : cases) {
    const Picture source = PictureOf(from, 32, 6, kOddPitch), back = Converted(Converted(source, via), from);
    EXPECT_TRUE(SamePixels(back, source, tolerance)) << PairName(from, via);
    // Alpha must return exactly, even where the colours have a tolerance.
    for (uint32_t x = 0; HasAlpha(source) && x < 32; ++x) ASSERT_EQ(ColorAt(back, x, 5)[3], ColorAt(source, x, 5)[3]);
  }
  Picture greys = PictureOf(Bgra, 256, 1);
  // Greys have neutral chroma, so only luma is rounded and the tolerance can drop to 1.
  for (int x = 0; x < 256; ++x) SetColorAt(greys, x, 0, {x, x, x, 255 - x});
  for (const PixelFormatCode via : {Yuv4444, Yuv4444_709}) {
    EXPECT_TRUE(SamePixels(Converted(Converted(greys, via), Bgra), greys, 1));
  }
  // RGB without alpha keeps the colours bit for bit, and alpha returns as 255.
  const Picture colors = PictureOf(Bgra, 32, 6), rgb = Converted(colors, Rgb24), back = Converted(rgb, Bgra);
  for (uint32_t x = 0; x < 32; ++x) {
    const Color in = ColorAt(colors, x, 5);
    EXPECT_EQ(ColorAt(back, x, 5), (Color{in[0], in[1], in[2], 255}));
  }
}

// Chroma must not depend on the route: going through Uyvy, or starting from RGB without alpha, has
// to give the same bytes as direct conversion from BGRA.
TEST(ScalarKernels, SubsampleAlikeFromEveryRgbLayout) {
  const Picture bgra = PictureOf(Bgra, 32, 6), rgb = Converted(bgra, Rgb24);
  for (const PixelFormatCode planar : {Yuv422P, Yuv422PB}) {
    const Picture direct = Converted(bgra, planar);
    EXPECT_TRUE(SamePixels(Converted(Converted(bgra, Uyvy), planar), direct)) << static_cast<int>(planar);
    if (planar == Yuv422P) {
      EXPECT_TRUE(SamePixels(Converted(rgb, planar), direct));
    }
  }
  for (const PixelFormatCode target : {Uyvy, Yuy2, Yuv420P}) {
    EXPECT_TRUE(SamePixels(Converted(rgb, target), Converted(bgra, target))) << static_cast<int>(target);
  }
}

TEST(ScalarKernels, KeepTheFieldsOfInterlacedChromaApart) {
  // With alpha 0, which is what a planar source gives BGRA.
  Picture stripes = PictureOf(Bgra, 6, 8);
  for (uint32_t y = 0; y < 8; ++y) {
    for (uint32_t x = 0; x < 6; ++x) SetColorAt(stripes, x, y, y % 2 ? Color{255, 0, 0, 0} : Color{0, 0, 255, 0});
  }
  const Picture interlaced = Converted(Converted(stripes, Yuv420PI), Bgra);
  const Picture progressive = Converted(Converted(stripes, Yuv420P), Bgra);
  EXPECT_TRUE(SamePixels(interlaced, stripes, 2));
  EXPECT_GT(std::abs(ColorAt(progressive, 3, 4)[2] - 255), 60) << "the rows of a block share their chroma";
}

// Each sample is stored as 10 bits, lowest bits first, with four times its 8-bit value, so 255
// becomes 1020. A row of 32 samples fills exactly 40 bytes, which lets one index run on across
// both rows.
TEST(ScalarKernels, PackTenBits) {
  const Picture source = PictureOf(Uyvy, 16, 2, kOddPitch);
  const Bytes packed = Converted(source, Yuv422x10).Pixels(), samples = source.Pixels();
  for (size_t i = 0; i < samples.size(); ++i) {
    const size_t bit = 10 * i;
    // Sample 1 starts at bit 10, that is at byte 1 with a shift of 2. The shift is at most 6, so
    // 10 bits always fit in the two bytes read.
    EXPECT_EQ((packed[bit / 8] | packed[bit / 8 + 1] << 8) >> bit % 8 & 1023, 4 * samples[i]) << i;
  }
}

TEST(GenericStyle, KeepsSamplesBetweenLayoutsOfOneStandard) {
  for (const auto& [from, to] : {std::pair{Yuv4444, YCbCrA},
                                 {Yuv4444_709, YCbCrA709},
                                 {Yuv420P, Yuv420P},
                                 {Yuv422PB, Yuv422P},
                                 {Yuv411P, YCbCr24}}) {
    // Width 20 is a whole number of groups of four for Yuv411P and reaches into a second block of
    // sixteen for Yuv422PB.
    const Picture source = PictureOf(from, 20, 4), target = Converted(source, to, Generic);
    for (uint32_t i = 0; i < 80; ++i) ASSERT_EQ(ColorAt(target, i % 20, i / 20), ColorAt(source, i % 20, i / 20));
  }
}

}  // namespace
}  // namespace Ixo2::test
