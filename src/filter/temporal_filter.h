#pragma once

#include <array>
#include <cstdint>

#include "image/plane.h"

namespace Ixo2::filter {

struct TemporalSettings {
  uint8_t lowThreshold;
  uint8_t highThreshold;
  std::array<double, 3> averageWeights;     ///< Of the three frames.
  std::array<double, 3> differenceWeights;  ///< Of Cb, Y and Cr.
};

/// Filters `center`, which like the others is Cb, Y0, Cr, Y1.
void SATFilterKernel_C(ConstPlane before, ConstPlane center, ConstPlane after, Plane target, Size size,
                       const TemporalSettings& settings);

}  // namespace Ixo2::filter
