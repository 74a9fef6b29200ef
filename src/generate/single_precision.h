#pragma once

#include <utility>

// The samples of patterns and masks depend on where values are rounded to single precision. So variables are doubles,
// expressions are formed in double precision, and each rounding is spelt out.
namespace Ixo2::generate {

constexpr double Single(double value) { return static_cast<float>(value); }
constexpr double Reciprocal(double value) { return Single(1 / Single(value)); }

/// A running sum in single precision. Its drift is part of every pattern: start + k * step gives other samples.
class RunningSum {
 public:
  RunningSum(double start, double step) : value_(static_cast<float>(start)), step_(static_cast<float>(step)) {}

  /// Returns the value, then takes a step.
  double operator()() { return std::exchange(value_, value_ + step_); }

 private:
  float value_;
  float step_;
};

}  // namespace Ixo2::generate
