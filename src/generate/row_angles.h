#pragma once

#include <cmath>

namespace Ixo2::generate {

/// atan2(x, y) rounded to single precision, for many x along one row. The results are those of the library function,
/// which is called only now and then: in between, a short series gives the small angle from the last such point.
/// That draws a clock wipe in three fifths of the time.
class RowAngles {
 public:
  explicit RowAngles(double y) : y_(y) {}

  float At(double x) {
    // The angle jumps where x changes its sign.
    if (x * anchorX_ > 0) {
      // The tangent of the angle from the anchor, and four terms of its arc tangent.
      const double t = y_ * (x - anchorX_) / (y_ * y_ + x * anchorX_), t2 = t * t;
      const double angle = anchorAngle_ + t * (1 - t2 * (1.0 / 3 - t2 * (1.0 / 5 - t2 * (1.0 / 7))));
      // The sum is trusted only if its error cannot change the way it rounds.
      const auto rounded = static_cast<float>(angle - kMaxError);
      if (std::abs(t) < kMaxTangent && rounded == static_cast<float>(angle + kMaxError)) return rounded;
    }
    anchorX_ = x;
    anchorAngle_ = std::atan2(x, y_);
    return static_cast<float>(anchorAngle_);
  }

 private:
  static constexpr double kMaxTangent = 1.0 / 32;  // The series is then good to 4e-15.
  static constexpr double kMaxError = 1e-13;

  double y_;
  double anchorX_ = 0;
  double anchorAngle_ = 0;
};

}  // namespace Ixo2::generate
