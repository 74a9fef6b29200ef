/*
 * Checks the gradient wipes: plain, with conversion from video to RGB, and with a coloured border.
 * A wipe turns each gradient level into a weight for source 1, by a ramp that starts at a
 * threshold and rises with a gain. The code under test does this in floating point, in fixed point
 * or in narrow integer lanes, with slightly different rounding, so each has a model here. The
 * tests state which model applies to a format, style, processor level and pair of parameters, then
 * compare whole scenes or worked pixels.
 */
#include <algorithm>
#include <cmath>

#include "composite/pixel_color.h"
#include "convert/int_kernel_params.h"
#include "image/layout.h"
#include "image/plane.h"
#include "ixo2/color_space_converter.h"
#include "scene.h"

namespace Ixo2::test {
namespace {

using namespace formats;

constexpr uint32_t kRed = 0xC0FF0000;

// Moves a ramp of this width from wholly below level 0 at position 0 to wholly above 255 at
// position 1. At 0.4 and width 150 it starts at 405 * 0.4 - 150 = 12, as a fraction of 255.
double Threshold(double position, double width) { return (width + 255) / 255 * position - width / 255; }

// The gain is per level and 255 scales it to an alpha. With a threshold at level 12 and a gain of
// 1 / 151, level 50 gives 38 * 255 / 151 = 64.
int FloatAlpha(int level, double threshold, double gain) {
  return static_cast<int>(std::clamp(std::max(level - 255 * threshold, 0.0) * (255 * gain), 0.0, 255.0) + 0.5);
}

// Level and gain carry 8 fraction bits each, removed with rounding by the final shift. Level 128
// at threshold 0.5 and gain 1 gives (128 * 65280 + 32768) >> 16 = 128. The product has to fit an
// int, which at gain 1 and threshold 0 it would not for level 255. The callers use a softness of 2
// or more.
int FixedAlpha(int level, double threshold, double gain) {
  const int above = std::max(256 * level - static_cast<int>(threshold * 255 * 256), 0);
  return std::min((above * static_cast<int>(gain * 255 * 256) + 32768) >> 16, 255);
}

// 32640 is 128 * 255. With 7 fraction bits on each side and no rounding, level 128 at threshold
// 0.5 and gain 1 gives 64 * 32640 >> 14 = 127, one less than the other two models.
int LaneAlpha(int level, double threshold, double gain) {
  const int above = std::clamp(128 * level - static_cast<int>(32640 * threshold), 0, 32640);
  return std::min(above * static_cast<int>(32640 * gain) >> 14, 255);
}

// The alpha is the weight of source 1. The parameters are captured by value, so the formula stays
// valid after this returns.
Formula WipeBy(int (*alphaAt)(int, double, double), double threshold, double gain) {
  return [=](const Sample& s) { return RoundedMix(s.source0, s.source1, alphaAt(s.level, threshold, gain)); };
}

Status Wipe(Scene& scene, double position, double softness, Style style) {
  return IxoCompositor().CompositeTwoSrcAndAlphaGradient(scene.source0, scene.source1, scene.control, scene.target,
                                                         position, softness, style);
}

// Depends on the cap in force, so it must be asked inside the check and not once per test.
bool HasLanes() { return ProcessorLevelCap() >= CPUinstructionSetEnum::MmxSse; }

TEST(GradientWipe, PixelsUseLanesWhileTheyCanHoldTheRamp) {
  for (const double softness : {0.0, 150.0, 257.0, 4000.0}) {
    ForEachScene(Bgra, {Style::ScalarFixed, Style::FloatSimd}, [&](Scene& scene, Style style) {
      ASSERT_EQ(Wipe(scene, 0.4, softness, style), kOk);
      // A wide ramp starts far below zero, down to -softness / 255 at position 0, and from 255 on
      // the floating-point result is expected. ScalarFixed also gives floating-point results for
      // these pixels.
      const bool lanes = style == Style::FloatSimd && HasLanes() && softness < 255;
      scene.Expect(WipeBy(lanes ? LaneAlpha : FloatAlpha, Threshold(0.4, softness), 1 / (1 + softness)));
    });
  }
}

TEST(GradientWipe, PairsAndTheirAlphaPlanes) {
  for (const Cast& cast : {Cast(Uyvy), Cast(Yuv4224), Cast(Uyvy, Yuv4224, Yuv4224), Cast(Yuv4224, Uyvy, Yuv4224),
                           Cast(Uyvy, Uyvy, Yuv4224)}) {
    for (const double softness : {2.0, 150.0}) {
      ForEachScene(cast, {Style::FloatSimd, Style::Best}, [&](Scene& scene, Style style) {
        ASSERT_EQ(Wipe(scene, 0.6, softness, style), kOk);
        // For pairs Best means fixed point at each processor level and FloatSimd means floating
        // point. The alpha planes follow the same ramp, with 255 for a source that has none.
        scene.Expect(
            WipeBy(style == Style::Best ? FixedAlpha : FloatAlpha, Threshold(0.6, softness), 1 / (1 + softness)));
      });
    }
  }
}

TEST(GradientWipe, OnlySourceOneIsTakenAtItsWordThatItIsOpaque) {
  ForEachScene(Yuv4224, [](Scene& scene) {
    scene.source0.GetImage()->SetAlphaChannelDescription(AlphaDescriptionEnum::Opaque);
    scene.source1.GetImage()->SetAlphaChannelDescription(AlphaDescriptionEnum::Opaque);
    // A NaN softness acts as 0, a hard edge: level 100 is on the threshold and keeps source 0, and
    // level 101 has one level above it, so its alpha is 255.
    ASSERT_EQ(Wipe(scene, 100.0 / 255, NAN, Style::ScalarFloat), kOk);
    // Source 0 was marked opaque too, yet its alpha plane is still expected as stored. Source 1's
    // is replaced by 255.
    scene.Expect([](const Sample& s) { return s.level <= 100 ? s.source0 : s.inAlphaPlane ? 255 : s.source1; });
  });
}

TEST(GradientWipe, EndsOnSourceZero) {
  for (const Format& format : {Bgra, Yuv4224}) {
    ForEachScene(format, {Style::ScalarFloat, Style::Best}, [](Scene& scene, Style style) {
      // A position of 1.7 is held to 1, which puts the threshold at 255. No level is above it,
      // whatever the softness.
      ASSERT_EQ(Wipe(scene, 1.7, 30, style), kOk);
      scene.Expect([](const Sample& s) { return s.source0; });
    });
  }
}

// Black wiped to white shows each pixel's alpha.
TEST(GradientWipe, WorkedAlphas) {
  const Picture gradient = Filled(Key(6, 1), {0, 1, 127, 128, 129, 255});
  for (const Format& format : {Bgra, Uyvy}) {
    const Picture black = Filled(format(6, 1), {0}), white = Filled(format(6, 1), {255}), target(format(6, 1));
    for (const auto level : kAllLevels) {
      const ProcessorCap cap(level);
      for (const Style style : {Style::ScalarFloat, Style::Best}) {
        // The lanes serve four-byte pixels. Uyvy in the same style uses fixed point, which rounds
        // 127.5 up as floating point does.
        const bool lanes = format.sampling == Sampling::Sampling4444 && style == Style::Best && HasLanes();
        const auto wipe = [&](double position) {
          EXPECT_EQ(IxoCompositor().CompositeTwoSrcAndAlphaGradient(black.view(), white.view(), gradient.view(),
                                                                    target.view(), position, 0, style),
                    kOk);
          Bytes alphas;
          for (uint32_t x = 0; x < 6; ++x)
            alphas.push_back(target.Row(0)[format.sampling == Sampling::Sampling4444 ? 4 * x : 2 * x + 1]);
          return alphas;
        };
        // Position 0 does not give source 1 throughout: level 0 is not above the threshold and
        // keeps source 0.
        EXPECT_EQ(wipe(0), (Bytes{0, 255, 255, 255, 255, 255})) << format.name;
        // The threshold is at 127.5, so level 128 is half a level above it: 127.5, rounded up or
        // cut off.
        EXPECT_EQ(wipe(0.5), (Bytes{0, 0, 0, static_cast<uint8_t>(lanes ? 127 : 128), 255, 255})) << format.name;
      }
    }
  }
}

using RawWipe = decltype(&IxoCompositor::CompositeTwoSrcCSCAndAlphaGradient);

// The raw wipes take threshold and gain themselves, not a position and a softness.
Status WipeRaw(RawWipe wipe, Scene& s, double threshold, double gain, IxoCompositor compositor = {}) {
  return (compositor.*wipe)(Words(s.source0), Words(s.source1), Words(s.control), Words(s.target), s.width, s.height,
                            s.source0.GetPitch(0), s.source1.GetPitch(0), s.control.GetPitch(0), s.target.GetPitch(0),
                            threshold, gain, Number(Style::IntegerSimd));
}

TEST(GradientWipe, RawParametersBeyondTheLanesUseFloatingPoint) {
  const struct {
    double threshold, gain;
    // Times 32640, the threshold must lie in the signed 16-bit range once its fraction is cut:
    // -32768.5 becomes -32768 and fits, -1.2 gives -39168 and does not. A gain of 2 is too large
    // in the same way, and a negative gain does not fit at all.
    bool fits;
  } kCases[] = {{0.2, 0.01, true}, {-32768.5 / 32640, 0.004, true},
                {-0.5, 1, true},   {-1.2, 0.004, false},
                {0.5, 2, false},   {0.5, -1, false}};
  for (const auto& c : kCases) {
    ForEachScene(Bgra, [&](Scene& scene) {
      ASSERT_EQ(WipeRaw(&IxoCompositor::CompositeTwoSrcAndAlphaGradient, scene, c.threshold, c.gain), kOk);
      scene.Expect(WipeBy(c.fits && HasLanes() ? LaneAlpha : FloatAlpha, c.threshold, c.gain));
    });
  }
}

IxoCompositor MmxOnly() {
  IxoCompositor compositor;
  compositor.SetMMXonlyStyle(true);
  return compositor;
}

TEST(GradientWipe, MmxOnlyStyleLeavesTheLanesOnlyToViewsWithSse2) {
  ForEachScene(Bgra, [](Scene& s) {
    // The raw wipe stays with floating point at each level once the style is set.
    ASSERT_EQ(WipeRaw(&IxoCompositor::CompositeTwoSrcAndAlphaGradient, s, 0.2, 0.01, MmxOnly()), kOk);
    s.Expect(WipeBy(FloatAlpha, 0.2, 0.01));
    ASSERT_EQ(
        MmxOnly().CompositeTwoSrcAndAlphaGradient(s.source0, s.source1, s.control, s.target, 0.4, 99, Style::Best),
        kOk);
    const bool sse2 = ProcessorLevelCap() == CPUinstructionSetEnum::Sse2;
    // The second wipe overwrote the first, whose result does not matter here because the formula
    // ignores the former bytes. A softness of 99 is a gain of 1 / 100.
    s.Expect(WipeBy(sse2 ? LaneAlpha : FloatAlpha, Threshold(0.4, 99), 0.01));
  });
}

TEST(ConvertingWipe, EndsOnWhatTheConverterMakesOfSourceZero) {
  ForEachScene({Uyvy, Uyvy, Bgra}, [](Scene& scene) {
    // There is nothing to convert or compare in the empty scene.
    if (scene.width == 0) return;
    const Picture converted(Bgra(scene.width, scene.height));
    ASSERT_EQ(ColorSpaceConverter().Do(scene.source0, converted.view(), Style::IntegerSimd, nullptr, nullptr), kOk);
    // With a threshold of 1 no level is above it, so just source 0 counts and its conversion must
    // match the converter's byte for byte.
    ASSERT_EQ(WipeRaw(&IxoCompositor::CompositeTwoSrcCSCAndAlphaGradient, scene, 1, 1, MmxOnly()), kOk);
    for (uint32_t y = 0; y < scene.height; ++y) {
      const uint8_t* row = PlaneOf(scene.target).Row(y);
      ASSERT_TRUE(std::equal(row, row + converted.RowBytes(), converted.Row(y))) << y;
    }
  });
}

TEST(ConvertingWipe, WorkedAlphas) {
  const Picture black = Filled(Uyvy(5, 1), {128, 16, 128, 16}), white = Filled(Uyvy(5, 1), {128, 235, 128, 235});
  const Picture gradient = Filled(Key(5, 1), {0, 1, 2, 3, 200}), target(Bgra(5, 1));
  for (const auto level : kAllLevels) {
    const ProcessorCap cap(level);
    // One level above the threshold is worth 127, not 255: the levels 0 to 3 give 0, 127, 254 and
    // 381, held to 255. Black and white decode to 0 and 255, so the pixels show these alphas. The
    // pitches can be 0 because there is one row.
    ASSERT_EQ(IxoCompositor().CompositeTwoSrcCSCAndAlphaGradient(Words(black.view()), Words(white.view()),
                                                                 Words(gradient.view()), Words(target.view()), 5, 1, 0,
                                                                 0, 0, 0, 0, 1, Number(Style::IntegerSimd)),
              kOk);
    EXPECT_EQ(target.Pixels(),
              (Bytes{0, 0, 0, 255, 127, 127, 127, 255, 254, 254, 254, 255, 255, 255, 255, 255, 255, 255, 255, 255}));
  }
}

// Does not use Expect, which pairs a target byte with the source bytes at the same offset. Here
// two-byte pixels become four-byte ones.
TEST(ConvertingWipe, DecodesBothSourcesAndHasHalfTheSlope) {
  const auto matrix = convert::DefaultIntKernelParams(PixelFormatCode::Uyvy, PixelFormatCode::Bgra);
  const auto decode = [&](const uint8_t* row, uint32_t x, uint32_t channel) {
    if (channel == 3) return 255;
    const uint8_t* pair = row + x / 2 * 4;
    // Both pixels of a pair use its one pair of chroma bytes, without blending from the
    // neighbours.
    const int samples[] = {pair[0], pair[1 + x % 2 * 2], pair[2]};
    int sum = 0;
    for (int i = 0; i < 3; ++i) sum += (128 * samples[i] + matrix.preOffsets[i]) * matrix.rows[channel][i];
    // The sum is brought down in two shifts with the offset added between them, and cutting off at
    // the same places is what makes the result exact.
    return std::clamp(((sum >> 16) + matrix.postOffsets[channel]) >> 4, 0, 255);
  };
  const std::pair<double, double> kRamps[] = {{1, 1}, {0.3, 0.02}, {-0.31, 0.01}, {0.5, 900}, {-40, 0.01}, {0, -1}};
  for (const auto& ramp : kRamps) {
    ForEachScene({Uyvy, Uyvy, Bgra}, [&](Scene& scene) {
      ASSERT_EQ(WipeRaw(&IxoCompositor::CompositeTwoSrcCSCAndAlphaGradient, scene, ramp.first, ramp.second), kOk);
      for (uint32_t y = 0; y < scene.height; ++y) {
        for (uint32_t i = 0; i < 4 * scene.width; ++i) {
          const int above =
              std::max(256 * PlaneOf(scene.control).Row(y)[i / 4] - static_cast<int>(65280 * ramp.first), 0);
          // Both factors lose their low 8 bits before they are multiplied. A gain of 0.02 gives
          // 655 >> 8 = 2 per level, so level 200 over a threshold of 0.3 gives 123 * 2 = 246. A
          // negative gain ends at 0, which is source 0.
          const int alpha = std::clamp((above >> 8) * (static_cast<int>(32767 * ramp.second) >> 8), 0, 255);
          ASSERT_EQ(PlaneOf(scene.target).Row(y)[i],
                    RoundedMix(decode(PlaneOf(scene.source0).Row(y), i / 4, i % 4),
                               decode(PlaneOf(scene.source1).Row(y), i / 4, i % 4), alpha));
        }
      }
    });
  }
}

Status BorderWipe(Scene& scene, double position, double softness1, double width, double softness2, Style style) {
  return IxoCompositor().CompositeTwoSrcAndAlphaGradientWithBorder(
      scene.source0, scene.source1, scene.control, scene.target, position, softness1, width, softness2, kRed, style);
}

TEST(BorderWipe, WorkedLevels) {
  // The band is 10 + 20 + 30 = 60 wide and starts at 315 / 2 - 60 = 97.5. Level 97 is before it
  // and 158 after it. Levels 108 and 127 are in the solid border.
  const Picture source0 = Filled(Bgra(6, 1), {200, 100, 0, 255}), source1 = Filled(Bgra(6, 1), {0, 50, 100, 128});
  const Picture gradient = Filled(Key(6, 1), {97, 100, 108, 127, 140, 158}), target(Bgra(6, 1));
  for (const Style style : {Style::ScalarFloat, Style::Best}) {
    IxoCompositor().CompositeTwoSrcAndAlphaGradientWithBorder(source0.view(), source1.view(), gradient.view(),
                                                              target.view(), 0.5, 10, 20, 30, 0xFFFF0000, style);
    // Level 100 is 2.5 into the first ramp of 10, so the border weighs 64 of 256: (200 * 192 +
    // 128) >> 8 = 150. Level 140 is 17.5 from the end of the second ramp of 30, which gives a
    // weight of 149 and (50 * 107 + 128) >> 8 = 21.
    EXPECT_EQ(target.Pixels(), (Bytes{200, 100, 0,   255, 150, 75, 64,  255, 0, 0,  255, 255,
                                      0,   0,   255, 255, 0,   21, 190, 202, 0, 50, 100, 128}));
  }
}

TEST(BorderWipe, FollowsTheBandAtBothGradientDepths) {
  for (Cast cast : {Cast(Bgra), Cast(Yuv4444), Cast(Yuv4224), Cast(Uyvy, Yuv4224, Yuv4224)}) {
    const bool rgb = cast.target.colorSpace == ColorSpaceEnum::Rgb;
    // The same colour kRed in both, in memory order. Video has it as Cb, Y, Cr and alpha.
    const Bytes color = rgb ? Bytes{0, 0, 255, 0xC0} : Bytes{90, 82, 240, 0xC0};
    for (const int fullScale : {255, 65535}) {
      // Changes the loop's own copy of the cast and is not undone, so the 8-bit scale has to come
      // first.
      if (fullScale > 255) cast.controlBits = AggregateBitsPerChannelEnum::Bits16;
      const auto band = [&](const Sample& s) {
        const bool secondLuma =
            cast.target.channelSampling == Sampling::Sampling4224 && !s.inAlphaPlane && s.index == 3;
        // The fourth byte of a pair is luma again, so it takes the colour's luma and not its
        // alpha. In the alpha plane index 3 does mean alpha.
        const int border = color[secondLuma ? 1 : s.index];
        // A 16-bit level is divided by 255, so one unit of width covers 255 of its steps.
        const double x = (s.level - fullScale * Threshold(0.45, 150)) / (fullScale > 255 ? 255 : 1);
        if (x > 50 && x < 80) return border;
        // Outside the band the maximum makes this 0, and the source passes unchanged. At most it
        // is 255 of 256, so a trace of the source is left at the top of a ramp.
        const int k = static_cast<int>(255 * std::max(x <= 50 ? x / 50 : (150 - x) / 70, 0.0) + 0.5);
        return ((x <= 50 ? s.source0 : s.source1) * (256 - k) + border * k + 128) >> 8;
      };
      ForEachScene(cast, {Style::ScalarFloat, Style::Best}, [&](Scene& scene, Style style) {
        ASSERT_EQ(BorderWipe(scene, 0.45, 50, 30, 70, style), kOk);
        scene.Expect(band, 1);
      });
    }
  }
}

TEST(BorderWipe, EndsAndDegenerateWidths) {
  const struct {
    double position, softness1, width, softness2;
    // Levels up to this one keep source 0. At position 0 that is none, not even level 0, unlike
    // the plain wipe. Negative, NaN and vanishing widths act as 0 and leave a hard edge at 127.5.
    int lastOfSource0;
  } kCases[] = {{1, 10, 20, 30, 255},      {0, 10, 20, 30, -1},           {0.5, 0, -9, 0, 127},
                {0.5, NAN, NAN, NAN, 127}, {0.5, 1e-300, 0, 1e-300, 127}, {1, INFINITY, INFINITY, 1, 255}};
  for (const auto& c : kCases) {
    ForEachScene(Yuv4224, {Style::ScalarFloat, Style::Best}, [&](Scene& scene, Style style) {
      ASSERT_EQ(BorderWipe(scene, c.position, c.softness1, c.width, c.softness2, style), kOk);
      scene.Expect([&](const Sample& s) { return s.level <= c.lastOfSource0 ? s.source0 : s.source1; });
    });
  }
}

TEST(BorderWipe, SourcesWithoutAlphaGiveAnOpaqueResult) {
  Scene scene({Uyvy, Uyvy, Yuv4224}, {0, 0, 9, 1}, WhichFieldEnum::Frame, kTight);
  ASSERT_EQ(BorderWipe(scene, 0.5, 1, 200, 1, Style::Best), kOk);
  // The border colour's alpha is 0xC0, but with two sources that have no alpha plane it must not
  // reach the target.
  const uint8_t* alphas = PlaneOf(scene.target, kAlphaChannel).data;
  EXPECT_EQ(Bytes(alphas, alphas + 9), Bytes(9, 255));
}

TEST(BorderWipe, ColoursConvertBothWays) {
  // Alpha passes through untouched, and the colour bytes are Cr, Y and Cb from high to low: white
  // has luma 235 and neutral chroma 128.
  EXPECT_EQ(composite::ConvertRGBToYCbCrPixel(0xFFFFFFFF), 0xFF80EB80);
  EXPECT_EQ(composite::ConvertRGBToYCbCrPixel(0x80000000), 0x80801080);
  EXPECT_EQ(composite::ConvertYCbCrToRGBPixel(0x7FF0525A), 0x7FFF0000u);
  // The way back is not exact: video white becomes 254 in each channel, not 255.
  EXPECT_EQ(composite::ConvertYCbCrToRGBPixel(0x0080EB80), 0x00FEFEFEu);
}

}  // namespace
}  // namespace Ixo2::test
