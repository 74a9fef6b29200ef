#pragma once

#include "convert/kernel_args.h"

// Premultiplying and its inverse. The 4:2:2:4 kernels take a pair's chroma with the alpha of its first pixel, and copy
// the alpha plane if the target has one. The forms of one layout may differ by one code, as may the vector columns of
// a row and its last pixels, which are divided exactly.
namespace Ixo2::convert {

void ShapeBGRA_C(const KernelArgs& args);
void ShapeBGRADiv_C(const KernelArgs& args);
void ShapeBGRA_SSE2(const KernelArgs& args);
/// These two choose their registers by the cached feature flags; the bytes are the same in all.
void ShapeYUV4444(const KernelArgs& args);
void ShapeYCbCrA(const KernelArgs& args);
void ShapeYUV4224_C(const KernelArgs& args);
void ShapeYUV4224_SSE2(const KernelArgs& args);

/// Samples that exceed what their alpha allows are clamped.
void UnshapeBGRA_C(const KernelArgs& args);
void UnshapeBGRAFloat_C(const KernelArgs& args);
void UnshapeBGRA_SSE2(const KernelArgs& args);
void UnshapeYUV4224_C(const KernelArgs& args);
void UnshapeYUV4224Float_C(const KernelArgs& args);
void UnshapeYUV4224_SIMD(const KernelArgs& args);
void UnshapeYUV4224_SSE2(const KernelArgs& args);

}  // namespace Ixo2::convert
