/*
 * Computes the key and the spill-suppressed chroma of a single pixel in each arithmetic that the
 * keyer may use. Pull picks a real, 7 bit or 14 bit formula; its key then goes to KeyByte for the
 * key output and to Composite for mixing over a background. The formulas share one geometry but
 * round, scale and order their steps differently, and those differences are the point, so they
 * can't be merged.
 */
#include "chroma_model.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Ixo2::test {
namespace {

using enum Arithmetic;

// Turns the angles into factors. The wedge is the slope at which the key falls off away from the
// hue: an acceptance of 20 degrees gives tan(80°), about 5.67.
struct Resolved {
  explicit Resolved(const KeyerSettings& s)
      : cos(std::cos(s.hue * kPi / 180)),
        sin(std::sin(s.hue * kPi / 180)),
        wedge(std::min(std::tan(kPi / 2 - s.acceptance * kPi / 180 / 2), 100.0)),
        spillCb(s.spillGain * std::cos(s.spillAngle * kPi / 180)),
        spillCr(s.spillGain * std::sin(s.spillAngle * kPi / 180)) {}

  static constexpr double kPi = std::numbers::pi;
  double cos, sin, wedge, spillCb, spillCr;
};

int Byte(int64_t value) { return static_cast<int>(std::clamp<int64_t>(value, 0, 255)); }
// Halves round away from zero, for negative factors too.
int64_t Round(double value) { return std::llround(value); }
int RoundedMix(int foreground, int background, int key) {
  return (foreground * key + background * (255 - key) + 127) / 255;
}

template <class T>
ModelKey PullReal(const KeyerSettings& s, int cb, int cr, bool gainFirst) {
  const Resolved p(s);
  const T b = T(cb - 128) / 128, r = T(cr - 128) / 128;
  // Rotates the chroma so that u runs along the hue and v across it. The key is u less the wedge's
  // share of v, but the saturation test looks at u alone.
  const T u = T(p.cos) * b + T(p.sin) * r, v = T(p.cos) * r - T(p.sin) * b;
  const T raw = u < T(s.saturation) ? 0 : std::clamp<T>(u - std::abs(v) * T(p.wedge), 0, 1);
  T key = s.invertBefore ? 1 - raw : raw;
  key = std::clamp<T>(gainFirst ? key * T(s.gain) + T(s.offset) : (key + T(s.offset)) * T(s.gain), 0, 1);
  // Spill is removed in proportion to the raw key, before inversion, gain and offset, so those
  // settings don't alter the colour.
  return {s.invertAfter ? 1 - key : key, Byte(static_cast<int>(128 * (b - raw * T(p.spillCb)) + T(128.5))),
          Byte(static_cast<int>(128 * (r - raw * T(p.spillCr)) + T(128.5)))};
}

ModelKey PullFixed7(const KeyerSettings& s, int cb, int cr) {
  const Resolved p(s);
  const int64_t cos = Round(128 * p.cos), sin = Round(128 * p.sin);
  const int64_t u = cos * (cb - 128) + sin * (cr - 128), v = cos * (cr - 128) - sin * (cb - 128);
  // The slope is limited to 1 here, so acceptance angles below 90 degrees act alike. Cb 200 and Cr
  // 160 at hue 0 give 9216 - 4096 = 5120 and a raw key of 80, where the real formula gives 0.
  const int64_t depth = u - std::abs(v) * std::min<int64_t>(Round(128 * p.wedge), 128) / 128;
  const int raw = u < Round(32640 * s.saturation) || depth < 0 ? 0 : Byte((depth + 32) / 64);
  const int key = Byte(((s.invertBefore ? 255 - raw : raw) + Round(255 * s.offset)) * Round(128 * s.gain) >> 7);
  return {s.invertAfter ? 255.0 - key : key, Byte(cb - (raw * Round(64 * p.spillCb) >> 7)),
          Byte(cr - (raw * Round(64 * p.spillCr) >> 7))};
}

ModelKey PullFixed14(const KeyerSettings& s, int cb, int cr, bool tail) {
  const Resolved p(s);
  const int64_t cos = Round(16384 * p.cos), sin = Round(16384 * p.sin);
  const int64_t u = (cos * (cb - 128) + sin * (cr - 128)) >> 14, v = (cos * (cr - 128) - sin * (cb - 128)) >> 14;
  const int64_t margin = std::abs(v) * Round(256 * p.wedge);
  // The tail drops one more bit: a margin of 200 takes off 1 in a group but 0 in the tail.
  const int raw = u < Round(128 * s.saturation) ? 0 : Byte(2 * u - (tail ? margin / 256 * 2 : margin / 128));
  // Gain comes first and is scaled by 255/256: raw 200 at gain 1 and offset -0.5 gives 199 - 128 =
  // 71.
  const int key = Byte((s.invertBefore ? 255 - raw : raw) * Round(255 * s.gain) / 256 + Round(256 * s.offset));
  return {s.invertAfter ? 255.0 - key : key, Byte(cb - (raw * Round(16384 * p.spillCb) >> 14)),
          Byte(cr - (raw * Round(16384 * p.spillCr) >> 14))};
}

}  // namespace

ChromaKeyerYUV KeyerSettings::Keyer() const {
  ChromaKeyerYUV keyer;
  keyer.SetHueAngle(hue);
  keyer.SetAcceptanceAngle(acceptance);
  keyer.SetSaturationMinimum(saturation);
  keyer.SetSpillSuppressionAngle(spillAngle);
  keyer.SetSpillSuppressionGain(spillGain);
  keyer.SetKeyOffset(offset);
  keyer.SetKeyGain(gain);
  keyer.SetInvertKeyBeforePostProcessing(invertBefore);
  keyer.SetInvertKeyAfterPostProcessing(invertAfter);
  return keyer;
}

// Compares enumerators by order, as KeyByte and Composite do, so the fixed point ones must stay
// last, beginning with Fixed7.
ModelKey Pull(Arithmetic arithmetic, const KeyerSettings& settings, int cb, int cr) {
  if (arithmetic == Single) return PullReal<float>(settings, cb, cr, false);
  if (arithmetic == Fixed7) return PullFixed7(settings, cb, cr);
  if (arithmetic > Fixed7) return PullFixed14(settings, cb, cr, arithmetic == Fixed14Tail);
  return PullReal<double>(settings, cb, cr, arithmetic == GainFirst);
}

int KeyByte(Arithmetic arithmetic, double key, int alpha) {
  if (arithmetic >= Fixed7) return static_cast<int>(key);
  if (arithmetic == Single) return static_cast<int>(std::lrint((alpha < 0 ? 255 : alpha) * static_cast<float>(key)));
  // Rounds without alpha but truncates with it: a key of 0.5 gives 128 without alpha and 127 with
  // an alpha of 255.
  return static_cast<int>(alpha < 0 ? 255 * key + 0.5 : alpha * key);
}

int Composite(Arithmetic arithmetic, double key, int alpha, int foreground, int background) {
  const auto single = static_cast<float>(key);
  if (arithmetic >= Fixed7) return RoundedMix(foreground, background, static_cast<int>(key));
  if (arithmetic == Single) {
    const float weight = alpha < 0 ? single : alpha * single * (1.0f / 255);
    return static_cast<int>(std::lrint(weight * foreground + (1 - weight) * background));
  }
  if (alpha >= 0) return RoundedMix(foreground, background, static_cast<int>(alpha * double{single}));
  return static_cast<int>(foreground * key + background * (1 - key) + 0.5);
}

}  // namespace Ixo2::test
