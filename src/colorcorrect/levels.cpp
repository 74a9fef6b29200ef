#include "colorcorrect/levels.h"

#include <algorithm>
#include <cmath>

namespace Ixo2::colorcorrect {
namespace {

// 260 keeps the exponent finite at the lowest gamma.
double ExponentOf(int32_t gamma) { return 1.0 / (1.0 + gamma / (gamma > 0 ? 50.0 : 260.0)); }

}  // namespace

LevelCurve::LevelCurve(Levels levels, bool studioRange)
    : levels_(levels.Limited()),
      low_(studioRange ? kLumaZero : 0),
      high_(studioRange ? kStudioWhite : 255),
      exponent_(ExponentOf(levels_.gamma)),
      scale_(static_cast<double>(levels_.white - levels_.black + high_ - low_) / (high_ - low_)),
      offset_((levels_.black + low_) - low_ * scale_) {}

double LevelCurve::Bend(int32_t level) const {
  const double steps = high_ - low_ + 1;
  return std::pow((level - low_) / steps, exponent_) * steps + low_;
}

uint8_t LevelCurve::Map(int32_t value) const {
  return static_cast<uint8_t>(Bend(std::clamp(Stretch(value), low_, high_)));
}

void ChannelCurve::BuildTable() {
  constexpr int32_t kLast = 510;
  int16_t* const entry = &table[kCenter];
  // The even values come from the curve, in steps of two; the odd ones lie halfway between them.
  for (int32_t x = 0; x <= kLast; x += 2) {
    const int32_t level = curve.Stretch(x);
    const double half = level < 0 ? 0.0 : std::min((curve.Bend(level) + 0.5) / 2.0, 255.0);
    entry[x] = static_cast<int16_t>(2 * static_cast<int32_t>(half));
  }
  for (int32_t x = 1; x < kLast; x += 2) entry[x] = static_cast<int16_t>((entry[x - 1] + entry[x + 1]) / 2);
  for (int32_t x = 1; x <= kLast; ++x) entry[-x] = static_cast<int16_t>(-entry[x]);
}

}  // namespace Ixo2::colorcorrect
