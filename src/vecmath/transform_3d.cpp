/*
 * Holds a 4x4 matrix and applies it to packed points. SetMatrix replaces the matrix, and Do
 * chooses a kernel from its entries on each call.
 */
#include "ixo2/transform_3d.h"

#include <algorithm>

#include "runtime/processor_level.h"
#include "vecmath/transform_kernels.h"
#include "vecmath/vectors.h"

namespace Ixo2 {
namespace {

using namespace vecmath;

constexpr Matrix kIdentity = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

// The cheapest kernel that gives the full result.
auto ChooseKernel(const Matrix& m, bool sse) {
  // The bottom row decides first: unless it is 0, 0, 0, 1, the result needs a division by w.
  if (m[12] != 0 || m[13] != 0 || m[14] != 0 || m[15] != 1) return TransformProjective_C;
  if (m[3] != 0 || m[7] != 0 || m[11] != 0) return TransformAffine_C;
  return sse ? &TransformLinear_SSE : &TransformLinear_C;
}

}  // namespace

IXO2_BUILT_AT_LOAD const CPUcapabilities Transform3D::CPUinstructionSet;

Transform3D::Transform3D() : matrix_(kIdentity) {}

void Transform3D::SetMatrix(double* matrix, uint32_t columns, uint32_t rows) {
  matrix_ = kIdentity;
  if (!matrix) return;
  for (size_t row = 0; row < std::min<size_t>(rows, kMatrixSize); ++row) {
    // Entries the source lacks stay identity: a 3x3 matrix gets no translation and so remains
    // linear.
    std::copy_n(matrix + row * columns, std::min<size_t>(columns, kMatrixSize), &matrix_[kMatrixSize * row]);
  }
}

Status Transform3D::Do(float* in, float* out, uint32_t count, ProcessingStyleEnum style) {
  if (LacksArray(count, in, out)) return kMissingMemory;
  ChooseKernel(matrix_, UsesSse(style, CPUinstructionSet))(in, out, count, matrix_);
  return kOk;
}

}  // namespace Ixo2
