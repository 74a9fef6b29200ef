#pragma once

#include <array>
#include <cstdint>

#include "adjust/pair_mapping.h"

namespace Ixo2::adjust {

inline constexpr double kMinLevels = 1;
inline constexpr double kMaxLevels = 255;

/// How one colour channel is reduced to its levels.
struct Quantizer {
  Quantizer(Channel channel, double levels)
      : center(channel == kLuma ? kLumaCenter : kChromaCenter), factor(levels / kMaxLevels), reciprocal(1 / factor) {}

  int center;
  double factor;      ///< Steps per code.
  double reciprocal;  ///< Codes per step.
};

/// One sample, in floating point.
uint8_t PosterizeLevelsEntry(int sample, const Quantizer& quantizer);

/// These take the levels of Cb, Y and Cr.
void PosterizeUYVY_Flp(const PairPlanes& planes, const std::array<double, 3>& levels);
void PosterizeUYVY_Int(const PairPlanes& planes, const std::array<double, 3>& levels);

}  // namespace Ixo2::adjust
