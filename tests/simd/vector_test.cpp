/*
 * Runs the same lane tests on the Mmx, MmxSse and Sse2 vector types and compares them with scalar
 * formulas or worked results. Apply carries the data: it loads two arrays vector by vector, calls
 * the operation and stores what it returns. ExpectLanewise builds on it by generating the inputs
 * and checking each lane.
 */
#include <gmock/gmock.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <random>
#include <vector>

#include "runtime/arithmetic.h"
#include "simd/simd.h"

namespace Ixo2::simd {
namespace {

using testing::ElementsAre;

template <class V>
class Vector : public testing::Test {};
using VectorTypes = testing::Types<Mmx, MmxSse, Sse2>;
TYPED_TEST_SUITE(Vector, VectorTypes);

// Both inputs need the same length, a multiple of the lanes in V, because the loop loads and
// stores whole vectors without handling a remainder.
template <class V, class Lane, class Operation>
std::vector<Lane> Apply(const std::vector<Lane>& a, const std::vector<Lane>& b, Operation operation) {
  std::vector<Lane> result(a.size());
  WithVector<V>([&]<class>() {
    // Advances by the lanes of one vector, for example 8 when V has 16 bytes and Lane has 2.
    for (size_t i = 0; i < a.size(); i += V::kBytes / sizeof(Lane)) {
      operation(V::Load(&a[i]), V::Load(&b[i])).Store(&result[i]);
    }
  });
  return result;
}

// Compares an operation with its formula on noise and on every pair of the values at the edges of the lane's range.
template <class V, class Lane, class Operation, class Formula>
void ExpectLanewise(const char* name, Operation operation, Formula formula) {
  constexpr int kHalf = 1 << (8 * sizeof(Lane) - 1);
  // The cast to Lane wraps these values: for uint8_t, kHalf is 128 and the edges become 0, 1, 2,
  // 127, 128, 129, 254 and 255.
  constexpr int kEdges[] = {0, 1, 2, kHalf - 1, kHalf, kHalf + 1, -2, -1};
  std::vector<Lane> a, b;
  // Default seeding repeats the same noise in each run, so a failure can be reproduced.
  std::mt19937 random;
  for (size_t i = 0; i < 1024; ++i) {
    // The first 64 entries pair each edge with each other and with itself: i = 29 takes kEdges[3]
    // for a and kEdges[5] for b.
    a.push_back(static_cast<Lane>(i < 64 ? kEdges[i / 8] : random()));
    b.push_back(static_cast<Lane>(i < 64 ? kEdges[i % 8] : random()));
  }
  const std::vector<Lane> result = Apply<V>(a, b, operation);
  for (size_t i = 0; i < a.size(); ++i) {
    // The formula works on 64-bit values, so sums and products cannot wrap before they are
    // compared.
    ASSERT_EQ(result[i], formula(int64_t{a[i]}, int64_t{b[i]})) << name << " of " << +a[i] << " and " << +b[i];
  }
}

TYPED_TEST(Vector, OperationsThatPlainMmxLacksFollowTheirFormulas) {
  using V = TypeParam;
  const auto minimum = [](int64_t a, int64_t b) { return std::min(a, b); };
  const auto maximum = [](int64_t a, int64_t b) { return std::max(a, b); };
  // Adding 1 rounds halves up: the mean of 0 and 1 is 1.
  const auto mean = [](int64_t a, int64_t b) { return (a + b + 1) / 2; };
  // clang-format off
  ExpectLanewise<V, uint8_t>("MinU8", [](V a, V b) { return MinU8(a, b); }, minimum);
  ExpectLanewise<V, uint8_t>("MaxU8", [](V a, V b) { return MaxU8(a, b); }, maximum);
  ExpectLanewise<V, int16_t>("MinS16", [](V a, V b) { return MinS16(a, b); }, minimum);
  ExpectLanewise<V, int16_t>("MaxS16", [](V a, V b) { return MaxS16(a, b); }, maximum);
  ExpectLanewise<V, uint8_t>("AverageU8", [](V a, V b) { return AverageU8(a, b); }, mean);
  ExpectLanewise<V, uint16_t>("AverageU16", [](V a, V b) { return AverageU16(a, b); }, mean);
  ExpectLanewise<V, uint16_t>("MulHighU16", [](V a, V b) { return MulHighU16(a, b); },
                              [](int64_t a, int64_t b) { return a * b >> 16; });
  // clang-format on
}

TYPED_TEST(Vector, SumsAndShufflesStayWithinEachEightBytes) {
  using V = TypeParam;
  const std::vector<uint16_t> a = {0xFF00, 2, 3, 4, 5, 6, 7, 8};
  const std::vector<uint16_t> b = {0x00FF, 1, 5, 4, 0, 0, 0, 0};
  // The differences are taken per byte: 0xFF00 against 0x00FF gives 255 + 255, then 1, 2 and 0
  // follow, 513 in total. The second eight bytes give 5 + 6 + 7 + 8 = 26.
  EXPECT_THAT(Apply<V>(a, b, [](V x, V y) { return SumAbsDiffU8(x, y); }), ElementsAre(513, 0, 0, 0, 26, 0, 0, 0));
  // The first template argument picks the source of the lowest lane, so <3, 1, 1, 0> turns 5, 6,
  // 7, 8 into 8, 6, 6, 5.
  EXPECT_THAT(Apply<V>(a, b, [](V x, V) { return Shuffle16<3, 1, 1, 0>(x); }),
              ElementsAre(4, 2, 2, 0xFF00, 8, 6, 6, 5));
}

TYPED_TEST(Vector, LookUp16ReplacesEachLaneByItsEntry) {
  using V = TypeParam;
  const int16_t table[] = {-300, 7, 0, 512};
  const std::vector<int16_t> indices = {3, 0, 1, 2, 1, 1, 3, 0};
  EXPECT_THAT(Apply<V>(indices, indices, [&](V a, V) { return LookUp16(a, table); }),
              ElementsAre(512, -300, 7, 0, 7, 7, 512, -300));
}

TYPED_TEST(Vector, Div255RoundsEveryProductOfTwoBytes) {
  using V = TypeParam;
  // The values 0 to 65025 fill 65026 lanes. Six repeats of the last one bring the length to 65032,
  // a multiple of 8, as Apply needs.
  std::vector<uint16_t> values(255 * 255 + 7);
  for (size_t i = 0; i < values.size(); ++i) values[i] = static_cast<uint16_t>(std::min<size_t>(i, 255 * 255));
  const auto quotients = Apply<V>(values, values, [](V a, V) { return Div255(a); });
  for (size_t i = 0; i < values.size(); ++i) {
    // Integer form of rounding v / 255 to the nearest: 127 gives 509 / 510 = 0 and 128 gives 511 /
    // 510 = 1.
    ASSERT_EQ(quotients[i], (2 * values[i] + 255) / 510) << values[i];
    ASSERT_EQ(Ixo2::Div255(values[i]), quotients[i]) << values[i];
  }
}

TYPED_TEST(Vector, FloatsRoundHalvesToEvenOrTruncate) {
  using V = TypeParam;
  // Halved, these are 0.5, 1.5, -2.5 and 3.5, so -2.5 becomes -2 under both rules while 1.5
  // becomes 2 or 1.
  const std::vector<int32_t> halves = {1, 3, -5, 7};
  const auto half = [](V a) { return ToFloat(a) * Float4::Splat(0.5f); };
  EXPECT_THAT(Apply<V>(halves, halves, [&](V a, V) { return RoundToInt32<V>(half(a)); }), ElementsAre(0, 2, -2, 4));
  EXPECT_THAT(Apply<V>(halves, halves, [&](V a, V) { return TruncateToInt32<V>(half(a)); }), ElementsAre(0, 1, -2, 3));
}

}  // namespace
}  // namespace Ixo2::simd
