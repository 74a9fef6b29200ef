/*
 * Checks gamma curves, sets of look-up tables, channel inversion and the 3D table against literal
 * values. Most tests fill a table and read chosen entries back through Entries, which makes
 * rounding, limits and out-of-range access visible. Others check that copies own their storage and
 * that tables are applied properly to pixels.
 */
#include "ixo2/look_up_table.h"

#include <gmock/gmock.h>

#include <cmath>
#include <limits>
#include <new>
#include <optional>

#include "adjust/transfer_curve.h"
#include "runtime/arithmetic.h"
#include "support/picture.h"

namespace Ixo2::test {
namespace {

using testing::ElementsAre;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();

// The indices arrive by value and are overwritten with the entries found there, so the caller's
// list stays intact.
std::vector<uint32_t> Entries(const LookUpTable& set, uint32_t table, std::vector<uint32_t> indices) {
  for (uint32_t& index : indices) index = set.GetLUT(table, index);
  return indices;
}

TEST(GammaCorrection, EvaluatesEveryCurve) {
  using enum TypeOfGamma;
  // The inputs lie below 0, on the straight part near 0, on the power part and above 1. The plain
  // Bt709 curves pass values outside 0 to 1 through, while the extended ones carry on: -0.09 * 4.5
  // = -0.405. An unknown type acts as the identity.
  const double inputs[] = {-0.09, 0.009, 0.5, 2};
  const struct {
    TypeOfGamma type;
    double expected[4];
  } cases[] = {
      {Power, {-0.09, 0.009, 0.5, 2}},
      {Bt709, {-0.09, 0.0405, 0.705515, 2}},
      {Bt709Inverse, {-0.09, 0.002, 0.259589, 2}},
      {Bt709Extended, {-0.405, 0.0405, 0.705515, 1.402278}},
      {Bt709InverseExtended, {-0.02, 0.002, 0.259589, 4.211891}},
      {static_cast<TypeOfGamma>(9), {-0.09, 0.009, 0.5, 2}},
  };
  for (const auto& c : cases) {
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(GammaCorrection(c.type).Evaluate(inputs[i]), c.expected[i], 1e-5);
  }
  GammaCorrection square(Linear);
  square.SetType(Power, 2);
  EXPECT_EQ(square.Evaluate(3), 9);
  EXPECT_NEAR(adjust::Rec709Transfer(0.5, 0.45), 0.705515, 1e-5);
  // Called directly, the transfer function gives 0 above 1, unlike the curve types tested above.
  EXPECT_EQ(adjust::Rec709Transfer(2, 0.45), 0);
}

TEST(LookUpTable, KeepsEntriesOfEveryWidth) {
  // The requested bits are limited to 1 to 32 and choose entries of 1, 2 or 4 bytes. SetLUT cuts a
  // value to the entry's bytes, not its bits, so a 12-bit table holds 0x5678 although its top is
  // 4095.
  const struct {
    uint32_t asked, bits, bytes, stored, top;
  } cases[] = {{0, 1, 1, 0x78, 1},
               {8, 8, 1, 0x78, 255},
               {12, 12, 2, 0x5678, 4095},
               {17, 17, 4, 0x12345678, 131071},
               {99, 32, 4, 0x12345678, 4294967295}};
  LookUpTable set;
  EXPECT_EQ(set.GetNumberOfLUTs(), 1u);
  for (const auto& c : cases) {
    set.Init(20, 300, c.asked);
    EXPECT_EQ(set.GetNumberOfLUTs(), LookUpTable::kMaxTables);
    EXPECT_EQ(set.GetNumberOfBitsPerEntry(), c.bits);
    EXPECT_EQ(set.GetNumberOfBytesPerEntry(), c.bytes);
    EXPECT_TRUE(IsAligned(set.GetPointerToLUT(15), 128));
    EXPECT_EQ(set.GetPointerToLUT(16), nullptr);

    for (const uint32_t table : {15, 16}) {
      // Table 16 and index 300 are one past the end; writes there must be ignored and reads give
      // 0.
      for (const uint32_t index : {7, 300}) set.SetLUT(table, index, 0x12345678);
    }
    // Init starts from the identity, and in a byte entry 299 wraps to 299 - 256 = 43.
    EXPECT_THAT(Entries(set, 15, {6, 7, 8, 299, 300}), ElementsAre(6, c.stored, 8, c.bytes == 1 ? 43 : 299, 0));
    EXPECT_EQ(set.GetLUT(16, 7), 0u);
    set.SetLUTtoGammaCorrect(0, TypeOfGamma::Linear, 0, 1);
    EXPECT_THAT(Entries(set, 0, {0, 299}), ElementsAre(0, c.top));
  }
}

TEST(LookUpTable, StretchesACurveBetweenLowAndHigh) {
  const std::vector<uint32_t> indices = {0, 1, 63, 127, 128, 191, 255};
  const auto linear = [](double x) { return x; };
  // Low and high bound both the indices and the values of the curve. For 0.25 and 0.75 they become
  // 63 and 191, so index 127 is halfway: 0.5 squared is 0.25, and 63 + 0.25 * 128 = 95. Reversed
  // limits are swapped, NaN from the curve gives the low value, and a null curve leaves the
  // identity.
  const struct {
    double (*curve)(double);
    double low, high;
    std::vector<uint32_t> expected;
  } cases[] = {
      {[](double x) { return x * std::abs(x); }, 0.25, 0.75, {63, 63, 63, 95, 96, 191, 191}},
      {[](double) { return 2.0; }, 0.25, 0.75, std::vector<uint32_t>(7, 191)},
      {[](double) { return kNaN; }, 0.25, 0.75, std::vector<uint32_t>(7, 63)},
      {linear, 0.5, 0.5, std::vector<uint32_t>(7, 127)},
      {linear, 0.75, 0.25, {63, 63, 63, 127, 128, 191, 191}},
      {linear, kNaN, 2, indices},
      {[](double) { return 1.0; }, -kInfinity, kInfinity, std::vector<uint32_t>(7, 255)},
      {nullptr, 0.25, 0.75, indices},
  };
  for (const auto& c : cases) {
    LookUpTable set;
    set.SetLUTbyFunction(0, c.curve, c.low, c.high);
    EXPECT_EQ(Entries(set, 0, indices), c.expected) << c.low << " to " << c.high;
  }

  LookUpTable step(1, 4, 8);
  // On four entries the limits fall at 1.2 and 1.8, with no entry between them, so the table jumps
  // from 102 to 153.
  step.SetLUTtoGammaCorrect(0, TypeOfGamma::Bt709, 0.4, 0.6);
  EXPECT_THAT(Entries(step, 0, {0, 1, 2, 3}), ElementsAre(102, 102, 153, 153));
}

TEST(LookUpTable, GammaAndItsInverseCancel) {
  LookUpTable set(2);
  set.SetLUTtoGammaCorrect(0, TypeOfGamma::Bt709, 0, 1);
  set.SetLUTtoGammaCorrect(1, TypeOfGamma::Bt709Inverse, 0, 1);
  EXPECT_THAT(Entries(set, 0, {0, 1, 128, 255}), ElementsAre(0, 5, 180, 255));
  // Both tables round to whole entries, so the round trip may be off by 1.
  for (uint32_t i = 0; i < 256; ++i) EXPECT_NEAR(set.Do(set.GetPointerToLUT(1), set.GetLUT(0, i)), i, 1);
  EXPECT_EQ(set.Do(static_cast<uint16_t*>(nullptr), 3), 0u);
}

TEST(LookUpTable, CopiesOwnTheirTablesAndAFailedInitKeepsThem) {
  std::optional<LookUpTable> source(std::in_place, 2, 10, 16);
  source->SetLUT(1, 9, 1000);
  LookUpTable copied = *source, assigned;
  assigned = *source;
  // Changing and then destroying the source shows that neither copy shares its storage.
  source->SetLUTtoIdentity();
  source.reset();
  for (LookUpTable* set : {&copied, &assigned}) {
    *set = *set;
    // At 4 bytes an entry this needs 0x100000004 bytes, which would wrap to 4 in 32 bits; it must
    // throw instead and leave the old tables readable.
    EXPECT_THROW(set->Init(1, 0x40000001, 32), std::bad_alloc);
    EXPECT_THROW(set->Init(1, 0xFFFFFFFF, 8), std::bad_alloc);
    EXPECT_THAT(Entries(*set, 1, {8, 9, 10}), ElementsAre(8, 1000, 0));
  }
}

TEST(InvertLUT, MirrorsTheChosenChannels) {
  using Channel = InvertLUT::WhichChannelEnum;
  const std::vector<uint32_t> samples = {0, 1, 16, 128, 251, 255};
  InvertLUT invert;
  // Channel 7 does not exist, and setting it must change nothing.
  invert.SetInvert(static_cast<Channel>(7), true);
  // Chroma mirrors as 256 - v, limited to 255, so 128 stays put. Luma in table 1 mirrors as 251 -
  // v, which swaps 16 and 235 and stops at 0.
  EXPECT_THAT(Entries(invert, 0, samples), ElementsAre(255, 255, 240, 128, 5, 1));
  EXPECT_THAT(Entries(invert, 1, samples), ElementsAre(250, 249, 234, 122, 0, 0));
  EXPECT_EQ(Entries(invert, 2, samples), Entries(invert, 0, samples));
  EXPECT_EQ(Entries(invert, 3, samples), samples);

  invert.SetInvert(Channel::Alpha, true);
  invert.SetInvert(Channel::Y, false);
  Picture picture(formats::Yuv4224(2, 1));
  picture.Fill({0, 16, 100, 235});
  picture.Fill({0, 200}, 1);
  ASSERT_EQ(invert.Do(picture.view(), picture.view(), ProcessingStyleEnum::Best), kOk);
  EXPECT_THAT(picture.Pixels(), ElementsAre(255, 16, 156, 235));
  // Alpha mirrors as 255 - v, so 200 becomes 55.
  EXPECT_THAT(picture.Pixels(1), ElementsAre(255, 55));
  // Half strength averages a byte with its mirror: (255 + 1) / 2 and (156 + 100) / 2 both give
  // 128.
  ASSERT_EQ(invert.Do(picture.view(), picture.view(), 0.5, ProcessingStyleEnum::Best), kOk);
  EXPECT_THAT(picture.Pixels(), ElementsAre(128, 16, 128, 235));
}

TEST(LookUpTable3D, ClearsTheTopByteAtAnyPitch) {
  // The table returned is a copy whose source is gone by the time it is used.
  LookUpTable3D table = [] {
    const LookUpTable3D source;
    return LookUpTable3D(source);
  }();
  const Picture source(formats::Bgra(5, 3), kBottomUp);
  Picture target(formats::Bgra(5, 3), kOddPitch, 2), expected = source;
  for (uint32_t i = 0; i < 15; ++i) expected.Row(i / 5)[i % 5 * 4 + 3] = 0;
  auto* from = reinterpret_cast<uint32_t*>(source.Row(0));
  auto* to = reinterpret_cast<uint32_t*>(target.Row(0));
  EXPECT_EQ(table.Do(from, to, 5, 3, source.view().GetPitch(0), target.view().GetPitch(0), 0), kOk);

  EXPECT_EQ(table.Do(from, to, 0x80000000, 3, 0, 0, 0), kOk);
  EXPECT_EQ(table.Do(from, to, 5, 0x80000001, 0, 0, 0), LookUpTable3D::kSizeTooLarge);
  EXPECT_EQ(table.Do(nullptr, to, 5, 3, 0, 0, 0), kMissingMemory);
  // The target must still hold the first call's result, so none of the later calls may write.
  EXPECT_TRUE(SamePixels(target, expected));
}

}  // namespace
}  // namespace Ixo2::test
