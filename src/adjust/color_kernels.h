#pragma once

#include "adjust/pair_mapping.h"
#include "image/plane.h"
#include "simd/registers.h"

// The kernels of colour adjustment. All work in place.
namespace Ixo2::adjust {

/// The settings, in the form that every kernel starts from.
struct Adjustment {
  Adjustment(double brightness, double contrastGain, double saturationGain, double hueDegrees);

  int lumaOffset;  ///< In codes.
  double contrast;
  double saturation;
  double cosine;
  double sine;
};

// In double precision, limited to 0..255 after every step.
void ColorAdjustUYVY_C(const PairPlanes& planes, const Adjustment& adjustment);
void ColorAdjustUYVYGamma_C(const PairPlanes& planes, const Adjustment& adjustment, double gamma);
void ColorAdjustYUV4444_C(ConstPlane source, Plane target, Size size, const Adjustment& adjustment);
void ColorAdjustYCbCrA_C(ConstPlane source, Plane target, Size size, const Adjustment& adjustment);
void ColorAdjustBGRA_C(ConstPlane source, Plane target, Size size, const Adjustment& adjustment);
void ColorAdjustRGB24_C(ConstPlane source, Plane target, Size size, const Adjustment& adjustment);

// In fixed point, limited once. The bytes do not depend on the registers.
void ColorAdjustYUV4444_SSE2(ConstPlane source, Plane target, Size size, const Adjustment& adjustment);
void ColorAdjustYUV4444_MMX(ConstPlane source, Plane target, Size size, const Adjustment& adjustment,
                            simd::Registers registers);
void ColorAdjustYCbCrA_MMX(ConstPlane source, Plane target, Size size, const Adjustment& adjustment,
                           simd::Registers registers);
void ColorAdjustBGRA_MMX(ConstPlane source, Plane target, Size size, const Adjustment& adjustment,
                         simd::Registers registers);
void ColorAdjustRGB24_MMX(ConstPlane source, Plane target, Size size, const Adjustment& adjustment,
                          simd::Registers registers);

}  // namespace Ixo2::adjust
