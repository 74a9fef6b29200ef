#pragma once

#include <array>
#include <cstdint>
#include <functional>

#include "convert/color_matrix.h"
#include "convert/pixel_format.h"
#include "ixo2/cpu_capabilities.h"
#include "support/picture.h"

// The arithmetic of the integer path, written out for one pixel at a time.
namespace Ixo2::test {

/// B, G, R, A or Cb, Y, Cr, A.
using Samples = std::array<int, 4>;

/// Whatever the picture's layout. Alpha is kNoAlpha where it has none.
Samples SamplesAt(const Picture& picture, uint32_t x, uint32_t y);
inline constexpr int kNoAlpha = -1;

struct Conversion {
  const Picture& source;
  const Picture& target;
  uint32_t width, height;
  /// Where the region starts in both pictures. The formulas count columns and rows from there.
  uint32_t left, top;
  convert::ColorTransform transform;
  CPUinstructionSetEnum level;
  bool mmxOnly;
  uint8_t alpha;
  PlusFunction plusFunction;
};

/// What `SamplesAt` should find in the target, at column `x` and row `y` of the region.
using Formula = std::function<Samples(const Conversion& conversion, uint32_t x, uint32_t y)>;

struct PairFormula {
  convert::FormatSet sources;
  convert::FormatSet targets;
  Formula formula;
  int tolerance = 0;
};

/// Null for a pair that the path must refuse.
const PairFormula* FormulaOf(PixelFormatCode from, PixelFormatCode to);

}  // namespace Ixo2::test
