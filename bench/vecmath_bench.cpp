/*
 * Times vector normalizing and a linear transform over 100,000 vectors, in scalar and in SIMD
 * style. Both use the same store of floats: the first sees it as three separate arrays, the second
 * gets a single pointer.
 */
#include <numeric>
#include <vector>

#include "ixo2/operations_3d.h"
#include "ixo2/transform_3d.h"
#include "measure.h"

namespace Ixo2::bench {
namespace {

constexpr uint32_t kVectors = 100'000;

struct Vectors {
  // Counts 1, 2, 3 and so on up to 300,000, which a float still holds exactly. No vector is zero,
  // so normalizing never meets a zero length.
  Vectors() { std::iota(floats.begin(), floats.end(), 1.0f); }
  // Points into the vector without owning it. The first input vector is (1, 100001, 200001).
  SoA_3D Arrays() { return {&floats[0], &floats[kVectors], &floats[2 * kVectors], kVectors}; }

  std::vector<float> floats = std::vector<float>(3 * kVectors);
};

template <ProcessingStyleEnum kStyle>
void NormalizeArrays(benchmark::State& state) {
  Vectors in, out;
  Measure(state, [&] { return Operations3D().NormalizeVectors(in.Arrays(), out.Arrays(), kStyle); });
}
IXO2_BENCHMARK("vecmath/normalize_soa_scalar", NormalizeArrays<ProcessingStyleEnum::ScalarFloat>);
IXO2_BENCHMARK("vecmath/normalize_soa_sse", NormalizeArrays<ProcessingStyleEnum::FloatSimd>);

template <ProcessingStyleEnum kStyle>
void TransformLinear(benchmark::State& state) {
  Vectors in, out;
  // The rows have length 1 and stand at right angles to each other, so the matrix is a pure
  // rotation and keeps lengths.
  double rotation[] = {0.36, 0.48, -0.8, -0.8, 0.6, 0, 0.48, 0.64, 0.6};
  Transform3D transform;
  transform.SetMatrix(rotation, 3, 3);
  Measure(state, [&] { return transform.Do(in.floats.data(), out.floats.data(), kVectors, kStyle); });
}
IXO2_BENCHMARK("vecmath/transform_linear_scalar", TransformLinear<ProcessingStyleEnum::ScalarFloat>);
IXO2_BENCHMARK("vecmath/transform_linear_sse", TransformLinear<ProcessingStyleEnum::FloatSimd>);

}  // namespace
}  // namespace Ixo2::bench
