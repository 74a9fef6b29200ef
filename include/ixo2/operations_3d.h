#pragma once

#include <cstdint>

#include "ixo2/cpu_capabilities.h"
#include "ixo2/enums.h"
#include "ixo2/export.h"
#include "ixo2/status.h"

namespace Ixo2 {

/// Vectors as a structure of arrays: vector i is (x[i], y[i], z[i]).
struct SoA_3D {
  float* x;
  float* y;
  float* z;
  uint32_t count;
};

/// Element-wise operations on arrays of 3-D vectors, in three layouts:
///
///     packed     x0 y0 z0 x1 y1 z1 ...                    all operations, unless they say otherwise
///     SoA_3D     one array for each component
///     blocked    x0 x1 x2 x3 y0 y1 y2 y3 z0 z1 z2 z3 ...  NormalizeVectors_SoAoS
///
/// `count` is in vectors, and arrays of lengths, products or weights hold one float per vector. No array needs more
/// alignment than a float has. An output of vectors may be the same array as an input.
///
/// Every operation returns kOk, or kMissingMemory for a null array with a count other than 0. No style is an error:
/// FloatSimd selects SSE for lengths and normalisation where the processor has it. Everything else is computed in
/// double precision and rounded to single, but for what lengths and normalisation say below. The class has no state,
/// so any number of threads may use one object.
class IXO2_API Operations3D {
 public:
  /// The sum of squares is rounded to single precision before the root, so a length may be one unit in the last place
  /// from the exact root, and it comes out infinite where that sum passes the largest float. The scalar forms add
  /// the squares in double precision, and are infinite from an exact length of about 1.84467438e19. FloatSimd with SSE
  /// adds them in single precision, but for the last count % 4 vectors, and its edge lies between 1.8446743e19 and
  /// 1.8446745e19. So a length of 1.844674e19 stays finite in every style, and one of 1.844675e19 is infinite.
  /// FloatSimd may differ by two units in the last place.
  Status LengthOfVectors(float* in, float* lengths, uint32_t count, ProcessingStyleEnum style);

  /// Normalisation multiplies by the reciprocal of the length, in single precision, so a component may be two units in
  /// the last place from the exact quotient. The length counts as no less than 1e-9: zero stays zero, and a vector that
  /// is shorter than that, or has a NaN in it, is multiplied by 1e9. A vector becomes zero where its length comes out
  /// infinite: from about 1.84467438e19 where a form is scalar, and between 1.8446743e19 and 1.8446745e19 in FloatSimd
  /// with SSE. An infinite component becomes NaN.
  ///
  /// FloatSimd uses the processor's reciprocal estimates without refining them. Its results are good to 4e-4, and their
  /// last bits depend on the processor's vendor. Very short and NaN vectors fare differently by form and position.
  ///
  /// This form is scalar in every style.
  Status NormalizeVectors(float* vectors, uint32_t count, ProcessingStyleEnum style);
  /// FloatSimd leaves the last four to seven vectors, and all of fewer than eight, to a scalar loop of its own, in
  /// which one shorter than 1e-9 is copied as it is and a NaN spreads to all three components.
  Status NormalizeVectors(float* in, float* out, uint32_t count, ProcessingStyleEnum style);
  /// FloatSimd divides by no less than the square root of 1e-9, about 3.162e-5, except for the last count % 4 vectors,
  /// which are scalar.
  Status NormalizeVectors(SoA_3D vectors, ProcessingStyleEnum style);
  /// The same, for the smaller of the two counts.
  Status NormalizeVectors(SoA_3D in, SoA_3D out, ProcessingStyleEnum style);
  /// Whole blocks only: the last count % 4 vectors are neither read nor written.
  /// FloatSimd divides by no less than the square root of 1e-9, about 3.162e-5.
  Status NormalizeVectors_SoAoS(float* in, float* out, uint32_t count, ProcessingStyleEnum style);

  Status ScaleVectors(float factor, float* vectors, uint32_t count, ProcessingStyleEnum style);
  Status DotProduct(float* a, float* b, float* out, uint32_t count, ProcessingStyleEnum style);
  Status CrossProduct(float* a, float* b, float* out, uint32_t count, ProcessingStyleEnum style);

  /// `constant` is one vector.
  Status AddConstantVector(float* in, float* constant, float* out, uint32_t count, ProcessingStyleEnum style);
  Status SubtractConstantVector(float* in, float* constant, float* out, uint32_t count, ProcessingStyleEnum style);
  Status AddVectors(float* a, float* b, float* out, uint32_t count, ProcessingStyleEnum style);

  /// The weighted sum of a and b. Each has a weight per vector, or one for all.
  Status AddScaledVectors(float* weightsA, float* a, float* weightsB, float* b, float* out, uint32_t count,
                          ProcessingStyleEnum style);
  Status AddScaledVectors(float weightA, float* a, float* weightsB, float* b, float* out, uint32_t count,
                          ProcessingStyleEnum style);
  Status AddScaledVectors(float* weightsA, float* a, float weightB, float* b, float* out, uint32_t count,
                          ProcessingStyleEnum style);
  Status AddScaledVectors(float weightA, float* a, float weightB, float* b, float* out, uint32_t count,
                          ProcessingStyleEnum style);

 private:
  static const CPUcapabilities CPUinstructionSet;
};

}  // namespace Ixo2
