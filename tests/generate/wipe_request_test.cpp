/*
 * Checks how a gradient request is validated, queried and resolved to a wipe, apart from what the
 * wipes look like. WipeCodes holds the expected list of known codes, against which queries, random
 * picks and the drawing of each code are tested. Requests are spoiled one at a time to establish
 * the order of the checks, and the buffer is compared afterwards wherever nothing may be written.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <set>

#include "grey.h"
#include "platform/platform.h"

namespace Ixo2::test {
namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// Both ends of a run and both limits are included, and a run outside the limits adds nothing. The
// set is sorted, which the random test needs to find a code by its position.
std::set<uint32_t> WipeCodes(uint32_t low = 0, uint32_t high = 400) {
  constexpr uint32_t kRuns[][2] = {{1, 8},     {21, 26},   {41, 48},   {61, 68},   {71, 74},   {101, 114}, {119, 123},
                                   {127, 129}, {201, 207}, {211, 214}, {221, 228}, {231, 236}, {241, 246}, {251, 254},
                                   {261, 264}, {301, 306}, {310, 317}, {320, 329}, {340, 345}, {350, 353}};
  std::set<uint32_t> codes;
  for (const auto& run : kRuns) {
    for (uint32_t code = std::max(run[0], low); code <= std::min(run[1], high); ++code) codes.insert(code);
  }
  return codes;
}

TEST(WipeRequest, AQueryAnswersForTheKnownCodesAndDrawsNothing) {
  const std::set<uint32_t> known = WipeCodes();
  ASSERT_EQ(known.size(), 129u);
  const Grey grey(8, 8);
  const Rows before = grey.Read();
  for (uint32_t code = 0; code <= 600; ++code) {
    SCOPED_TRACE(code);
    auto request = grey.Describe<WGrGradientData>();
    // The extra bit shows that a known code replaces the flags as a whole, while an unknown one
    // leaves them alone.
    request.flags = kQuery | 0x100;
    // A query must work without pixels, so every other code is asked without them.
    if (code % 2) request.pixels = nullptr;
    const bool random = code == kRandomWipe || (code >= kRandomEdgeWipe && code <= kRandomMatrixWipe);
    ASSERT_EQ(WGrGenerateGradient(&request, code), random || known.contains(code) ? kOk : kUnknownCode);
    if (random) continue;
    const bool sized = (code >= 71 && code <= 74) || code == 122 || code == 123 || code > 300;
    // For example, code 122 uses aspect and size, 101 only the aspect, and 1 neither.
    const uint32_t answer = sized ? kUsesAspect | kUsesSizeFraction : (code > 100 ? kUsesAspect : 0);
    EXPECT_EQ(request.flags, known.contains(code) ? answer : kQuery | 0x100);
  }
  EXPECT_EQ(grey.Read(), before);
}

TEST(WipeRequest, ARandomCodePicksFromItsFamilyByOneRandomValue) {
  const Screen screen{12, 10};
  const std::pair<uint32_t, std::set<uint32_t>> families[] = {{kRandomWipe, WipeCodes()},
                                                              {kRandomEdgeWipe, WipeCodes(1, 99)},
                                                              {kRandomIrisWipe, WipeCodes(100, 199)},
                                                              {kRandomClockWipe, WipeCodes(200, 299)},
                                                              {kRandomMatrixWipe, WipeCodes(300, 399)}};
  for (const auto& [random, codes] : families) {
    for (uint32_t seed = 0; seed < 40; ++seed) {
      platform::SeedRandom(seed);
      // The generator is seeded twice so that the library draws the same number as the test. The
      // number modulo the family size is a position in ascending order: the clock family has 39
      // codes, so 40 would pick position 1, code 202.
      const uint32_t expected = *std::next(codes.begin(), platform::Random() % std::ssize(codes));
      platform::SeedRandom(seed);
      ASSERT_EQ(DrawWipe(random, screen), DrawWipe(expected, screen)) << random << " should pick " << expected;
    }
  }
}

TEST(WipeRequest, FaultsAreReportedInOrderAndNothingIsWritten) {
  using Request = WGrGradientData;
  // Most cases carry a second fault that belongs to a later check, so the status shows which check
  // comes first: record size, sample size, value range, geometry, then memory. Eight 16-bit
  // samples take 16 bytes, which makes a pitch of 15 too short in either direction.
  const std::pair<Status, void (*)(Request&)> cases[] = {
      {kRecordTooSmall, [](Request& r) { r.size = kMinGradientDataSize - 1, r.bitsPerSample = 12; }},
      {kBadSampleSize, [](Request& r) { r.bitsPerSample = 12, r.width = 7; }},
      {kBadValueRange, [](Request& r) { r.significantBits = 17, r.width = 7; }},
      {kBadValueRange, [](Request& r) { r.significantBits = 14, r.maxValue = 16384; }},
      {kBadGeometry, [](Request& r) { r.width = 7, r.pixels = nullptr; }},
      {kBadGeometry, [](Request& r) { r.height = 7; }},
      {kBadGeometry, [](Request& r) { r.pitch = 15; }},
      {kBadGeometry, [](Request& r) { r.pitch = -15; }},
      {kBadGeometry, [](Request& r) { r.width = 0x10000008; }},  // Its bits wrap round to those of 8 samples.
      {kMissingMemory, [](Request& r) { r.pixels = nullptr; }},
  };
  const Grey grey(8, 8, 16);
  const Rows before = grey.Read();
  for (const auto& [status, spoil] : cases) {
    auto request = grey.Describe<Request>();
    spoil(request);
    // Code 0 is unknown, yet it must give the same status, so the code is judged after the record.
    for (const uint32_t code : {0, 1}) EXPECT_EQ(WGrGenerateGradient(&request, code), status);
  }
  EXPECT_EQ(WGrGenerateGradient(nullptr, 1), kMissingMemory);
  EXPECT_EQ(grey.Read(), before);
}

TEST(WipeRequest, ParametersAreClampedButNotWrittenBack) {
  // These are the lower limits of aspect and size. Smaller values and NaN must draw the same
  // picture, and values above 100 and 1 must draw that of the upper limits.
  const Rows lowest = DrawWipe(122, {16, 12, 0.01f, 0.001f});
  EXPECT_EQ(DrawWipe(122, {16, 12, 0, -1}), lowest);
  EXPECT_EQ(DrawWipe(122, {16, 12, kNaN, kNaN}), lowest);
  EXPECT_EQ(DrawWipe(122, {16, 12, 1000, 2}), DrawWipe(122, {16, 12, 100, 1}));

  const Grey grey(16, 12);
  auto request = grey.Describe<WGrGradientData>();
  // With the smallest accepted record, an excessive maxValue is not an error and the zero aspect
  // draws like the lowest one. Both fields must keep what the caller put there.
  request.size = kMinGradientDataSize;
  request.significantBits = 0;
  request.maxValue = 100000;
  ASSERT_EQ(WGrGenerateGradient(&request, 122), kOk);
  EXPECT_EQ(grey.Read(), lowest);
  EXPECT_EQ(request.maxValue, 100000u);
  EXPECT_EQ(request.aspect, 0);
}

TEST(WipeRequest, EveryCodeWritesEverySampleAlikeInAnyStorageAndDepth) {
  // The sizes are close to the minimum of 8 or very long in one direction, combined with extreme
  // aspects, where steps and cell counts are most likely to leave their range.
  const Screen screens[] = {{8, 8, 1},       {13, 11},          {27, 48, 9.0f / 16}, {61, 9, 7, 0.1f},
                            {8, 70, 100, 1}, {70, 8, 0.01f, 1}, {9, 33, 0.01f, 0},   {34, 10, 100, 0}};
  for (const uint32_t code : WipeCodes()) {
    for (Screen screen : screens) {
      SCOPED_TRACE(testing::Message() << "code " << code << ", " << screen.width << " x " << screen.height);
      screen.maxValue = 200;
      const Rows rows = DrawWipe(code, screen);
      for (const Samples& row : rows) ASSERT_LE(std::ranges::max(row), 200);
      ASSERT_EQ(DrawWipe(code, screen, kBottomUp, 2), rows);
      // Only the storage grows to 16 bits; maxValue stays at 200, so the numbers must be the same
      // as in 8 bits.
      screen.bits = 16;
      ASSERT_EQ(DrawWipe(code, screen, kOddPitch, 3), rows);
    }
  }
}

}  // namespace
}  // namespace Ixo2::test
