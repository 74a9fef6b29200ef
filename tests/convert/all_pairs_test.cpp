/*
 * Runs the colour converter over each ordered pair of image codes and checks five things: which
 * styles accept which pairs, the reported matrices, the extent of what is written, the colour of a
 * flat picture, and the exact samples of the scalar style. The tests share one driver that walks
 * the pairs and a probe that tries a style on a tiny picture, so that pairs a style refuses can be
 * skipped. Expected values come from two sources: Encode computes them independently of the
 * converter, while Transformed applies the matrix that the converter reports after a conversion.
 */
#include <algorithm>
#include <cmath>
#include <map>
#include <numeric>

#include "samples.h"

// What holds for every pair of codes.
namespace Ixo2::test {
namespace {

using enum PixelFormatCode;
using enum ProcessingStyleEnum;
using convert::FormatRule;
using convert::FormatSet;
using convert::RuleOf;

// These codes are left out wherever samples are compared as 8-bit colour: as targets in the region
// and formula tests, and on either side in the flat colour test.
constexpr FormatSet kNot8BitColor{Key, Yuv422x10, Yuv422x10_709, Yuv4224x10_709};

// Relies on the order of the Shaping enumerators: Shaped and those after it count. The code must
// have a rule, since the pointer is dereferenced unchecked.
bool IsShaped(PixelFormatCode code) { return RuleOf(code)->shaping >= FormatRule::Shaping::Shaped; }
bool IsMonochrome(PixelFormatCode code) { return RuleOf(code)->content == FormatRule::Content::Monochrome; }

// Pairs of a code with itself are included. A return in the body, or a failed ASSERT, ends only
// the current pair; the walk goes on with the next.
template <class Body>
void ForEachPair(Body body) {
  for (const PixelFormatCode from : AllImageCodes()) {
    for (const PixelFormatCode to : AllImageCodes()) {
      SCOPED_TRACE(PairName(from, to));
      body(from, to);
    }
  }
}

std::map<PixelFormatCode, Picture> PictureOfEachCode(uint32_t width, uint32_t height, Storage storage, uint32_t seed) {
  std::map<PixelFormatCode, Picture> pictures;
  for (const PixelFormatCode code : AllImageCodes())
    pictures.emplace(code, PictureOf(code, width, height, storage, seed));
  return pictures;
}

bool Converts(ProcessingStyleEnum style, PixelFormatCode from, PixelFormatCode to) {
  // Built once, on the first call, because the probe runs for each pair and style. Conversions
  // write into these pictures, and when both codes are equal the source and target are the same
  // picture, so only the status may be relied on, not the pixels.
  static const auto kPictures = PictureOfEachCode(8, 1, kTight, 1);
  ImageView source = kPictures.at(from).View({}), target = kPictures.at(to).View({});
  return ColorSpaceConverter().Do(source, target, style) == kOk;
}

TEST(AllPairs, EachStyleHasItsPairs) {
  std::map<ProcessingStyleEnum, int> counts;
  ForEachPair([&](PixelFormatCode from, PixelFormatCode to) {
    // Each success adds one, so a count is the number of ordered pairs that the style accepts. A
    // new code or kernel may change the totals below.
    for (const auto style : {ScalarFloat, ScalarFixed, IntegerSimd, FloatSimd, Generic})
      counts[style] += Converts(style, from, to);
    EXPECT_EQ(Converts(Best, from, to),
              Converts(IntegerSimd, from, to) || Converts(ScalarFloat, from, to) || Converts(Generic, from, to));
    EXPECT_EQ(Converts(Reference, from, to), Converts(IntegerSimd, from, to));
  });
  EXPECT_EQ(counts[ScalarFloat], 143) << "and Rgb24 to OpaqueShapedBgra, which no image has";
  EXPECT_EQ(counts[IntegerSimd], 156) << "and the same";
  EXPECT_EQ(counts[ScalarFixed], 7);
  EXPECT_EQ(counts[FloatSimd], 1);
  EXPECT_EQ(counts[Generic], 31 * 31);
}

// Both take the matrix of a pair from one table; only the scalar style leaves the one between the standards unrounded.
TEST(AllPairs, ScalarAndIntegerStylesReportOneMatrix) {
  const auto pictures = PictureOfEachCode(8, 1, kTight, 1);
  ForEachPair([&](PixelFormatCode from, PixelFormatCode to) {
    if (from == to || !Converts(ScalarFloat, from, to) || !Converts(IntegerSimd, from, to)) return;
    ColorSpaceConverter scalar, integer;
    ImageView source = pictures.at(from).View({}), target = pictures.at(to).View({});
    ASSERT_EQ(scalar.Do(source, target, ScalarFloat), kOk);
    ASSERT_EQ(integer.Do(source, target, IntegerSimd), kOk);
    double m[2][16], o[2][8];
    scalar.GetMatrixCoef(m[0]);
    integer.GetMatrixCoef(m[1]);
    scalar.GetOffset(o[0]);
    integer.GetOffset(o[1]);
    // Coefficients may differ by up to 1/8192, about 0.00012, to allow for rounding; the offsets
    // must agree exactly.
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(m[0][i], m[1][i], 1.0 / 8192) << i;
    for (int i = 0; i < 8; ++i) EXPECT_EQ(o[0][i], o[1][i]) << i;
  });
}

struct Geometry {
  uint32_t width, height;
  Rectangle region;
  WhichFieldEnum field;
  Storage storage;
};

// Whether a conversion left the same samples in two targets that started out different in every byte.
testing::AssertionResult WroteWholeView(const Picture& a, const Picture& b, const Geometry& geometry) {
  const Rectangle& region = geometry.region;
  const bool isFrame = geometry.field == WhichFieldEnum::Frame;
  for (int y = region.getTop(); y < region.getTop() + region.getHeight(); ++y) {
    // Parity is that of the picture's line, not of the line within the region: a region of one
    // line at top 5 is visited for OddLines.
    if (!isFrame && (y % 2 == 0) != (geometry.field == WhichFieldEnum::EvenLines)) continue;
    // Chroma of 4:2:0 is compared only in frames, and only on lines whose chroma row exists;
    // otherwise channel 1, the luma, alone is compared.
    const bool lumaOnly = Is420(a) && (!isFrame || ChromaRowOf(a, y) >= a.Rows(1));
    for (int x = region.getLeft(); x < region.getLeft() + region.getWidth(); ++x) {
      // The targets began as 0 and 255, so a sample that the conversion skipped still differs,
      // while a written one is equal in both.
      if (lumaOnly ? SampleAt(a, x, y, 1) == SampleAt(b, x, y, 1) : ColorAt(a, x, y) == ColorAt(b, x, y)) continue;
      return testing::AssertionFailure() << "pixel " << x << ", " << y << " was not written";
    }
  }
  return testing::AssertionSuccess();
}

void FillAll(Picture& picture, uint8_t value) {
  for (uint32_t plane = 0; plane < picture.PlaneCount(); ++plane) picture.Fill({value}, plane);
}

TEST(AllPairs, WritesTheWholeRegionOrNothing) {
  using enum WhichFieldEnum;
  const Geometry geometries[] = {
      {36, 6, {0, 0, 36, 6}, Frame, kTight},    {24, 10, {16, 4, 3, 3}, Frame, kOddPitch},
      {20, 6, {0, 0, 19, 6}, OddLines, kTight}, {12, 10, {0, 0, 9, 10}, OddLines, kBottomUp},
      {4, 2, {0, 0, 1, 2}, OddLines, kTight},   {4, 6, {0, 5, 4, 1}, OddLines, kTight},
      {8, 8, {0, 0, 8, 4}, OddLines, kTight},   {10, 8, {2, 0, 5, 4}, EvenLines, kBottomUp},
  };
  for (const Geometry& geometry : geometries) {
    SCOPED_TRACE(testing::Message() << "geometry " << &geometry - geometries);
    // The light pictures may start as noise, since they are filled with 255 before each use. The
    // blank ones stay zero throughout, as the reference for untouched bytes.
    const auto sources = PictureOfEachCode(geometry.width, geometry.height, geometry.storage, 1);
    auto dark = sources, light = sources, blank = sources;
    for (auto* pictures : {&dark, &blank}) {
      for (auto& entry : *pictures) FillAll(entry.second, 0);
    }
    ForEachPair([&](PixelFormatCode from, PixelFormatCode to) {
      ImageView source = sources.at(from).View(geometry.region, geometry.field);
      ImageView first = dark.at(to).View(geometry.region, geometry.field);
      ImageView second = light.at(to).View(geometry.region, geometry.field);
      for (const auto style : {ScalarFloat, ScalarFixed, FloatSimd, Best, Generic}) {
        ColorSpaceConverter converter;
        if (converter.Do(source, first, style) != kOk) {
          // A refused conversion must not have written anything, so the target still has to equal
          // the zero picture.
          ASSERT_TRUE(SamePixels(dark.at(to), blank.at(to))) << static_cast<int>(style);
          continue;
        }
        FillAll(light.at(to), 255);
        ASSERT_EQ(converter.Do(source, second, style), kOk);
        EXPECT_TRUE(UnchangedOutside(first, dark.at(to), blank.at(to))) << static_cast<int>(style);
        if (!kNot8BitColor.Has(to)) {
          EXPECT_TRUE(WroteWholeView(dark.at(to), light.at(to), geometry)) << static_cast<int>(style);
        }
        // The same target serves the next style and later sources, which need it to be zero again
        // for both the refusal check and the comparison with the light picture.
        FillAll(dark.at(to), 0);
      }
    });
  }
}

// A colour of red, green and blue from 0 to 1 in a code, straight from the standards.
Color Encode(PixelFormatCode code, double red, double green, double blue) {
  const FormatRule& rule = *RuleOf(code);
  const auto level = [](double value, int zero, int span) {
    return static_cast<int>(std::lround(zero + value * span));
  };
  if (rule.layout.space == ColorSpaceEnum::Rgb) {
    // The two studio codes span 16 to 235, the other RGB codes 0 to 255. Red 0.8 thus gives 16 +
    // 0.8 * 219 = 191.2, so 191, or 204 in full range.
    const int zero = code == StudioBgra || code == ClampedStudioBgra ? 16 : 0, span = zero ? 219 : 255;
    return {level(blue, zero, span), level(green, zero, span), level(red, zero, span), 255};
  }
  const bool bt709 = rule.standard == ColorSpaceDetailEnum::Bt709;
  const double kr = bt709 ? 0.2126 : 0.299, kb = bt709 ? 0.0722 : 0.114;
  const double luma = kr * red + (1 - kr - kb) * green + kb * blue;
  // Dividing by 1 - kb or 1 - kr scales the differences to -1 to 1, so chroma spans 16 to 240. For
  // 0.8, 0.15, 0.45 without Bt709, luma is 0.37855, which gives Cb 137, Y 99 and Cr 195.
  return {level((blue - luma) / (1 - kb), 128, 112), level(luma, 16, 219), level((red - luma) / (1 - kr), 128, 112),
          255};
}

TEST(AllPairs, KeepsAnOpaqueColor) {
  ForEachPair([&](PixelFormatCode from, PixelFormatCode to) {
    if (kNot8BitColor.Has(from) || kNot8BitColor.Has(to)) return;
    const Picture source = PictureOfColors(from, 36, 4, {Encode(from, 0.8, 0.15, 0.45)});
    Color expected = Encode(to, 0.8, 0.15, 0.45);
    for (const auto style : {ScalarFloat, IntegerSimd, Generic}) {
      if (!Converts(style, from, to)) continue;
      const Picture target = Converted(source, to, style);
      // Column 35 is the last of the 36 and row 3 the last of the four, so the end of a row is
      // checked as well as its start.
      for (const uint32_t x : {1, 35}) {
        for (int channel = 0; channel < 3; ++channel) {
          // A monochrome code converted to itself has its chroma left unchecked; from another
          // code, chroma must come out near the neutral 128.
          if (IsMonochrome(to) && channel != 1 && from == to) continue;
          const int wanted = IsMonochrome(to) && channel != 1 ? 128 : expected[channel];
          EXPECT_NEAR(ColorAt(target, x, 3)[channel], wanted, 3) << static_cast<int>(style) << ", " << channel;
        }
      }
    }
  });
}

// Must follow a successful Do on the same converter, so that the matrix is that of the pair.
// Offsets 0 to 2 are added before the matrix and 4 to 6 after it; alpha passes through unchanged.
Color Transformed(const ColorSpaceConverter& converter, Color in) {
  double m[16], o[8];
  converter.GetMatrixCoef(m);
  converter.GetOffset(o);
  Color out = in;
  for (int r = 0; r < 3; ++r) {
    const double sum = m[4 * r] * (in[0] + o[0]) + m[4 * r + 1] * (in[1] + o[1]) + m[4 * r + 2] * (in[2] + o[2]);
    // Clamps first and then truncates rather than rounds: 98.9 becomes 98, and 300.2 becomes 255.
    out[r] = static_cast<int>(std::clamp(sum + o[4 + r], 0.0, 255.0));
  }
  return out;
}

// On noise, for the pairs that neither shape nor unshape: each pixel through the reported matrix, and then the mean of
// the chroma that shares a sample.
TEST(AllPairs, ScalarStyleFollowsThePlainFormula) {
  constexpr uint32_t kWidth = 20, kHeight = 4;
  // For these pairs a shared chroma sample takes the value of its first pixel instead of the mean.
  constexpr convert::FormatPairs kTakeFirstChroma{{Yuv4444, Yuv4444_709, ShapedYuv4444, YCbCrA, YCbCr24},
                                                  {Uyvy, Uyvy709, Yuv4224, Yuv4224_709, ShapedYuv4224}};
  ForEachPair([&](PixelFormatCode from, PixelFormatCode to) {
    if (!Converts(ScalarFloat, from, to) || kNot8BitColor.Has(to)) return;
    const Picture source = PictureOf(from, kWidth, kHeight, kOddPitch),
                  target = PictureOf(to, kWidth, kHeight, kBottomUp, 2);
    if (IsShaped(from) != IsShaped(to) && HasAlpha(target)) return;
    ColorSpaceConverter converter;
    converter.SetAlphaChannel(77);
    ASSERT_EQ(converter.Do(source.view(), target.view(), ScalarFloat), kOk);

    // Keyed by the address of the target sample, so pixels that share a chroma sample collect in
    // one list without any knowledge of the layout. Pixels are visited row by row, which puts the
    // top left one of a group at the front.
    std::map<const uint8_t*, std::vector<int>> contributions;
    for (uint32_t i = 0; i < kWidth * kHeight; ++i) {
      Color color = ColorAt(source, i % kWidth, i / kWidth);
      // A source without alpha gets the 77 set on the converter, except a planar one, for which 0
      // is expected.
      if (!HasAlpha(source)) color[3] = source.image().GetPixelPacking() == formats::kPlanar ? 0 : 77;
      // Clamped sources are limited to 16 to 235 before the matrix is applied, but not when the
      // code is converted to itself.
      if ((from == ClampedBgra || from == ClampedStudioBgra) && from != to) {
        for (int channel = 0; channel < 3; ++channel) color[channel] = std::clamp(color[channel], 16, 235);
      }
      color = Transformed(converter, color);
      if (IsMonochrome(to) && from != to) color[0] = color[2] = 128;
      for (uint32_t channel = 0; channel < target.image().GetNumberOfChannels(); ++channel) {
        contributions[&SampleAt(target, i % kWidth, i / kWidth, channel)].push_back(color[channel]);
      }
    }
    for (const auto& [sample, values] : contributions) {
      // The mean is taken of values already truncated and is truncated again: 101 and 102 give 203
      // / 2 = 101. A sample that serves one pixel is its own mean.
      const int mean = std::accumulate(values.begin(), values.end(), 0) / static_cast<int>(values.size());
      ASSERT_EQ(*sample, kTakeFirstChroma.Has(from, to) ? values.front() : mean);
    }
  });
}

}  // namespace
}  // namespace Ixo2::test
