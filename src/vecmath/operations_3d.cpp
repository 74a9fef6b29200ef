/*
 * Guards and dispatches the vector operations. Nothing is written when a needed array is missing:
 * a method tests its pointers first, then hands the arrays to a kernel and returns kOk. Lengths
 * and most normalizing forms choose between a C and an SSE kernel from the requested style and the
 * shared capability record; the packed in-place form and the arithmetic from ScaleVectors on have
 * one C kernel and ignore the style.
 */
#include "ixo2/operations_3d.h"

#include <algorithm>

#include "runtime/processor_level.h"
#include "vecmath/arithmetic_kernels.h"
#include "vecmath/length_kernels.h"
#include "vecmath/vectors.h"

namespace Ixo2 {

using namespace vecmath;

IXO2_BUILT_AT_LOAD const CPUcapabilities Operations3D::CPUinstructionSet;

Status Operations3D::LengthOfVectors(float* in, float* lengths, uint32_t count, ProcessingStyleEnum style) {
  // Null pointers are refused just when count is nonzero, so an empty call with null arrays goes
  // on to the kernel and returns kOk.
  if (LacksArray(count, in, lengths)) return kMissingMemory;
  // SSE needs both the FloatSimd style and a processor that supports it. Another style, Best
  // included, runs the C kernel without an error, as does FloatSimd on a processor that lacks
  // SIMD.
  const auto kernel = UsesSse(style, CPUinstructionSet) ? LengthOfVectors_SSE : LengthOfVectors_C;
  kernel(in, lengths, count);
  return kOk;
}

Status Operations3D::NormalizeVectors(float* vectors, uint32_t count, ProcessingStyleEnum) {
  if (LacksArray(count, vectors)) return kMissingMemory;
  NormalizeVectorsInPlace_C(vectors, count);
  return kOk;
}

Status Operations3D::NormalizeVectors(float* in, float* out, uint32_t count, ProcessingStyleEnum style) {
  if (LacksArray(count, in, out)) return kMissingMemory;
  const auto kernel = UsesSse(style, CPUinstructionSet) ? NormalizeVectors_SSE : NormalizeVectors_C;
  kernel(in, out, count);
  return kOk;
}

Status Operations3D::NormalizeVectors(SoA_3D vectors, ProcessingStyleEnum style) {
  // The SSE path reuses the two-array overload with the same arrays as input and output. That
  // overload does its own null check, which is why the check below covers the C path alone.
  if (UsesSse(style, CPUinstructionSet)) return NormalizeVectors(vectors, vectors, style);
  if (LacksArray(vectors.count, vectors.x, vectors.y, vectors.z)) return kMissingMemory;
  NormalizeVectorsSoAInPlace_C(vectors);
  return kOk;
}

Status Operations3D::NormalizeVectors(SoA_3D in, SoA_3D out, ProcessingStyleEnum style) {
  // The smaller count decides whether pointers are needed: with counts of 5 and 0 the minimum is
  // 0, and null arrays pass. The kernels receive no separate count, just the two structures.
  if (LacksArray(std::min(in.count, out.count), in.x, in.y, in.z, out.x, out.y, out.z)) return kMissingMemory;
  // This picks between the two SSE kernels but does not yet commit to either; the next line still
  // falls back to C when the style or the processor rules SSE out.
  const auto sseKernel = CPUinstructionSet.IsSSE2supported() ? NormalizeVectorsSoA_SSE2 : NormalizeVectorsSoA_SSE;
  const auto kernel = UsesSse(style, CPUinstructionSet) ? sseKernel : NormalizeVectorsSoA_C;
  kernel(in, out);
  return kOk;
}

Status Operations3D::NormalizeVectors_SoAoS(float* in, float* out, uint32_t count, ProcessingStyleEnum style) {
  if (LacksArray(count, in, out)) return kMissingMemory;
  const auto kernel = UsesSse(style, CPUinstructionSet) ? NormalizeVectorsSoAoS_SSE : NormalizeVectorsSoAoS_C;
  kernel(in, out, count);
  return kOk;
}

Status Operations3D::ScaleVectors(float factor, float* vectors, uint32_t count, ProcessingStyleEnum) {
  if (LacksArray(count, vectors)) return kMissingMemory;
  ScaleVectors_C(factor, vectors, count);
  return kOk;
}

Status Operations3D::DotProduct(float* a, float* b, float* out, uint32_t count, ProcessingStyleEnum) {
  if (LacksArray(count, a, b, out)) return kMissingMemory;
  DotProduct_C(a, b, out, count);
  return kOk;
}

Status Operations3D::CrossProduct(float* a, float* b, float* out, uint32_t count, ProcessingStyleEnum) {
  if (LacksArray(count, a, b, out)) return kMissingMemory;
  CrossProduct_C(a, b, out, count);
  return kOk;
}

Status Operations3D::AddConstantVector(float* in, float* constant, float* out, uint32_t count, ProcessingStyleEnum) {
  // The constant is checked together with the arrays, so it may be null when count is 0.
  if (LacksArray(count, in, constant, out)) return kMissingMemory;
  AddConstantVector_C(in, constant, out, count);
  return kOk;
}

Status Operations3D::SubtractConstantVector(float* in, float* constant, float* out, uint32_t count,
                                            ProcessingStyleEnum) {
  if (LacksArray(count, in, constant, out)) return kMissingMemory;
  SubtractConstantVector_C(in, constant, out, count);
  return kOk;
}

Status Operations3D::AddVectors(float* a, float* b, float* out, uint32_t count, ProcessingStyleEnum) {
  if (LacksArray(count, a, b, out)) return kMissingMemory;
  AddVectors_C(a, b, out, count);
  return kOk;
}

Status Operations3D::AddScaledVectors(float* weightsA, float* a, float* weightsB, float* b, float* out, uint32_t count,
                                      ProcessingStyleEnum) {
  if (LacksArray(count, weightsA, a, weightsB, b, out)) return kMissingMemory;
  AddScaledVectors_C(weightsA, a, weightsB, b, out, count);
  return kOk;
}

Status Operations3D::AddScaledVectors(float weightA, float* a, float* weightsB, float* b, float* out, uint32_t count,
                                      ProcessingStyleEnum) {
  // A weight passed by value has no pointer to test, so each overload checks just the weights that
  // are arrays. The kernel call below resolves on the same float or pointer types.
  if (LacksArray(count, a, weightsB, b, out)) return kMissingMemory;
  AddScaledVectors_C(weightA, a, weightsB, b, out, count);
  return kOk;
}

Status Operations3D::AddScaledVectors(float* weightsA, float* a, float weightB, float* b, float* out, uint32_t count,
                                      ProcessingStyleEnum) {
  if (LacksArray(count, weightsA, a, b, out)) return kMissingMemory;
  AddScaledVectors_C(weightsA, a, weightB, b, out, count);
  return kOk;
}

Status Operations3D::AddScaledVectors(float weightA, float* a, float weightB, float* b, float* out, uint32_t count,
                                      ProcessingStyleEnum) {
  if (LacksArray(count, a, b, out)) return kMissingMemory;
  AddScaledVectors_C(weightA, a, weightB, b, out, count);
  return kOk;
}

}  // namespace Ixo2
