#pragma once

#include <cstddef>

#include "ixo2/operations_3d.h"

// Lengths and normalisation. Arrays may have any alignment, and an output may be its input.
namespace Ixo2::vecmath {

void LengthOfVectors_C(const float* in, float* lengths, size_t count);
void LengthOfVectors_SSE(const float* in, float* lengths, size_t count);

// Packed.
void NormalizeVectorsInPlace_C(float* vectors, size_t count);
void NormalizeVectors_C(const float* in, float* out, size_t count);
void NormalizeVectors_SSE(const float* in, float* out, size_t count);

// Structure of arrays, for the smaller of the two counts. The two SSE forms give the same bits.
void NormalizeVectorsSoAInPlace_C(SoA_3D vectors);
void NormalizeVectorsSoA_C(SoA_3D in, SoA_3D out);
void NormalizeVectorsSoA_SSE(SoA_3D in, SoA_3D out);
void NormalizeVectorsSoA_SSE2(SoA_3D in, SoA_3D out);

// Blocked; a partial block is left alone.
void NormalizeVectorsSoAoS_C(float* in, float* out, size_t count);
void NormalizeVectorsSoAoS_SSE(float* in, float* out, size_t count);

}  // namespace Ixo2::vecmath
