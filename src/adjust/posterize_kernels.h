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
      : center(channel == kLuma ? kLumaZero : kChromaZero), factor(levels / kMaxLevels), reciprocal(1 / factor) {}

  int center;
  double factor;      ///< Steps per code.
  double reciprocal;  ///< Codes per step.
};

/// One sample, in floating point.
uint8_t PosterizeLevelsEntry(int sample, const Quantizer& quantizer);

/// Of Cb, Y and Cr.
using Levels = std::array<double, kColorChannels>;

void PosterizeUYVY_Flp(const PairPlanes& planes, const Levels& levels);
void PosterizeUYVY_Int(const PairPlanes& planes, const Levels& levels);

}  // namespace Ixo2::adjust
