/*
 * Checks the stages that turn a pair into red, green and blue, apply levels to some channels and
 * weigh the result back. The forms of a stage differ in precision and rounding, so ScalarForm,
 * FloatForm and FixedPointForm each model one way of calculating. CheckEveryForm picks the model
 * that must hold for a set of channels at each processor level. Worked pairs, a test on greys and
 * one on the status of Setup complete the picture.
 */
#include <algorithm>
#include <cmath>
#include <optional>

#include "fixtures.h"

namespace Ixo2::colorcorrect {
namespace {

// Red, green and blue.
using Settings = std::array<std::optional<Levels>, 3>;

int Byte(int value) { return std::clamp(value, 0, 255); }
// Rounds to single precision and back, so that a later rounding to whole numbers sees the value a
// float would hold.
double Single(double value) { return static_cast<float>(value); }
// In the default rounding mode 2.5 goes to 2, where RoundHalfAway gives 3.
int RoundHalfEven(float value) { return static_cast<int>(std::lrint(value)); }

int Stretched(Levels l, int x) { return static_cast<int>(x * ((l.white - l.black + 255) / 255.0) + l.black + 0.5); }
// Needs t to be 0 or more, as a negative base has no real fractional power. DirectValue clamps
// first, and TableValue returns before calling it.
double Bent(Levels l, int t) { return std::pow(t / 256.0, 1 / (1 + l.gamma / (l.gamma <= 0 ? 260.0 : 50.0))) * 256; }

// Clamping before the power keeps the result within 0..255 for whatever x the conversion gives.
int DirectValue(Levels levels, int x) { return static_cast<int>(Bent(levels, Byte(Stretched(levels, x)))); }

// Models a table with entries for even inputs. An odd input takes the mean of its neighbours, a
// negative one mirrors the positive, and results may reach 510. With a gamma of -100, 100 bends to
// 55.57: the table gives 2 * 28 = 56, but DirectValue gives 55.
int TableValue(Levels levels, int x) {
  if (x < 0) return -TableValue(levels, -x);
  if (x % 2 != 0) return (TableValue(levels, x - 1) + TableValue(levels, x + 1)) / 2;
  const int t = Stretched(levels, x);
  return t < 0 ? 0 : 2 * static_cast<int>(std::min((Bent(levels, t) + 0.5) / 2, 255.0));
}

Formula ScalarForm(Settings settings, bool tables, bool planar) {
  return [=](Samples p) {
    const double u = p[0] - 128, v = p[2] - 128;
    const double terms[] = {1.403591f * v + 0.003714f * u, -0.34355f * u - 0.713068f * v,
                            1.773109f * u - 0.002002f * v};
    const auto channel = [&](int y, int i) -> double {
      // The planar form adds the chroma term in double precision, while the packed form narrows it
      // to single first. Either way the sum is rounded, even for a channel without levels.
      const int x = RoundHalfAway(Single(y + (planar ? terms[i] : Single(terms[i]))));
      return settings[i] ? (tables ? TableValue : DirectValue)(*settings[i], x) : x;
    };
    const auto luma = [&](int y) {
      return Byte(
          RoundHalfAway(Single(0.298828f * channel(y, 0) + 0.587891f * channel(y, 1) + 0.113281f * channel(y, 2))));
    };
    // Chroma comes from the colours of the first pixel alone; the second contributes just its
    // luma.
    const double r = channel(p[1], 0), g = channel(p[1], 1), b = channel(p[1], 2);
    return Samples{Byte(128 + RoundHalfAway(Single(0.5 * b - 0.332031f * g - 0.167969f * r))), luma(p[1]),
                   Byte(128 + RoundHalfAway(Single(0.5 * r - 0.417969f * g - 0.0820312f * b))), luma(p[3])};
  };
}

// Calculates in single precision throughout, where the order of a sum can change its last bit, so
// the terms must stay in the order written.
Formula FloatForm(Settings settings) {
  return [=](Samples p) {
    const auto u = static_cast<float>(p[0] - 128), v = static_cast<float>(p[2] - 128);
    const float terms[] = {0.003714f * u + 1.403591f * v, -0.34355f * u - 0.713068f * v, 1.773109f * u - 0.002002f * v};
    const auto channel = [&](int y, int i) {
      const float x = static_cast<float>(y) + terms[i];
      // The 512 makes the sum positive and costs it some low bits before rounding, which can
      // decide a near tie. A channel without levels keeps its fraction, unlike in ScalarForm.
      return settings[i] ? static_cast<float>(TableValue(*settings[i], RoundHalfEven(x + 512) - 512)) : x;
    };
    const float r0 = channel(p[1], 0), g0 = channel(p[1], 1), b0 = channel(p[1], 2);
    const float r1 = channel(p[3], 0), g1 = channel(p[3], 1), b1 = channel(p[3], 2);
    return Samples{Byte(RoundHalfEven(-0.167969f * r0 - 0.332031f * g0 + 0.5f * b0 + 128)),
                   Byte(RoundHalfEven(0.587891f * g0 + 0.113281f * b0 + 0.298828f * r0)),
                   Byte(RoundHalfEven(0.5f * r0 - 0.417969f * g0 - 0.0820312f * b0 + 128)),
                   Byte(RoundHalfEven(0.298828f * r1 + 0.587891f * g1 + 0.113281f * b1))};
  };
}

// Converts in 256ths and weighs back in 64ths, adding half a unit before each shift. For a grey of
// 100 with black at 20, red becomes 112, and luma is (19 * 112 + 38 * 100 + 7 * 100 + 32) >> 6 =
// 104.
Formula FixedPointForm(Levels red) {
  return [=](Samples p) {
    const int u = p[0] - 128, v = p[2] - 128;
    // The luma weights add up to 64 and each set of chroma weights to 0, so equal channels keep
    // their level and give no chroma.
    const auto weigh = [&](int y, int ofRed, int ofGreen, int ofBlue) {
      const int r = TableValue(red, (256 * y + u + 359 * v + 128) >> 8);
      const int g = (256 * y - 88 * u - 183 * v + 128) >> 8;
      const int b = (256 * y + 454 * u - v + 128) >> 8;
      return (ofRed * r + ofGreen * g + ofBlue * b + 32) >> 6;
    };
    return Samples{Byte(128 + weigh(p[1], -11, -21, 32)), Byte(weigh(p[1], 19, 38, 7)),
                   Byte(128 + weigh(p[1], 32, -27, -5)), Byte(weigh(p[3], 19, 38, 7))};
  };
}

template <Primary... kChannels>
void CheckEveryForm(const std::array<Levels, 3>& levels) {
  // A channel left empty passes through, which differs from one with neutral levels: the latter
  // still goes through the table.
  Settings settings;
  ((settings[kChannels] = levels[kChannels]), ...);
  const bool redAlone = !settings[kGreen] && !settings[kBlue];
  SCOPED_TRACE(testing::PrintToString(std::array{kChannels...}));

  CChannelLevelsStage<kChannels...> direct, tabled;
  direct.Setup(levels[kChannels]..., false);
  tabled.Setup(levels[kChannels]..., true);
  const auto planar = [](const CRgbStage& stage) { return std::bind_front(&CRgbStage::ApplyPlanar, &stage); };
  EXPECT_TRUE(FollowsFormula(direct, ScalarForm(settings, false, false)));
  EXPECT_TRUE(FollowsFormulaInPlanes(planar(direct), ScalarForm(settings, false, true), false));
  // No cap is set here, so an unaligned target must bring the scalar results whatever the
  // processor offers.
  EXPECT_TRUE(FollowsFormula(tabled, ScalarForm(settings, true, false), kUnaligned));

  for (const Level level : {Level::MmxSse, Level::Sse, Level::Sse2}) {
    const ProcessorCap cap(level);
    const bool sse = level >= Level::Sse;
    // Packed pairs follow the float model from Sse on, except with red alone, which stays scalar
    // at Sse and turns to fixed point at Sse2. Planes make no such exception.
    Formula packed = sse && !redAlone ? FloatForm(settings) : ScalarForm(settings, true, false);
    if (redAlone && level == Level::Sse2) packed = FixedPointForm(levels[kRed]);
    EXPECT_TRUE(FollowsFormula(tabled, packed));
    EXPECT_TRUE(
        FollowsFormulaInPlanes(planar(tabled), sse ? FloatForm(settings) : ScalarForm(settings, true, true), false));
  }
}

TEST(RgbStages, EachFormFollowsItsFormula) {
  constexpr std::array<Levels, 3> kGentle{{{20, 0, 0}, {-30, 50, 10}, {5, -100, 40}}};
  CheckEveryForm<kRed>(kGentle);
  CheckEveryForm<kGreen>(kGentle);
  CheckEveryForm<kBlue>(kGentle);
  CheckEveryForm<kRed, kGreen>(kGentle);
  CheckEveryForm<kRed, kBlue>(kGentle);
  CheckEveryForm<kGreen, kBlue>(kGentle);
  CheckEveryForm<kRed, kGreen, kBlue>(kGentle);

  // The power reaches 1e38 here, and the 16-bit sums come closest to overflowing.
  constexpr std::array<Levels, 3> kExtreme{{{-255, -255, 255}, {255, 255, -255}, {}}};
  // Blue has neutral levels here, yet counts as a set channel in the second call.
  CheckEveryForm<kRed>(kExtreme);
  CheckEveryForm<kRed, kGreen, kBlue>(kExtreme);
}

TEST(RgbStages, GiveTheWorkedPairs) {
  CRedLevelsStage red;
  CGreenLevelsStage green;
  CBlueLevelsStage blue;
  CRedGreenLevelsStage redGreen, redGreenDirect;
  CGreenBlueLevelsStage greenBlue;
  CRGBLevelsStage rgb;
  red.Setup({.black = 20}, true);
  green.Setup({.black = 20}, true);
  blue.Setup({.black = 20}, true);
  redGreen.Setup({.black = 20}, {.gamma = -100}, true);
  redGreenDirect.Setup({.black = 20}, {.gamma = -100}, false);
  greenBlue.Setup({.black = 20}, {.gamma = -100}, true);
  rgb.Setup({.black = 20}, {.gamma = -100}, {.white = 40}, true);

  constexpr Samples kGrey{128, 100, 128, 100};
  for (const Level level : kLevels) {
    const ProcessorCap cap(level);
    EXPECT_EQ(Applied(red, kGrey), (Samples{126, 104, 134, 104}));
    EXPECT_EQ(Applied(green, kGrey), (Samples{124, 107, 123, 107}));
    EXPECT_EQ(Applied(blue, kGrey), (Samples{134, 101, 127, 101}));
    // Red becomes 112 and green 56, so luma is 33.47 + 32.92 + 11.33 = 77.72, or 78. Without
    // tables green is 55, which gives 77.
    EXPECT_EQ(Applied(redGreen, kGrey), (Samples{141, 78, 152, 78}));
    EXPECT_EQ(Applied(redGreenDirect, kGrey), (Samples{141, 77, 153, 77}));
    EXPECT_EQ(Applied(rgb, kGrey), (Samples{149, 80, 151, 80}));
    EXPECT_EQ(Applied(rgb, {128, 50, 128, 200}), (Samples{140, 37, 149, 187}));
    // Swapping the two lumas swaps them in the result too, but chroma changes, since it follows
    // the first pixel.
    EXPECT_EQ(Applied(rgb, {128, 200, 128, 50}), (Samples{152, 187, 140, 37}));
    // Red has no levels. The scalar form rounds it from 54.97 to 55 and reaches 101.502, the float
    // form keeps the fraction and reaches 101.492.
    const int luma = level >= Level::Sse ? 101 : 102;
    EXPECT_EQ(Applied(greenBlue, {96, 100, 96, 100}), (Samples{79, luma, 95, luma}));

    // In single precision the first pixel's luma adds green, blue and then red, the second red, green and then blue,
    // so two equal lumas can come out a step apart.
    const bool vectors = level >= Level::Sse;
    EXPECT_EQ(Applied(green, {115, 11, 228, 11}), vectors ? (Samples{120, 2, 235, 1}) : (Samples{121, 1, 235, 1}));
    EXPECT_EQ(Applied(blue, {241, 89, 102, 89}), (Samples{239, 89, 102, vectors ? 88 : 89}));
  }
}

// The way back weighs equal channels to no chroma, in every form.
TEST(RgbStages, KeepGreyGreyUnderTheSameLevelsOnEveryChannel) {
  constexpr Levels kSame{25, -60, -30};
  CRGBLevelsStage direct, tabled;
  direct.Setup(kSame, kSame, kSame, false);
  tabled.Setup(kSame, kSame, kSame, true);
  for (const Level level : kLevels) {
    const ProcessorCap cap(level);
    for (const int luma : {0, 1, 16, 100, 128, 235, 255}) {
      for (const CRGBLevelsStage* stage : {&direct, &tabled}) {
        // Two different greys share the pair, and just the chroma is compared because the levels
        // move luma.
        const Samples pair = Applied(*stage, {128, luma, 128, 255 - luma});
        EXPECT_EQ(pair[0], 128) << luma;
        EXPECT_EQ(pair[2], 128) << luma;
      }
    }
  }
}

TEST(RgbStages, SetupReportsNewSettingsOfASingleChannel) {
  CBlueLevelsStage blue;
  EXPECT_EQ(blue.Setup({}, true), kSettingsChanged);
  EXPECT_EQ(blue.Setup({.white = 300}, true), kSettingsChanged);
  // Reported as new again, though 255 is not afterwards: the results fit a stage that stores 300
  // as 255 and compares the raw argument with it.
  EXPECT_EQ(blue.Setup({.white = 300}, true), kSettingsChanged);
  EXPECT_EQ(blue.Setup({.white = 255}, true), kOk);
  // With more than one channel, even first settings give plain kOk.
  EXPECT_EQ(CRedBlueLevelsStage().Setup({.white = 1}, {.white = 2}, true), kOk);
}

}  // namespace
}  // namespace Ixo2::colorcorrect
