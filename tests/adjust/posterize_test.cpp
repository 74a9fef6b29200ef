/*
 * Sends a ramp of known samples through posterization in place, computed directly or through
 * look-up tables, and reads the result back as a short list of steps for one byte position. The
 * tests pin where the steps fall, how the processing style picks the arithmetic, how level counts
 * are limited, and what happens to alpha. The table results serve as the reference for the direct
 * ones.
 */
#include "ixo2/posterize.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "support/picture.h"

namespace Ixo2::test {
namespace {

constexpr auto kFloat = ProcessingStyleEnum::ScalarFloat;
constexpr auto kFixed = ProcessingStyleEnum::ScalarFixed;

// Pair i has all four samples at i.
Picture Ramp() {
  Picture ramp(formats::Uyvy(512, 1));
  for (uint32_t i = 0; i < 1024; ++i) ramp.Row(0)[i] = i / 4;
  return ramp;
}

template <class Operation>
Picture Applied(Operation& operation, ProcessingStyleEnum style) {
  Picture ramp = Ramp();
  EXPECT_EQ(operation.Do(ramp.view(), ramp.view(), style), kOk);
  return ramp;
}

// The first sample of each step, and what it becomes.
using Steps = std::map<int, int>;

Steps StepsOf(const Picture& ramp, int byte) {
  Steps steps;
  for (int i = 0; i < 256; ++i) {
    const int value = ramp.Row(0)[4 * i + byte];
    // The test for i == 0 comes first because rbegin() on an empty map is undefined.
    if (i == 0 || value != steps.rbegin()->second) steps[i] = value;
  }
  return steps;
}

TEST(Posterize, StepsAreSymmetricAboutEachChannelsCentre) {
  using Channel = Posterize::WhichChannelEnum;
  Posterize posterize;
  EXPECT_EQ(posterize.SetLevels(2), kOk);
  EXPECT_EQ(posterize.SetLevels(Channel::Cr, 4), kOk);
  for (const auto style : {kFloat, kFixed}) {
    const Picture result = Applied(posterize, style);
    // With 2 levels the step is 256 / 2 = 128, and a sample halfway between two outputs goes away
    // from the centre: Cb 64 and 192 both lie 64 from 128 and become 0 and 256, limited to 255.
    // Luma counts from 16 instead, so 80 becomes 144.
    EXPECT_EQ(StepsOf(result, 0), (Steps{{0, 0}, {65, 128}, {192, 255}}));
    EXPECT_EQ(StepsOf(result, 1), (Steps{{0, 16}, {80, 144}, {208, 255}}));
    EXPECT_EQ(StepsOf(result, 2), (Steps{{0, 0}, {33, 64}, {97, 128}, {160, 192}, {224, 255}}));
    EXPECT_EQ(StepsOf(result, 3), StepsOf(result, 1));
  }
}

TEST(Posterize, TheStyleChoosesFixedOrFloatingPoint) {
  using enum ProcessingStyleEnum;
  const auto luma140 = [](ProcessingStyleEnum style) {
    Posterize posterize;
    EXPECT_TRUE(SamePixels(Applied(posterize, style), Ramp())) << "a new object changes nothing";
    posterize.SetLevels(14);
    // In floating point the step is 256 / 14 = 18.29. Sample 140 lies 124 above 16, or 6.78 steps,
    // which rounds to 7 and gives 16 + 128 = 144; fixed point lands one lower, which tells the two
    // apart.
    return Applied(posterize, style).Row(0)[4 * 140 + 1];
  };
  for (const auto style : {ScalarFixed, IntegerSimd, Best}) EXPECT_EQ(luma140(style), 143);
  for (const auto style : {ScalarFloat, FloatSimd, static_cast<ProcessingStyleEnum>(42)})
    EXPECT_EQ(luma140(style), 144);
}

TEST(Posterize, AgreesWithItsTablesAtEveryLevel) {
  Posterize direct;
  PosterizeLUT tables;
  for (int levels = 1; levels <= 255; ++levels) {
    direct.SetLevels(levels);
    tables.SetLevels(levels);
    const Picture expected = Applied(tables, kFloat);
    EXPECT_TRUE(SamePixels(Applied(direct, kFloat), expected)) << levels;
    EXPECT_TRUE(SamePixels(Applied(direct, kFixed), expected, 2)) << levels;
  }
}

template <class Operation>
void ExpectLimitedLevels(int32_t channels) {
  using Channel = typename Operation::WhichChannelEnum;
  Operation operation;
  // A count outside 1 to 255 is reported but still stored at the nearest limit: 0.5 becomes 1 and
  // 300 becomes 255.
  EXPECT_EQ(operation.SetLevels(0.5), Operation::kOutOfRange);
  EXPECT_EQ(operation.SetLevels(Channel::Y, 300), Operation::kOutOfRange);
  EXPECT_EQ(operation.SetLevels(Channel::Cr, std::nan("")), Operation::kOutOfRange);
  for (const int32_t unknown : {-1, channels}) {
    EXPECT_EQ(operation.SetLevels(static_cast<Channel>(unknown), 9), Operation::kOutOfRange);
    EXPECT_EQ(operation.GetLevels(static_cast<Channel>(unknown)), Operation::kNoSuchChannel);
  }
  EXPECT_EQ(operation.GetLevels(Channel::Cb), 1);
  EXPECT_EQ(operation.GetLevels(Channel::Y), 255);
  EXPECT_EQ(operation.GetLevels(Channel::Cr), 1);
  const Picture result = Applied(operation, kFloat);
  // One level means a step of 256, so Cb 0, exactly half a step below 128, still falls to 0 while
  // 1 to 255 give 128.
  EXPECT_EQ(StepsOf(result, 0), (Steps{{0, 0}, {1, 128}}));
  EXPECT_EQ(StepsOf(result, 1).size(), 256u);
}

TEST(Posterize, LimitsLevelsAndRefusesUnknownChannels) {
  ExpectLimitedLevels<Posterize>(3);
  ExpectLimitedLevels<PosterizeLUT>(4);
}

TEST(Posterize, LeavesAlphaAloneWhereItsTablesCopyIt) {
  const Picture source(formats::Yuv4224(4, 2)), before(formats::Yuv4224(4, 2), kTight, 2), target = before;
  ASSERT_EQ(Posterize().Do(source.view(), target.view(), kFloat), kOk);
  EXPECT_EQ(target.Pixels(1), before.Pixels(1));

  PosterizeLUT tables;
  // Alpha accepts a level count, yet the result must equal the source, alpha included.
  EXPECT_EQ(tables.SetLevels(PosterizeLUT::WhichChannelEnum::Alpha, 2), kOk);
  ASSERT_EQ(tables.Do(source.view(), target.view(), kFloat), kOk);
  EXPECT_TRUE(SamePixels(target, source));
}

}  // namespace
}  // namespace Ixo2::test
