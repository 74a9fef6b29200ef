/*
 * Checks the array operations of Operations3D against results worked out here in double precision,
 * by hand, or by the scalar style. Most normalising tests go through Normalize, which lays packed
 * vectors out as asked, runs the matching overload and packs the result again, so one expectation
 * serves several memory layouts. Input and output there sit in guarded arrays, where a step past
 * the end faults. ProcessorCap limits the instruction set for part of a test, which separates the
 * scalar fallback from the grouped SSE path.
 */
#include "ixo2/operations_3d.h"

#include <gmock/gmock.h>

#include <cmath>
#include <limits>

#include "float_arrays.h"
#include "support/processor_cap.h"

namespace Ixo2::test {
namespace {

using testing::ElementsAre;
using testing::FloatNear;
using testing::IsNan;
using testing::Pointwise;

constexpr auto kScalar = ProcessingStyleEnum::ScalarFloat;
// This is a request, not a guarantee: with the processor capped below SSE, the tests expect it to
// give exactly the scalar results.
constexpr auto kSse = ProcessingStyleEnum::FloatSimd;

// Packed is xyz after xyz. Arrays holds all x, then all y, then all z. Blocked holds four x, four
// y and four z in each run of 12 floats.
enum class Layout { Packed, Arrays, Blocked };
constexpr Layout kAllLayouts[] = {Layout::Packed, Layout::Arrays, Layout::Blocked};

// Normalises packed vectors by way of a layout. In place, it takes the one-array form only for SoA_3D.
Floats Normalize(Floats vectors, Layout layout, ProcessingStyleEnum style, bool inPlace = false) {
  const auto count = static_cast<uint32_t>(vectors.size() / 3);
  // Maps a packed index to its index in the layout. With Blocked, component 1 of vector 5 is i =
  // 16 and lands at 5 / 4 * 12 + 1 * 4 + 5 % 4 = 17. Blocked needs a multiple of four vectors, or
  // places fall outside the array: with 5 vectors, the z of the last would go to 20 in an array of
  // 15.
  const auto place = [&](size_t i) {
    const size_t vector = i / 3, component = i % 3;
    if (layout == Layout::Arrays) return component * count + vector;
    return layout == Layout::Blocked ? vector / 4 * 12 + component * 4 + vector % 4 : i;
  };
  const auto arrays = [&](float* data) { return SoA_3D{data, data + count, data + 2 * count, count}; };

  // The target starts as zeros, so a vector that the operation skips comes back as zeros instead
  // of as its input.
  const GuardedFloats source(vectors.size()), target(vectors.size());
  float* in = source.data();
  float* out = inPlace ? in : target.data();
  for (size_t i = 0; i < vectors.size(); ++i) in[place(i)] = vectors[i];
  Operations3D operations;
  // EXPECT and not ASSERT, because the fatal form only compiles in functions that return void.
  EXPECT_EQ(layout == Layout::Packed    ? operations.NormalizeVectors(in, out, count, style)
            : layout == Layout::Blocked ? operations.NormalizeVectors_SoAoS(in, out, count, style)
            : inPlace                   ? operations.NormalizeVectors(arrays(in), style)
                                        : operations.NormalizeVectors(arrays(in), arrays(out), style),
            kOk);
  for (size_t i = 0; i < vectors.size(); ++i) vectors[i] = out[place(i)];
  return vectors;
}

Floats Repeated(const Floats& vector, size_t count) {
  Floats vectors;
  while (count-- > 0) vectors.insert(vectors.end(), vector.begin(), vector.end());
  return vectors;
}

// The reference works in double, so squares that would overflow or lose digits in float do neither
// here.
double Length(const float* v) { return std::hypot(double{v[0]}, double{v[1]}, double{v[2]}); }

TEST(Operations3D, MeasuresEveryCount) {
  for (const auto style : {kScalar, kSse}) {
    for (uint32_t count = 0; count <= 13; ++count) {
      // The guard page follows the last float directly, so reading or writing a whole group of
      // four for a smaller remainder would fault.
      const GuardedFloats in(RandomFloats(3 * count)), lengths(count);
      ASSERT_EQ(Operations3D().LengthOfVectors(in.data(), lengths.data(), count, style), kOk);
      for (uint32_t i = 0; i < count; ++i) {
        EXPECT_FLOAT_EQ(lengths.data()[i], static_cast<float>(Length(in.data() + 3 * i)));
      }
    }
    // 1e20 squared is 1e40, beyond the range of float. The expected infinity pins down that the
    // operation does not rescale its input, in either style.
    Floats in = {3, 4, 0, 1e20f, 0, 0}, lengths(2);
    Operations3D().LengthOfVectors(in.data(), lengths.data(), 2, style);
    EXPECT_THAT(lengths, ElementsAre(5, std::numeric_limits<float>::infinity()));
  }
}

TEST(Operations3D, NormalizesAlikeInEveryLayoutAndStyle) {
  for (uint32_t count = 0; count <= 13; ++count) {
    Floats vectors = RandomFloats(3 * count), exact(3 * count);
    // Spreads the magnitudes: vector 0 is scaled by 1e-3 and vector 12 by 1e15. Even there the
    // squares stay near 1e32, within float. The scaling has to finish before the next loop, which
    // reads all three components for each length.
    for (size_t i = 0; i < vectors.size(); ++i) vectors[i] *= std::pow(10.0f, static_cast<float>(i / 3) * 1.5f - 3);
    for (size_t i = 0; i < vectors.size(); ++i) exact[i] = static_cast<float>(vectors[i] / Length(&vectors[i / 3 * 3]));
    Floats scalar = vectors;
    // This overload with a single packed array is held to the accurate result even when asked for
    // SIMD. Its output then serves as the exact reference for the other calls.
    ASSERT_EQ(Operations3D().NormalizeVectors(scalar.data(), count, kSse), kOk);
    EXPECT_THAT(scalar, Pointwise(FloatNear(2e-7f), exact));

    for (const auto level : kAllLevels) {
      const ProcessorCap cap(level);
      for (const Layout layout : kAllLayouts) {
        if (layout == Layout::Blocked && count % 4 != 0) continue;
        SCOPED_TRACE(testing::Message() << count << " vectors in layout " << static_cast<int>(layout));
        EXPECT_EQ(Normalize(vectors, layout, kScalar), scalar);
        EXPECT_EQ(Normalize(vectors, layout, ProcessingStyleEnum::Best, true), scalar);
        const Floats fast = Normalize(vectors, layout, kSse);
        // Below SSE the tolerance is 0, since the fallback must match the scalar result bit for
        // bit. From SSE on, the grouped path may be off by 4e-4.
        EXPECT_THAT(fast, Pointwise(FloatNear(level < CPUinstructionSetEnum::Sse ? 0 : 4e-4f), scalar));
        EXPECT_EQ(Normalize(vectors, layout, kSse, true), fast);
      }
    }
  }
}

TEST(Operations3D, ShortVectorsShowWhichStepTookThem) {
  // A vector of length 1e-10 reveals the lower limit each path applies. A divisor of at least 1e-9
  // gives 0.1. A squared length of at least 1e-9 gives 1e-10 / sqrt(1e-9) = 3.162e-6. A result of
  // 1e-10 means the vector was left as it was. The first `grouped` vectors should show inGroup and
  // the rest leftOver. Packed SIMD keeps back more than the remainder: of 12 vectors, only 8 are
  // grouped.
  const struct {
    Layout layout;
    ProcessingStyleEnum style;
    size_t count, grouped;
    float inGroup, leftOver;
  } cases[] = {
      {Layout::Packed, kScalar, 8, 0, 0, 0.1f},      {Layout::Packed, kSse, 7, 0, 0, 1e-10f},
      {Layout::Packed, kSse, 11, 4, 0.1f, 1e-10f},   {Layout::Packed, kSse, 12, 8, 0.1f, 1e-10f},
      {Layout::Arrays, kSse, 7, 4, 3.162e-6f, 0.1f}, {Layout::Blocked, kSse, 8, 8, 3.162e-6f, 0},
  };
  // Lower levels are left out because kSse falls back to scalar there, and the grouped values
  // would not appear.
  for (const auto level : {CPUinstructionSetEnum::Sse, CPUinstructionSetEnum::Sse2}) {
    const ProcessorCap cap(level);
    for (const auto& c : cases) {
      const Floats result = Normalize(Repeated({1e-10f, 0, 0}, c.count), c.layout, c.style);
      for (size_t i = 0; i < c.count; ++i) {
        // Dividing by the expected value makes the tolerance relative. An absolute 1e-3 would
        // accept almost anything next to 1e-10.
        EXPECT_NEAR(result[3 * i] / (i < c.grouped ? c.inGroup : c.leftOver), 1, 1e-3) << i << " of " << c.count;
      }
      // Vectors of zeros must stay zeros and not turn into NaN through 0 / 0.
      EXPECT_EQ(Normalize(Floats(3 * c.count), c.layout, c.style), Floats(3 * c.count));
    }
  }
}

TEST(Operations3D, NaNStaysInItsComponentExceptInThePackedLeftovers) {
  const Floats vectors = Repeated({std::nanf(""), 1, 0}, 8);
  // The NaN length gives way to the lower limit of 1e-9, so the component 1 becomes 1 / 1e-9 = 1e9
  // and not NaN.
  EXPECT_FLOAT_EQ(Normalize(vectors, Layout::Packed, kScalar)[1], 1e9f);
  const Floats packed = Normalize(vectors, Layout::Packed, kSse);
  EXPECT_NEAR(packed[1], 1e9f, 4e5f);
  // The last of the eight vectors is a leftover, where the NaN length reaches all three
  // components.
  EXPECT_THAT(Floats(packed.end() - 3, packed.end()), testing::Each(IsNan()));
  for (const auto level : {CPUinstructionSetEnum::Sse, CPUinstructionSetEnum::Sse2}) {
    const ProcessorCap cap(level);
    // Here the limit is on the squared length: 1 / sqrt(1e-9) = 31623, and 13 is about 4e-4 of
    // that.
    EXPECT_NEAR(Normalize(vectors, Layout::Arrays, kSse)[1], 31623, 13);
  }
}

TEST(Operations3D, StopsAtTheSmallerCountAndTheLastWholeBlock) {
  for (const auto style : {kScalar, kSse}) {
    Floats in(40, 1), out(40, 9);
    // The source holds 10 vectors and the target 7, so slots 7 to 9 of each target array must keep
    // their 9. Each component of a normalised (1, 1, 1) is 0.577.
    Operations3D().NormalizeVectors({&in[0], &in[10], &in[20], 10}, {&out[0], &out[10], &out[20], 7}, style);
    for (size_t i = 0; i < 30; ++i) EXPECT_NEAR(out[i], i % 10 < 7 ? 0.577 : 9, 1e-3) << i;

    out.assign(40, 9);
    Operations3D().NormalizeVectors_SoAoS(&in[1], &out[1], 7, style);  // Off the 16-byte boundary, too.
    // Seven vectors hold one whole block of four, which is 12 floats, so only out[1] to out[12]
    // change.
    for (size_t i = 0; i < 30; ++i) EXPECT_NEAR(out[i], i >= 1 && i <= 12 ? 0.577 : 9, 1e-3) << i;
  }
}

TEST(Operations3D, SumsAndProductsWorkInPlace) {
  const Floats first = {1, 2, 3, -4, 5, 6};
  Floats a, b = {7, 8, -9, 1, 0, 2}, weightsA = {2, 3}, weightsB = {-1, 10};
  // Refills `a` before each call. The size stays at six, so the storage is reused and the `out`
  // pointer taken below stays valid.
  const auto fresh = [&] { return (a = first).data(); };
  const auto expect = [&](Status status, const Floats& expected) {
    EXPECT_EQ(status, kOk);
    EXPECT_EQ(a, expected);
  };
  Operations3D ops;
  float* out = fresh();
  expect(ops.ScaleVectors(-2, fresh(), 2, kSse), {-2, -4, -6, 8, -10, -12});
  // The two dot products, 7 + 16 - 27 = -4 and -4 + 0 + 12 = 8, fill just the first two floats.
  // The other four keep their input.
  expect(ops.DotProduct(fresh(), b.data(), out, 2, kSse), {-4, 8, 3, -4, 5, 6});
  expect(ops.CrossProduct(fresh(), b.data(), out, 2, kSse), {-42, 30, -6, 10, 14, -5});
  // Only the first three floats of b are the constant vector, added to both vectors of `a`.
  expect(ops.AddConstantVector(fresh(), b.data(), out, 2, kSse), {8, 10, -6, 3, 13, -3});
  expect(ops.SubtractConstantVector(fresh(), b.data(), out, 2, kSse), {-6, -6, 12, -11, -3, 15});
  expect(ops.AddVectors(fresh(), b.data(), out, 2, kSse), {8, 10, -6, -3, 5, 8});
  expect(ops.AddScaledVectors(weightsA.data(), fresh(), weightsB.data(), b.data(), out, 2, kSse),
         {-5, -4, 15, -2, 15, 38});
  expect(ops.AddScaledVectors(2, fresh(), weightsB.data(), b.data(), out, 2, kSse), {-5, -4, 15, 2, 10, 32});
  expect(ops.AddScaledVectors(weightsA.data(), fresh(), -1, b.data(), out, 2, kSse), {-5, -4, 15, -13, 15, 16});
  expect(ops.AddScaledVectors(2, fresh(), -1, b.data(), out, 2, kSse), {-5, -4, 15, -9, 10, 10});
}

TEST(Operations3D, RoundsOnlyTheResult) {
  // 4097 squared is odd and above 2^24, so no float holds it.
  Floats a = {4097, 4096, 0}, b = {4097, -4098, 0}, c = {4098, 4097, 0}, out(3);
  // 4097 * 4097 - 4096 * 4098 is 16785409 - 16785408 = 1. Rounding the products to float first
  // would give 0. The cross product's z and the weighted sum below come to the same difference.
  Operations3D().DotProduct(a.data(), b.data(), out.data(), 1, kScalar);
  EXPECT_EQ(out[0], 1);
  Operations3D().CrossProduct(a.data(), c.data(), out.data(), 1, kScalar);
  EXPECT_EQ(out[2], 1);
  Operations3D().AddScaledVectors(4097, a.data(), -4096, c.data(), out.data(), 1, kScalar);
  EXPECT_EQ(out[0], 1);
}

TEST(Operations3D, RefusesNullArraysUnlessTheCountIsZero) {
  float* const none = nullptr;
  float v[3] = {1, 2, 3};
  Operations3D ops;
  for (const auto style : {kScalar, kSse}) {
    for (const uint32_t n : {0u, 1u}) {
      // Each call has one required array missing. Where two SoA_3D are passed, the source count
      // stays 1 and only the target's is n, so the smaller count decides whether memory is needed.
      const Status statuses[] = {
          ops.LengthOfVectors(v, none, n, style),
          ops.NormalizeVectors(none, n, style),
          ops.NormalizeVectors(none, v, n, style),
          ops.NormalizeVectors(SoA_3D{v, none, v, n}, style),
          ops.NormalizeVectors(SoA_3D{v, v, v, 1}, SoA_3D{v, v, none, n}, style),
          ops.NormalizeVectors_SoAoS(v, none, n, style),
          ops.ScaleVectors(2, none, n, style),
          ops.DotProduct(v, none, v, n, style),
          ops.CrossProduct(v, v, none, n, style),
          ops.AddConstantVector(v, none, v, n, style),
          ops.SubtractConstantVector(v, none, v, n, style),
          ops.AddVectors(none, v, v, n, style),
          ops.AddScaledVectors(none, v, v, v, v, n, style),
          ops.AddScaledVectors(1, v, none, v, v, n, style),
          ops.AddScaledVectors(none, v, 1, v, v, n, style),
          ops.AddScaledVectors(1, v, 1, none, v, n, style),
      };
      EXPECT_THAT(statuses, testing::Each(n == 0 ? kOk : kMissingMemory));
    }
  }
  // v was also the output of many of these calls, so this shows that refused and empty calls write
  // nothing.
  EXPECT_THAT(v, ElementsAre(1, 2, 3));
}

}  // namespace
}  // namespace Ixo2::test
