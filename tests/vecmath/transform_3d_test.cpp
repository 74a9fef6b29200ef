/*
 * Checks Transform3D and the padded SSE kernels against matrix products recomputed here.
 * Comparisons are exact, so the helpers repeat the precision and order of the arithmetic under
 * test, and a change in either shows up as a failure. Loaded builds a transform from a matrix of a
 * given shape, and Apply runs it both into a second array and in place. The kernels are called
 * directly, on points of four floats.
 */
#include "ixo2/transform_3d.h"

#include <gmock/gmock.h>

#include "float_arrays.h"
#include "support/processor_cap.h"
#include "vecmath/transform_kernels.h"

namespace Ixo2::test {
namespace {

using namespace vecmath;

constexpr auto kScalar = ProcessingStyleEnum::ScalarFloat;
constexpr auto kSse = ProcessingStyleEnum::FloatSimd;
// Stored row by row: the fourth entry of each row is the translation, and the last row yields W.
constexpr Matrix kFull = {0.7, 0.2, 0.1, 4.1, -1.3, 0.9, 2.7, -0.6, 0.3, -2.1, 1.1, 5.3, 0.01, 0.02, -0.03, 1.7};

Floats Apply(Transform3D transform, const Floats& points, ProcessingStyleEnum style = kScalar) {
  const auto count = static_cast<uint32_t>(points.size() / 3);
  const GuardedFloats in(points), out(points.size());
  EXPECT_EQ(transform.Do(in.data(), out.data(), count, style), kOk);
  // The in-place run has to come second, because it overwrites the input of the first.
  EXPECT_EQ(transform.Do(in.data(), in.data(), count, style), kOk);
  EXPECT_EQ(in.Values(), out.Values()) << "in place";
  return out.Values();
}

Transform3D Loaded(std::vector<double> matrix, uint32_t columns, uint32_t rows) {
  Transform3D transform;
  transform.SetMatrix(matrix.data(), columns, rows);
  return transform;
}

// The first three terms of a row of kFull, in the precision of T.
template <class T>
T Row(size_t row, const float* point) {
  // The coefficient is converted to T before multiplying, so T = float rounds each product and sum
  // to single precision, while T = double keeps them wide.
  const auto term = [&](size_t column) { return static_cast<T>(kFull[4 * row + column]) * point[column]; };
  // The order of the additions matters, since regrouping floating-point sums can change the last
  // bit and the tests compare for equality.
  return (term(0) + term(1)) + term(2);
}

TEST(Transform3D, AppliesMatricesOfEveryShape) {
  // Entries that a smaller matrix lacks come from the identity. With 1 column and 4 rows, {1, 0,
  // 0, 1.5} gives W = 1.5 * 2 + 1 = 4, so (2, 4, 6) becomes (0.5, 1, 1.5). If W is 0, the point is
  // not divided. In the 5 by 5 case the nines in the fifth column must have no effect, and the
  // list ends at index 3 * 5 + 3 = 18, the last entry of the 4 by 4 part.
  const struct {
    std::vector<double> matrix;
    uint32_t columns, rows;
    Floats expected;
  } cases[] = {
      {{}, 0, 4, {2, 4, 6}},
      {{0, 1, -1, 0}, 2, 2, {4, -2, 6}},
      {{1, 0, 0, 5}, 4, 1, {7, 4, 6}},
      {{1, 0, 0, 0, 0, 1, 0, 5}, 4, 2, {2, 9, 6}},
      {{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 5}, 4, 3, {2, 4, 11}},
      {{1, 0, 0, 1.5}, 1, 4, {0.5, 1, 1.5}},
      {{1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0.5}, 3, 4, {0.5, 1, 1.5}},
      {{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 2}, 4, 4, {1, 2, 3}},
      {{1, 0, 0, 5, 0, 1, 0, 0, 0, 0, 1, 0, 2, -1, 0, 0}, 4, 4, {7, 4, 6}},  // W is 0.
      {{2, 0, 0, 0, 9, 0, 3, 0, 0, 9, 0, 0, 4, 0, 9, 0, 0, 0, 1}, 5, 5, {4, 12, 24}},
  };
  for (const auto& c : cases) {
    for (const auto style : {kScalar, kSse, ProcessingStyleEnum::Generic}) {
      // Four equal points make one whole SIMD group, and the last of them is checked.
      const Floats result = Apply(Loaded(c.matrix, c.columns, c.rows), {2, 4, 6, 2, 4, 6, 2, 4, 6, 2, 4, 6}, style);
      EXPECT_EQ(Floats(result.end() - 3, result.end()), c.expected) << c.columns << " columns, " << c.rows << " rows";
    }
  }
}

TEST(Transform3D, OnlyWholeGroupsOfALinearTransformUseSinglePrecision) {
  // The same coefficients as the upper left 3 by 3 part of kFull, so Row gives the expected values
  // for all three transforms.
  const Transform3D linear = Loaded({0.7, 0.2, 0.1, -1.3, 0.9, 2.7, 0.3, -2.1, 1.1}, 3, 3);
  const Transform3D affine = Loaded({kFull.begin(), kFull.end()}, 4, 3);
  const Transform3D projective = Loaded({kFull.begin(), kFull.end()}, 4, 4);
  for (const auto level : kAllLevels) {
    const ProcessorCap cap(level);
    for (size_t count = 0; count <= 13; ++count) {
      const Floats points = RandomFloats(3 * count);
      // With 13 points, the first 12 go through the single-precision groups and the last is
      // computed in double. Below SSE there are no groups.
      const size_t grouped = level < CPUinstructionSetEnum::Sse ? 0 : count / 4 * 4;
      Floats precise, fast, moved, divided;
      for (size_t i = 0; i < points.size(); ++i) {
        const float* point = &points[i / 3 * 3];
        precise.push_back(static_cast<float>(Row<double>(i % 3, point)));
        fast.push_back(i / 3 < grouped ? Row<float>(i % 3, point) : precise.back());
        moved.push_back(static_cast<float>(Row<double>(i % 3, point) + kFull[i % 3 * 4 + 3]));
        // W is rounded to float, inverted, then multiplied, as dividing directly could round
        // differently. With coordinates of -10 to 10, W stays between about 1.1 and 2.3, so the
        // case of W = 0 cannot arise.
        divided.push_back(moved.back() * (1 / static_cast<float>(Row<double>(3, point) + kFull[15])));
      }
      EXPECT_EQ(Apply(linear, points), precise);
      EXPECT_EQ(Apply(linear, points, kSse), fast);
      // Even when SIMD is requested, a translation or a projection keeps the double-precision
      // result for all points.
      EXPECT_EQ(Apply(affine, points, kSse), moved);
      EXPECT_EQ(Apply(projective, points, kSse), divided);
    }
  }
}

TEST(Transform3D, CopiesAreIndependentAndNullArgumentsHarmless) {
  Transform3D transform = Loaded({3}, 1, 1);
  const Transform3D copy = transform;
  // A null matrix resets the transform to the identity, whatever size is given, and the copy keeps
  // its factor of 3.
  transform.SetMatrix(nullptr, 4, 4);
  EXPECT_EQ(Apply(transform, {1, 2, 3}), (Floats{1, 2, 3}));
  EXPECT_EQ(Apply(copy, {1, 2, 3}), (Floats{3, 2, 3}));

  float point[3] = {};
  EXPECT_EQ(transform.Do(nullptr, point, 1, kScalar), kMissingMemory);
  EXPECT_EQ(transform.Do(point, nullptr, 1, kSse), kMissingMemory);
  EXPECT_EQ(transform.Do(nullptr, nullptr, 0, kSse), kOk);
}

TEST(PaddedTransforms, FinishEveryCount) {
  for (const size_t count : {0, 1, 2, 3, 4, 7, 21}) {
    const Floats points = RandomFloats(4 * count);
    // The three kernels differ in the fourth float: the first copies it from the input, the second
    // writes 1, and the third computes it from the matrix's last row without dividing by it.
    Floats copiedW, unitW, homogeneous;
    for (size_t i = 0; i < points.size(); ++i) {
      const float* point = &points[i / 4 * 4];
      const float linear = Row<float>(i % 4, point);
      copiedW.push_back(i % 4 < 3 ? linear : point[3]);
      unitW.push_back(i % 4 < 3 ? linear : 1);
      homogeneous.push_back(linear + static_cast<float>(kFull[i % 4 * 4 + 3]) * point[3]);
    }
    // Each point takes 16 bytes and the array ends at a page boundary, so it also starts on a
    // 16-byte boundary, as the streaming kernels require.
    const GuardedFloats in(points), out(points.size());
    TransformLinearPadded_SSE(in.data(), out.data(), count, kFull);
    EXPECT_EQ(out.Values(), copiedW);
    EXPECT_EQ(TransformLinearPaddedStream_SSE(in.data(), out.data(), count, kFull), kOk);
    EXPECT_EQ(out.Values(), unitW);
    // Runs last because it writes its result over the input that the other two kernels read.
    EXPECT_EQ(TransformHomogeneousStream_SSE(in.data(), in.data(), count, kFull), kOk);
    EXPECT_EQ(in.Values(), homogeneous);
  }
}

TEST(PaddedTransforms, OnlyStreamingNeedsAnAlignedOutput) {
  // Six floats are 24 bytes, so an array ending at a page boundary starts 8 bytes off a 16-byte
  // boundary. The single point uses only the first four floats.
  const GuardedFloats in(RandomFloats(6)), out(6);
  EXPECT_EQ(TransformLinearPaddedStream_SSE(in.data(), out.data(), 1, kFull), kUnalignedOutput);
  EXPECT_EQ(TransformHomogeneousStream_SSE(in.data(), out.data(), 1, kFull), kUnalignedOutput);
  // A refused call must leave the output at its initial zeros.
  EXPECT_EQ(out.Values(), Floats(6));
  TransformLinearPadded_SSE(in.data(), out.data(), 1, kFull);
  EXPECT_EQ(out.data()[0], Row<float>(0, in.data()));
}

}  // namespace
}  // namespace Ixo2::test
