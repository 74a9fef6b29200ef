/*
 * Checks the stages that change luma and leave chroma alone. LeveledLuma and TonedLuma model the
 * arithmetic for one value, and OnLuma turns such a map into a formula for a pair. The tests then
 * hold the packed and the planar forms to that formula, with and without tables, in full and
 * studio range. Worked values check the results independently of the models, and the last tests
 * cover whole pixels and what a repeated Setup keeps.
 */
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "fixtures.h"

namespace Ixo2::colorcorrect {
namespace {

// A straight line takes 0 to black and 255 to 255 + white, and a power then bends the result. With
// a gamma of 50 the exponent is 1 / (1 + 1) = 0.5, so 64 becomes (64 / 256)^0.5 * 256 = 128.
int LeveledLuma(int x, Levels levels, bool studio) {
  const auto [black, gamma, white] = levels;
  // The larger divisor keeps the exponent positive down to a gamma of -255, where it is 1 / (1 -
  // 255 / 260) = 52. Dividing by 50 would already fail at -50.
  const double e = 1 / (1 + gamma / (gamma <= 0 ? 260.0 : 50.0));
  if (!studio) {
    const auto t = static_cast<int>(x * ((white - black + 255) / 255.0) + black + 0.5);
    // Dividing by 256 while t stops at 255 keeps the power below 1, so the result can't reach 256.
    return t < 0 ? 0 : static_cast<int>(std::pow(std::min(t, 255) / 256.0, e) * 256);
  }
  // In studio range the line is anchored at 16 and 235 instead, which go to 16 + black and 235 +
  // white.
  const double s = (white - black + 219) / 219.0;
  const auto t = static_cast<int>(x * s + ((black + 16) - 16 * s) + 0.5);
  return t < 16 ? 16 : static_cast<int>(std::pow((std::min(t, 235) - 16) / 220.0, e) * 220 + 16);
}

// Contrast turns the line about 127.5: 0 leaves it alone and -255 gives a slope of -1, a mirror
// image. Brightness is added after rounding, and the clamp comes last.
int TonedLuma(int x, BrightnessContrast tone, bool studio) {
  const int z = RoundHalfAway(127.5 + (x - 127.5) * (2 * tone.contrast + 255) / 255) + tone.brightness;
  return studio ? std::clamp(z, 16, 235) : std::clamp(z, 0, 255);
}

// The map is evaluated here for all 256 bytes and the table is copied into the formula, so the map
// may refer to locals that the formula outlives.
Formula OnLuma(const std::function<int(int)>& map) {
  std::vector<int> table;
  for (int x = 0; x < 256; ++x) table.push_back(map(x));
  return [table](Samples p) { return Samples{p[0], table[p[1]], p[2], table[p[3]]}; };
}

TEST(LumaLevelsStage, FollowsItsFormula) {
  for (const Levels levels : {Levels{20, 0, 0}, {-60, 50, 30}, {255, -255, -255}, {7, 255, 90}}) {
    for (const bool studio : {false, true}) {
      for (const bool tables : {false, true}) {
        CLumaLevelsStage stage;
        ASSERT_EQ(stage.Setup(levels, tables, studio), kOk);
        // One formula serves both values of `tables`, so the computed and the table-driven results
        // must be identical.
        const Formula formula = OnLuma([&](int x) { return LeveledLuma(x, levels, studio); });
        EXPECT_TRUE(FollowsFormula(stage, formula));
        // The form receives just the luma plane, hence the run in place: chroma must come out as
        // it went in.
        EXPECT_TRUE(FollowsFormulaInPlanes([&](auto& header, auto to, auto from,
                                               auto field) { return stage.ApplyPlanar(header, to.y, from.y, field); },
                                           formula, true));
      }
    }
  }
}

TEST(BrightnessContrastStage, FollowsItsFormulaInEveryFormAndIgnoresStudioRange) {
  for (const Level level : kLevels) {
    const ProcessorCap cap(level);
    for (const BrightnessContrast tone : {BrightnessContrast{40, 0}, {0, -255}, {-255, 255}, {255, 77}, {-9, -128}}) {
      for (const bool tables : {false, true}) {
        CBrightnessContrastStage stage;
        // Setup asks for studio range while the formula clamps to 0..255, so a stage that heeded
        // the flag would fail below 16 and above 235.
        ASSERT_EQ(stage.Setup(tone, tables, true), kOk);
        const Formula formula = OnLuma([&](int x) { return TonedLuma(x, tone, false); });
        EXPECT_TRUE(FollowsFormula(stage, formula, kUnaligned));
        EXPECT_TRUE(FollowsFormulaInPlanes([&](auto& header, auto to, auto from,
                                               auto field) { return stage.ApplyPlanar(header, to.y, from.y, field); },
                                           formula, true));
      }
    }
  }
}

TEST(BrightnessContrastLevelsStage, AppliesLevelsAndThenTone) {
  constexpr Levels kLumaLevels{-12, 30, 25};
  constexpr BrightnessContrast kTone{10, 60};
  for (const Level level : kLevels) {
    const ProcessorCap cap(level);
    for (const bool studio : {false, true}) {
      for (const bool tables : {false, true}) {
        CBrightnessContrastLevelsStage stage;
        ASSERT_EQ(stage.Setup(kLumaLevels, kTone, tables, studio), kOk);
        // The levels give a whole number, already clamped, before the tone is applied. Merging
        // both into one calculation could round differently.
        const Formula formula =
            OnLuma([&](int x) { return TonedLuma(LeveledLuma(x, kLumaLevels, studio), kTone, studio); });
        EXPECT_TRUE(FollowsFormula(stage, formula));
        EXPECT_TRUE(
            FollowsFormulaInPlanes([&](auto& header, auto to, auto from,
                                       auto field) { return stage.ApplyPlanar(header, to.y, header, from.y, field); },
                                   formula, true));
      }
    }
  }
}

TEST(BrightnessContrastLevelsStage, GivesTheWorkedValues) {
  // With a gamma of 50 and a brightness of 40 in studio range, 64 becomes (48 / 220)^0.5 * 220 +
  // 16 = 118.8, cut to 118, and then 158. A gamma of -400 must act like -255: (255 / 256)^52 * 256
  // = 208.9 gives 208.
  const struct {
    Levels levels;
    BrightnessContrast tone;
    bool studio;
    std::vector<std::pair<int, int>> maps;
  } cases[] = {
      {{0, 50, 0}, {}, false, {{0, 0}, {1, 16}, {64, 128}, {128, 181}, {255, 255}}},
      {{0, -130, 0}, {}, false, {{64, 16}, {128, 64}, {255, 254}}},
      {{0, -400, 0}, {}, false, {{255, 208}}},
      {{0, 50, 0}, {}, true, {{0, 16}, {71, 126}, {128, 172}, {255, 235}}},
      {{0, 0, 1}, {}, true, {{126, 127}, {127, 127}, {128, 129}}},
      {{0, 50, 0}, {40, 0}, true, {{0, 56}, {64, 158}, {128, 212}, {200, 235}}},
      {{0, 0, 30}, {0, -255}, true, {{16, 235}, {128, 112}, {255, 20}}},
      {{}, {1, 0}, true, {{0, 16}, {128, 129}, {255, 235}}},
      {{}, {0, 300}, false, {{85, 0}, {128, 129}, {170, 255}}},
  };
  for (const auto& c : cases) {
    CBrightnessContrastLevelsStage stage;
    stage.Setup(c.levels, c.tone, true, c.studio);
    for (const auto& [from, to] : c.maps) EXPECT_EQ(Applied(stage, {0, from, 0, 0})[1], to) << "case " << &c - cases;
  }
}

TEST(LumaLevelsStage, MapsTheFirstByteOfWholePixels) {
  Header narrow, wide;
  narrow.biWidth = wide.biWidth = 2;
  narrow.biHeight = wide.biHeight = 1;
  narrow.biBitCount = 24;
  wide.biBitCount = 32;
  Bytes source = {1, 2, 3, 64, 5, 6}, target(8, 9);
  CLumaLevelsStage stage;
  EXPECT_EQ(stage.ApplyInPlace(narrow, source.data(), Field::Frame), kErrorNotInitialized);
  // Neutral levels must leave the bytes alone, since the results below still start from 1 and 64.
  stage.Setup({}, true, false);
  EXPECT_EQ(stage.ApplyInPlace(narrow, source.data(), Field::Frame), kOk);

  stage.Setup({.gamma = 50}, true, false);
  EXPECT_EQ(stage.ApplyPacked444(wide, target.data(), narrow, source.data(), Field::Frame), kOk);
  // The fourth byte of a wide pixel keeps the 9 it was filled with, and the second and third bytes
  // are copied unchanged.
  EXPECT_EQ(target, (Bytes{16, 2, 3, 9, 128, 5, 6, 9}));
  EXPECT_EQ(stage.ApplyInPlace(narrow, source.data(), Field::Frame), kOk);
  EXPECT_EQ(source, (Bytes{16, 2, 3, 128, 5, 6}));
}

TEST(LumaLevelsStage, KeepsItsFlagsUntilTheSettingsChange) {
  CLumaLevelsStage stage;
  stage.Setup({.gamma = 50}, true, false);
  // Equal levels make this call keep the full range: 128 gives 181, where studio range would give
  // 172.
  stage.Setup({.gamma = 50}, true, true);
  EXPECT_EQ(Applied(stage, {0, 0, 0, 128}), (Samples{0, 0, 0, 181}));
  stage.Setup({.white = 30}, false, true);
  // New levels bring the new flags into force. The 16 proves it, because 128 would give 143 in
  // either range.
  EXPECT_EQ(Applied(stage, {0, 0, 0, 128}), (Samples{0, 16, 0, 143}));
}

}  // namespace
}  // namespace Ixo2::colorcorrect
