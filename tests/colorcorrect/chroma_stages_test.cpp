/*
 * Checks the stages that rotate and scale chroma about 128 against two reference formulas. One
 * rounds and limits after each step in whole numbers and describes the scalar code; the other
 * keeps single precision, rounds once and describes the vector code. Which one applies depends on
 * the processor level, the layout, the alignment and whether tables were asked for, so the
 * expectations are chosen from these.
 */
#include <algorithm>
#include <cmath>

#include "fixtures.h"

namespace Ixo2::colorcorrect {
namespace {

// Settings, with the angle and the gain that they stand for.
struct Case {
  int hue;
  int degrees;
  int saturation;
  double gain;

  double Cos() const { return std::cos(degrees * 3.14159265359 / 180); }
  double Sin() const { return std::sin(degrees * 3.14159265359 / 180); }
  Case HueAlone() const { return {hue, degrees, 0, 1.0}; }
  Case SaturationAlone() const { return {0, 0, saturation, gain}; }
};

// Hue 256 is half a turn, cut to whole degrees towards zero: 100 * 180 / 256 = 70.3 gives 70, and
// -1 gives 0. Negative saturation is linear, (255 - 64) / 255, while positive settings pass
// through a curve first: 64 becomes 147, hence (255 + 147) / 255.
constexpr Case kCases[] = {{64, 45, 64, 402 / 255.0},
                           {-1, 0, -64, 191 / 255.0},
                           {-43, -30, 999, 1320 / 255.0},
                           {INT32_MAX, 180, 1, 257 / 255.0},
                           {100, 70, -255, 0.0}};

Formula Scalar(const Case& c) {
  return [cos = c.Cos(), sin = c.Sin(), gain = c.gain](Samples p) {
    const auto limit = [](int n) { return std::clamp(n, -127, 127); };
    const auto times = [&](int n, double factor) { return limit(RoundHalfAway(n * factor)); };
    const int u = p[0] - 128, v = p[2] - 128;
    return Samples{128 + times(limit(times(u, cos) + times(v, sin)), gain), p[1],
                   128 + times(limit(times(v, cos) - times(u, sin)), gain), p[3]};
  };
}

Formula Single(const Case& c, int lowest) {
  const auto cos = static_cast<float>(c.Cos()), sin = static_cast<float>(c.Sin()), gain = static_cast<float>(c.gain);
  return [=](Samples p) {
    // Rounding happens once, at the end, and lowest is 0 for packed and 1 for planar chroma.
    const auto finish = [&](float x) { return std::clamp<int>(std::lrint(x * gain + 128), lowest, 255); };
    const auto u = static_cast<float>(p[0] - 128), v = static_cast<float>(p[2] - 128);
    return Samples{finish(u * cos + v * sin), p[1], finish(v * cos - u * sin), p[3]};
  };
}

void CheckPacked(const CCorrectionStage& stage, const Case& c, bool vectors) {
  EXPECT_TRUE(FollowsFormula(stage, vectors ? Single(c, 0) : Scalar(c)));
  // An unaligned picture follows the scalar formula even where vectors are available.
  EXPECT_TRUE(FollowsFormula(stage, Scalar(c), kUnaligned));
}

template <class Stage>
void CheckPlanar(const Stage& stage, const Case& c, bool vectors) {
  const auto form = [&](const Header& header, TargetPlanes to, SourcePlanes from, Field field) {
    return stage.ApplyPlanar(ChromaHeader(header), to.cb, to.cr, ChromaHeader(header), from.cb, from.cr, field);
  };
  EXPECT_TRUE(FollowsFormulaInPlanes(form, vectors ? Single(c, 1) : Scalar(c), true));
}

TEST(ChromaStages, EachFormFollowsItsFormula) {
  for (const Level level : kLevels) {
    const ProcessorCap cap(level);
    const bool sse = level >= Level::Sse;
    for (const Case& c : kCases) {
      for (const bool tables : {false, true}) {
        SCOPED_TRACE(testing::Message() << "hue " << c.hue << ", tables " << tables);
        CHueStage hue;
        CSaturationStage saturation;
        CHueSaturationStage both;
        hue.Setup(c.hue, tables, false);
        saturation.Setup(c.saturation, tables, false);
        both.Setup(c.hue, c.saturation, tables, false);
        // Packed vectors need tables and planar ones need their absence, so the two conditions are
        // opposite.
        CheckPacked(hue, c.HueAlone(), sse && tables);
        CheckPacked(saturation, c.SaturationAlone(), sse && tables);
        CheckPacked(both, c, sse && tables);
        CheckPlanar(hue, c.HueAlone(), sse && !tables);
        CheckPlanar(saturation, c.SaturationAlone(), sse && !tables);
      }
    }
  }
}

TEST(ChromaStages, GiveTheWorkedPairs) {
  // In the second case 127 turns by 45 degrees into 90 and -90, and the gain makes these 142 and
  // -142. The scalar form limits them to 127 and -127, giving 255 and 1; the vector form clamps
  // the final bytes, giving 255 and 0.
  const struct {
    int hue, saturation;
    Samples from, scalar, vector;
  } cases[] = {
      {64, 0, {255, 1, 128, 2}, {218, 1, 38, 2}, {218, 1, 38, 2}},
      {64, 64, {255, 1, 128, 2}, {255, 1, 1, 2}, {255, 1, 0, 2}},
      {128, 255, {140, 1, 128, 2}, {128, 1, 66, 2}, {128, 1, 66, 2}},
      {256, -128, {0, 1, 128, 2}, {191, 1, 128, 2}, {192, 1, 128, 2}},
  };
  for (const auto& c : cases) {
    CHueSaturationStage stage;
    stage.Setup(c.hue, c.saturation, true, false);
    EXPECT_EQ(Applied(stage, c.from), c.vector);
    // The cap takes effect on a stage that is already set up, so the form is chosen when the stage
    // is applied.
    const ProcessorCap cap(Level::Scalar);
    EXPECT_EQ(Applied(stage, c.from), c.scalar);
  }
}

// The curve takes the setting 64 to 147.
TEST(ChromaStages, DoNotMistakeACurveValueForTheSetting) {
  CSaturationStage saturation;
  CHueSaturationStage both;
  // 64 must come first: a stage that remembered it as 147 would take the second setting for no
  // change and keep the old gain. Chroma 138 lies 10 above centre, so 402 / 255 gives 16 and thus
  // 144. Hue 1 is cut to 0 degrees and leaves this unchanged.
  for (const int setting : {64, 147}) {
    saturation.Setup(setting, true, false);
    both.Setup(1, setting, true, false);
    EXPECT_TRUE(saturation.IsSame(setting));
    const Samples expected{setting == 64 ? 144 : 155, 0, 128, 0};
    EXPECT_EQ(Applied(saturation, {138, 0, 128, 0}), expected);
    EXPECT_EQ(Applied(both, {138, 0, 128, 0}), expected);
  }
}

}  // namespace
}  // namespace Ixo2::colorcorrect
