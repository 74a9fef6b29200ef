#pragma once

#include <cstdint>

#include "image/plane.h"
#include "simd/registers.h"

// The chroma-key kernels. Each has an arithmetic of its own, and they differ by more than their rounding.
namespace Ixo2::keying {

/// The keyer's settings, with the angles resolved. Chroma counts from -1 to 1.
struct ChromaSettings {
  double hueCos;
  double hueSin;
  double wedgeCotangent;  ///< Of half the acceptance angle, 0 to 100.
  double saturationMinimum;
  double spillCb;  ///< The chroma that a raw key of 1 takes away.
  double spillCr;
  double offset;
  double gain;
  bool invertBefore;
  bool invertAfter;
};

/// The planes that a call lacks are empty. Only the 4:2:2 kernels in floating point read `alpha`.
struct ChromaJob {
  ConstPlane foreground;
  ConstPlane alpha;
  ConstPlane background;
  Plane output;
  Plane key;
  Size size;
  ChromaSettings settings;
  uint32_t splitRow;
  bool keyAboveSplit;
};

/// Double precision. The first hands the job to ChromaKeyYUV4444_SSE2 where that can do it.
void ChromaKeyYUV4444_C(const ChromaJob& job);
void ChromaKeyUYVY_C(const ChromaJob& job);

/// Fixed point with 7 fractional bits.
void ChromaKeyYUV4444Int_C(const ChromaJob& job);
void ChromaKeyUYVYInt_C(const ChromaJob& job);

/// Single precision in the groups of four pixels of keyed rows, and double precision elsewhere. They need SSE.
void ChromaKeyUYVY_SIMD(const ChromaJob& job, simd::Registers registers);
void ChromaKeyUYVYWithBackground_SIMD(const ChromaJob& job, simd::Registers registers);

/// Fixed point with 14 fractional bits. Needs a key plane, and takes no background.
void ChromaKeyYUV4444_SSE2(const ChromaJob& job);

}  // namespace Ixo2::keying
