#pragma once

#include <array>
#include <cstdint>

#include "ixo2/cpu_capabilities.h"
#include "ixo2/enums.h"
#include "ixo2/export.h"
#include "ixo2/status.h"

namespace Ixo2 {

/// Applies a 4x4 matrix to 3-D points.
///
/// A point is the column (x, y, z, 1), multiplied from the left, so the last column of the matrix translates. The
/// product (X, Y, Z, W) gives the point (X/W, Y/W, Z/W), where a W of 0 counts as 1. Copies are independent.
class IXO2_API Transform3D {
 public:
  /// The identity.
  Transform3D();

  /// Lays a row-major matrix of any size over the top left corner of the identity; what lies beyond 4x4 is not read.
  /// Note that the columns come before the rows. A null or empty matrix leaves the identity.
  void SetMatrix(double* matrix, uint32_t columns, uint32_t rows);

  /// Transforms `count` packed points (x0 y0 z0 x1 ...), in place if `out` is `in`. Several threads may do so at once.
  ///
  /// No style is an error. FloatSimd selects SSE for a matrix that neither translates nor projects, and then works in
  /// single precision on all but the last count % 4 points. Everything else is computed in double precision and
  /// rounded to single, but a projection then multiplies by the reciprocal of W in single precision, which may put a
  /// coordinate a few units in the last place from the rounded quotient.
  /// Returns kOk, or kMissingMemory for a null array with a count other than 0.
  Status Do(float* in, float* out, uint32_t count, ProcessingStyleEnum style);

 private:
  static const CPUcapabilities CPUinstructionSet;

  std::array<double, 16> matrix_;  // Row by row.
};

}  // namespace Ixo2
