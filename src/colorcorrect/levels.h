#pragma once

#include <array>
#include <cstdint>

#include "colorcorrect/stage.h"

// The curves that black, gamma and white settings describe.
namespace Ixo2::colorcorrect {

struct Levels {
  int32_t black = 0;
  int32_t gamma = 0;
  int32_t white = 0;

  bool operator==(const Levels&) const = default;
  bool IsZero() const { return *this == Levels{}; }
  Levels Limited() const { return {LimitSetting(black), LimitSetting(gamma), LimitSetting(white)}; }
};

/// A straight line from black to white, cut to the range, and then a power.
class LevelCurve {
 public:
  LevelCurve() : LevelCurve({}, false) {}
  LevelCurve(Levels levels, bool studioRange);

  /// Limited to their range.
  const Levels& levels() const { return levels_; }

  /// The line alone, rounded and not yet cut.
  int32_t Stretch(int32_t value) const { return static_cast<int32_t>(value * scale_ + offset_ + 0.5); }
  /// The power alone, for a level that is not below black.
  double Bend(int32_t level) const;
  uint8_t Map(int32_t value) const;

 private:
  Levels levels_;
  int32_t low_;
  int32_t high_;
  double exponent_;
  double scale_;
  double offset_;
};

/// The curve of red, green or blue. Those may lie far outside 0..255 when they are computed from YCbCr.
struct ChannelCurve {
  /// The index of the value 0. The table covers -510..510.
  static constexpr int32_t kCenter = 512;

  /// Unlike LevelCurve::Map, the table is not cut at 255, and mirrors the curve below 0.
  void BuildTable();

  LevelCurve curve;
  alignas(64) std::array<int16_t, 2 * kCenter> table = {};
};

}  // namespace Ixo2::colorcorrect
