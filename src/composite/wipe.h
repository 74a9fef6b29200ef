#pragma once

#include <algorithm>
#include <cstdint>

#include "runtime/arithmetic.h"
#include "runtime/sample_table.h"

// What the wipes share.
namespace Ixo2::composite {

/// The widest edge, in gradient levels, that the travel of a wipe allows for.
inline constexpr double kMaxEdgeWidth = 32768;

/// Where an edge of this width begins, as a fraction of the gradient's range: wholly below the range at position 0, and
/// at its top at position 1.
constexpr double ThresholdAt(double position, double edgeWidth) {
  return std::min((edgeWidth + 255) / 255 * ClampOrLow(position, 0.0, 1.0) - edgeWidth / 255, 1.0);
}

}  // namespace Ixo2::composite
