#pragma once

#include <cstdint>

#include "ixo2/chroma_keyer.h"

// The keyer's arithmetics as plain formulas.
namespace Ixo2::test {

struct KeyerSettings {
  double hue = 0, acceptance = 20, saturation = 0, spillAngle = 20, spillGain = 1, offset = 0, gain = 1;
  bool invertBefore = false, invertAfter = false;

  ChromaKeyerYUV Keyer() const;
};

enum class Arithmetic { OffsetFirst, GainFirst, Single, Fixed7, Fixed14, Fixed14Tail };

struct ModelKey {
  double key;  ///< 0 to 1, or 0 to 255 in fixed point.
  int cb, cr;
};

ModelKey Pull(Arithmetic arithmetic, const KeyerSettings& settings, int cb, int cr);

/// `alpha` is the foreground's, or negative without one.
int KeyByte(Arithmetic arithmetic, double key, int alpha);
int Composite(Arithmetic arithmetic, double key, int alpha, int foreground, int background);

}  // namespace Ixo2::test
