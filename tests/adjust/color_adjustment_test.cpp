/*
 * Compares color adjustment with a model that computes the expected bytes pixel by pixel. Expected
 * converts Bgra pixels to YCbCr, applies the floating or the fixed-point formula and converts
 * back, while other component orders go straight to the formula. The tests cover processor levels,
 * layouts, storages and in-place use, then fixed pixels, neutral settings and refused arguments.
 */
#include "ixo2/color_adjustment.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "convert/color_matrix.h"
#include "support/picture.h"
#include "support/processor_cap.h"

namespace Ixo2::test {
namespace {

constexpr auto kScalar = ProcessingStyleEnum::ScalarFloat;
constexpr auto kInteger = ProcessingStyleEnum::IntegerSimd;
// In the fixed-point formula this gain becomes 256 * 127.99609375 = 32767, the largest signed
// 16-bit value.
constexpr double kMaxGain = 127.99609375;

struct Settings {
  double brightness = 0, contrast = 1, saturation = 1, hue = 0, gamma = 1;
};

// A hue of 1e-7 degrees has a cosine that rounds to exactly 1 while its sine is not 0, so it
// reaches the model's unrotated branch without being neutral. The later rows push gains and
// offsets to where clamping matters.
constexpr Settings kSettings[] = {
    {},
    {.hue = 1e-7},
    {0.1, 1.3, 0.7, 33, 0.8},
    {-0.5, 2, 1.9, -135, 2.2},
    {-0.9, 64, 63.996, -100},
    {1, kMaxGain, kMaxGain, 45},
    {-1, kMaxGain, 0, 180, 0},
};

Status Adjust(const Settings& settings, ImageView source, ImageView target, ProcessingStyleEnum style) {
  ColorAdjustment adjustment;
  adjustment.SetBrightness(settings.brightness);
  adjustment.SetContrast(settings.contrast);
  adjustment.SetSaturation(settings.saturation);
  adjustment.SetHue(settings.hue);
  adjustment.SetYgamma(settings.gamma);
  return adjustment.Do(source, target, style);
}

using Color = std::array<int, 3>;  // Cb, Y, Cr or B, G, R.

// The cast drops the fraction before clamping, so 191.5 gives 191 and -0.9 gives 0.
int Limit(double value) { return std::clamp(static_cast<int>(value), 0, 255); }

// Both forms work on offsets from 128 for chroma and 16 for luma, but they round and clamp at
// different points, so their results can differ.
Color ExpectedYCbCr(Color color, const Settings& s, bool fixedPoint) {
  const double cosine = std::cos(2 * s.hue * 3.14159265 / 360), sine = std::sin(2 * s.hue * 3.14159265 / 360);
  const int offset = static_cast<int>(255 * s.brightness);
  const int u = color[0] - 128, y = color[1] - 16, v = color[2] - 128;
  if (fixedPoint) {
    // Sine and cosine are truncated to 7 fractional bits and gains rounded to 8. For hue 45 and
    // saturation 0.5, chroma offsets of 100 and 100 give c = n = 90, then 18000 >> 7 = 140, 140 *
    // 128 >> 8 = 70, and 198 after adding 128.
    const int c = static_cast<int>(128 * cosine), n = static_cast<int>(128 * sine);
    const auto gain = [](int value, double factor) { return value * static_cast<int>(256 * factor + 0.5) >> 8; };
    return {Limit(gain((u * c + v * n) >> 7, s.saturation) + 128), Limit(gain(y, s.contrast) + offset + 16),
            Limit(gain((v * c - u * n) >> 7, s.saturation) + 128)};
  }
  const auto chroma = [&](int before, double rotated) {
    // The rotated value is truncated and clamped before saturation applies. In the same example
    // 141.4 + 128 is limited to 255, and 127 * 0.5 + 128 gives 191, not 198. When the cosine is 1
    // the byte is used as it is, since a tiny sine could pull a whole number just below itself and
    // truncation would lose 1.
    return Limit(((cosine == 1 ? before : Limit(std::trunc(rotated) + 128)) - 128) * s.saturation + 128);
  };
  // Luma is clamped after contrast and again after brightness. With contrast 2 and brightness
  // -0.5, 250 becomes 484, is limited to 255 and ends at 255 - 127 = 128; the fixed-point form
  // clamps once, at 357, and gives 255.
  return {chroma(color[0], u * cosine + v * sine), Limit(Limit(y * s.contrast + 16) + offset),
          chroma(color[2], v * cosine - u * sine)};
}

Color Converted(Color color, const convert::ColorTransform& transform) {
  Color result;
  for (int row = 0; row < 3; ++row) {
    double sum = transform.offsets[convert::kPost][row];
    // The first offsets are added to the inputs before the matrix, the others to the sum.
    for (int i = 0; i < 3; ++i) sum += transform.matrix[row][i] * (color[i] + transform.offsets[convert::kPre][i]);
    result[row] = Limit(sum);
  }
  return result;
}

Picture Expected(const Picture& source, const Settings& settings, bool fixedPoint) {
  static const auto toYCbCr = convert::GetConversionMatrixForMode(convert::ConversionMode::FullRgbToBt601);
  static const auto toRgb = convert::GetConversionMatrixForMode(convert::ConversionMode::Bt601ToFullRgb);
  const ComponentOrderEnum order = source.image().GetComponentOrder();
  const uint32_t pixelBytes = source.RowBytes() / source.view().GetWidth();
  // Starting from a copy means that bytes the loop does not write, such as the fourth of a pixel,
  // are expected to keep the source's value. Gamma plays no part in this model.
  Picture expected = source;
  for (uint32_t y = 0; y < source.Rows(); ++y) {
    for (uint8_t* p = expected.Row(y); p < expected.Row(y) + source.RowBytes(); p += pixelBytes) {
      // In YCbCrA luma is byte 0 and Cb byte 1, so the first two are swapped to give the order
      // that Color uses, and swapped back when stored.
      const int first = order == ComponentOrderEnum::YCbCrA ? 1 : 0;
      Color color = {p[first], p[1 - first], p[2]};
      if (order == ComponentOrderEnum::Bgra) color = Converted(color, toYCbCr);
      color = ExpectedYCbCr(color, settings, fixedPoint);
      if (order == ComponentOrderEnum::Bgra) color = Converted(color, toRgb);
      p[first] = color[0];
      p[1 - first] = color[1];
      p[2] = color[2];
    }
  }
  return expected;
}

TEST(ColorAdjustment, FollowsTheFormulaInEveryColumn) {
  const std::pair<uint32_t, Storage> geometries[] = {{1, kTight}, {13, kOddPitch}, {32, kAligned}, {85, kBottomUp}};
  for (const auto level : kAllLevels) {
    const ProcessorCap cap(level);
    for (const Format& format : {formats::Bgra, formats::Rgb24, formats::Yuv4444, formats::YCbCrA}) {
      for (const auto& [width, storage] : geometries) {
        for (const Settings& settings : kSettings) {
          SCOPED_TRACE(testing::Message() << format.name << ", width " << width << ", hue " << settings.hue);
          const Picture source(format(width, 3), storage), target(format(width, 3), kTight, 2);
          ASSERT_EQ(Adjust(settings, source.view(), target.view(), kScalar), kOk);
          EXPECT_TRUE(SamePixels(target, Expected(source, settings, false)));

          // The integer style follows the fixed-point formula from MmxSse up; below that level it
          // must match the floating one.
          const Picture expected = Expected(source, settings, level >= CPUinstructionSetEnum::MmxSse);
          ASSERT_EQ(Adjust(settings, source.view(), target.view(), kInteger), kOk);
          EXPECT_TRUE(SamePixels(target, expected));
          // The in-place run overwrites the source, so it has to come after the expected picture
          // and both other runs.
          ASSERT_EQ(Adjust(settings, source.view(), source.view(), kInteger), kOk);
          EXPECT_TRUE(SamePixels(source, expected)) << "in place";
        }
      }
    }
  }
}

TEST(ColorAdjustment, AdjustsPairsWithGammaInARegionOfAField) {
  for (const Storage& storage : kAllStorages) {
    for (const int32_t width : {0, 1, 7, 8}) {
      for (const Settings& settings : kSettings) {
        const Picture source(formats::Uyvy(8, 3), storage), target(formats::Uyvy(10, 6), storage, 2), expected = target;
        for (uint32_t y = 0; y < 3; ++y) {
          for (int32_t x = 0; x < width; ++x) {
            const uint8_t* from = source.Row(y) + x / 2 * 4;
            // Source row y lands on target row 2 * y, as the view takes the even lines, and the 4
            // skips the two pixels left of the region. At width 7 the last pair changes its chroma
            // and first luma, and its second luma must survive.
            uint8_t* to = expected.Row(2 * y) + 4 + x / 2 * 4;
            const int luma = x % 2 == 0 ? 1 : 3;
            const Color color = ExpectedYCbCr({from[0], from[luma], from[2]}, settings, false);
            to[0] = color[0];
            // Gamma acts on the luma already clamped, and the 0.5 rounds it. A gamma of 0 turns
            // every luma into 255, black included, because pow(0, 0) is 1.
            to[luma] = Limit(255 * std::pow(color[1] / 255.0, settings.gamma) + 0.5);
            to[2] = color[2];
          }
        }
        const ImageView view = target.View({2, 0, width, 6}, WhichFieldEnum::EvenLines);
        ASSERT_EQ(Adjust(settings, source.view(), view, kScalar), kOk);
        EXPECT_TRUE(SamePixels(target, expected)) << storage << ", width " << width << ", hue " << settings.hue;
      }
    }
  }
}

TEST(ColorAdjustment, GivesTheWorkedNumbers) {
  const double nan = std::nan("");
  // Out-of-range settings are limited, not wrapped: hue -270 acts as -180 and turns a Cb offset of
  // -28 into 28, giving 156, whereas 90 degrees would have moved it to Cr. NaN settings give the
  // result of zero gains and no brightness offset.
  const struct {
    Settings settings;
    Bytes pixel, scalar, integer;
  } cases[] = {
      {{.brightness = -0.5, .contrast = 2}, {1, 250, 2, 3}, {1, 128, 2, 3}, {1, 255, 2, 3}},
      {{.hue = 90}, {100, 9, 150, 3}, {149, 9, 156, 3}, {150, 9, 156, 3}},
      {{.saturation = 0.5, .hue = 45}, {228, 100, 228, 3}, {191, 100, 128, 3}, {198, 100, 128, 3}},
      // Settings out of range.
      {{.brightness = -9, .contrast = 200, .hue = -270}, {100, 18, 128, 3}, {156, 0, 128, 3}, {156, 16, 128, 3}},
      {{.contrast = -1, .saturation = 1000}, {127, 99, 129, 3}, {0, 16, 255, 3}, {0, 16, 255, 3}},
      {{nan, nan, nan, nan, nan}, {1, 99, 2, 3}, {128, 16, 128, 3}, {128, 16, 128, 3}},
  };
  for (const auto& c : cases) {
    for (const auto style : {kScalar, kInteger}) {
      Picture picture(formats::Yuv4444(1, 1));
      picture.Fill(c.pixel);
      ASSERT_EQ(Adjust(c.settings, picture.view(), picture.view(), style), kOk);
      EXPECT_EQ(picture.Pixels(), style == kScalar ? c.scalar : c.integer);
    }
  }
}

TEST(ColorAdjustment, NeutralSettingsKeepYCbCrAndNearlyKeepRgb) {
  for (const Format& format : {formats::Bgra, formats::Yuv4444}) {
    const Picture source(format(256, 64)), scalar(format(256, 64), kTight, 2), integer = scalar;
    ASSERT_EQ(ColorAdjustment().Do(source.view(), scalar.view(), kScalar), kOk);
    ASSERT_EQ(ColorAdjustment().Do(source.view(), integer.view(), kInteger), kOk);
    // YCbCr must come back exactly, while RGB may be off by 2 after its trip through YCbCr and
    // back.
    EXPECT_TRUE(SamePixels(scalar, source, format.space == ColorSpaceEnum::Rgb ? 2 : 0));
    EXPECT_TRUE(SamePixels(integer, scalar));
  }
}

TEST(ColorAdjustment, RefusesWithoutWriting) {
  using namespace formats;
  // The same 16-bit pair appears under two styles below, because the status depends on the style
  // as well as on the formats.
  const ImageDescriptor deep = WithDepth(Bgra(4, 2), AggregateBitsPerChannelEnum::Bits16);
  const struct {
    ImageDescriptor source, target;
    ProcessingStyleEnum style;
    Status status;
  } cases[] = {
      {Yuv422P(4, 2), Uyvy(4, 2), ProcessingStyleEnum::Best, kUnsupportedPacking},
      {Bgra(4, 2), Bgra(4, 2), ProcessingStyleEnum::Best, kUnknownStyle},
      {Bgra(4, 2), Bgra(4, 2), ProcessingStyleEnum::ScalarFixed, kUnsupportedFormat},
      {Bgra(4, 2), Bgra(4, 2), ProcessingStyleEnum::FloatSimd, kUnsupportedFormat},
      {Bgra(4, 2), Rgb24(4, 2), kScalar, kUnsupportedPacking},
      {Yuv4444(4, 2), YCbCrA(4, 2), kScalar, kUnsupportedPacking},
      {Yuv444(4, 2), Yuv444(4, 2), kScalar, kUnsupportedPacking},
      {Yuy2(4, 2), Yuy2(4, 2), kScalar, kUnsupportedPacking},
      {Uyvy(4, 2), Yuv4224(4, 2), kScalar, kUnsupportedPacking},
      {Key(4, 2), Key(4, 2), kScalar, kUnsupportedPacking},
      {deep, deep, kScalar, kUnsupportedPacking},
      {deep, deep, kInteger, kUnsupportedFormat},
      {Uyvy(4, 2), Uyvy(4, 2), kInteger, kUnsupportedFormat},
      {Yuv4444(4, 2), Bt709(Yuv4444(4, 2)), kInteger, kUnsupportedFormat},
      {Shaped(Bgra(4, 2)), Bgra(4, 2), kInteger, kUnsupportedFormat},
  };
  for (const auto& c : cases) {
    const Picture source(c.source), before(c.target, kTight, 2), target = before;
    EXPECT_EQ(Adjust({}, source.view(), target.view(), c.style), c.status) << "case " << &c - cases;
    // A refusal must leave the target's pixels as they were.
    EXPECT_TRUE(SamePixels(target, before));
  }

  const Picture good(Bgra(4, 2));
  Image invalid(nullptr, 16, Bgra(4, 2), 1, 1);
  EXPECT_EQ(Adjust({}, {}, good.view(), kScalar), kMissingMemory);
  EXPECT_EQ(Adjust({}, good.view(), &invalid, kInteger), kMissingMemory);
}

}  // namespace
}  // namespace Ixo2::test
