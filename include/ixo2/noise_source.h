#pragma once

#include <cstdint>

#include "ixo2/export.h"
#include "ixo2/status.h"

namespace Ixo2 {

/// Adds synthetic noise to every byte of a picture of 32-bit pixels, alpha included. Pitches are in bytes and may be
/// negative; the destination may be the source.
///
/// The numbers come from one generator that the whole library shares, random wipe patterns included. Noise repeats only
/// while no other thread draws from it.
class IXO2_API NoiseSource {
 public:
  static constexpr Status kNullPointer = -1;
  static constexpr Status kBadParameter = -2;  ///< Out of range, or NaN.

  /// Reseeds the shared generator from the clock.
  NoiseSource();

  /// While this is on, as it is at first, every call starts from the same seed, and so equal calls give equal noise.
  void EnableSameRandomSeed(bool enable) { sameRandomSeed_ = enable; }

  /// The variance must not be negative. Sums are rounded and limited to 0..255.
  Status AddGaussian(uint32_t* source, uint32_t* destination, uint32_t width, uint32_t height, int32_t sourcePitch,
                     int32_t destinationPitch, double variance, double mean);
  /// Needs -255 <= low <= high <= 255, at most 255 apart.
  Status AddUniform(uint32_t* source, uint32_t* destination, uint32_t width, uint32_t height, int32_t sourcePitch,
                    int32_t destinationPitch, double low, double high);
  /// Inverts each bit with a probability of 0 to 1. The chance is a multiple of 1/32768, and 0 only for exactly 0.
  Status UniformBitErrors(uint32_t* source, uint32_t* destination, uint32_t width, uint32_t height, int32_t sourcePitch,
                          int32_t destinationPitch, double probability);

 private:
  bool sameRandomSeed_ = true;
};

}  // namespace Ixo2
