/*
 * Encodes and decodes with an exponent chosen by the caller; the Extended forms also take values
 * outside 0..1.
 */
#pragma once

#include <cmath>

// The BT.709 transfer curve: a straight toe, then a power.
namespace Ixo2::adjust {

inline constexpr double kRec709Slope = 4.5;
inline constexpr double kRec709Gain = 1.099;
inline constexpr double kRec709Offset = 0.099;

inline double Rec709Extended(double x, double exponent) {
  return x >= 0.018 ? kRec709Gain * std::pow(x, exponent) - kRec709Offset : kRec709Slope * x;
}

inline double Rec709InverseExtended(double x, double exponent) {
  // The forward curve with exponent 0.45 gives about 0.0812 at 0.018, so both directions switch
  // pieces at the same point.
  return x >= 0.0812 ? std::pow((x + kRec709Offset) / kRec709Gain, exponent) : x / kRec709Slope;
}

constexpr bool IsFraction(double x) { return x >= 0 && x <= 1; }

/// 0 outside 0..1.
inline double Rec709Transfer(double x, double exponent) { return IsFraction(x) ? Rec709Extended(x, exponent) : 0; }

}  // namespace Ixo2::adjust
