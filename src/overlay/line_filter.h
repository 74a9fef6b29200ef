#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "overlay/blend_kernels.h"
#include "overlay/center_rect.h"
#include "overlay/overlay_bitmap.h"

// Shifts the foreground by a fraction of a pixel: each byte is mixed with its neighbours on the left and above.
namespace Ixo2::Mixup2 {

enum class Direction { Both, Horizontal, Vertical };

/// In 256ths; the centre gets the rest.
struct TapWeights {
  /// For fractions of 0 to 1. With both directions a neighbour weighs a quarter at most.
  static TapWeights For(Direction direction, CDoublePoint fraction);

  int32_t left = 0;
  int32_t above = 0;
  int32_t bias = 0;  ///< Added to the sum before the shift, so 0 rounds down and 255 up.
};

struct TapLines {
  const uint8_t* left;
  const uint8_t* above;
  const uint8_t* center;
};

/// The forms give the same bytes.
using ByteFilter = void (*)(TapLines taps, TapWeights weights, uint8_t* to, uint32_t bytes);
void FilterBytes_C(TapLines taps, TapWeights weights, uint8_t* to, uint32_t bytes);
void FilterBytes_MMX(TapLines taps, TapWeights weights, uint8_t* to, uint32_t bytes);
void FilterBytes_SSE2(TapLines taps, TapWeights weights, uint8_t* to, uint32_t bytes);

/// As a rule the left tap is the same byte of the previous RGB pixel or 4:2:2 pair, and what lies beyond the bitmap is
/// transparent black. Some kernels depart from that in one point.
enum class Taps {
  Regular,
  WithinPair,      ///< The left taps of a pair's second luma and alpha are its first.
  TopLineRepeats,  ///< The top line stands in for the line above it.
  CoverRoundedUp,  ///< The filtered line comes with a second one, rounded up, for BlendWithCover_SSE2.
};

/// Filters lines of a bitmap in one of the renderer's layouts.
class LineFilter {
 public:
  /// For `pixels` pixels from `column`, which starts a pair in 4:2:2. The line above is `step` lines up.
  LineFilter(const COverlayBitmap& bitmap, int32_t column, uint32_t pixels, int32_t step, ByteFilter filter, Taps taps,
             TapWeights weights);

  /// The bitmap's line y, filtered. It lasts until the next call.
  ConstLine Run(int32_t y);

 private:
  struct PlaneState {
    ConstPlane source;       ///< From the first column.
    uint32_t unitBytes = 0;  ///< Of a pixel or pair.
    uint32_t bytes = 0;
    std::vector<uint8_t> black;
    std::vector<uint8_t> left;
    std::vector<uint8_t> filtered;
  };

  static PlaneState Prepare(ConstPlane plane, size_t offset, uint32_t unitBytes, uint32_t bytes);
  TapLines Gather(PlaneState& plane, int32_t y) const;

  bool hasLeftNeighbor_;
  int32_t step_;
  ByteFilter filter_;
  Taps taps_;
  TapWeights weights_;
  PlaneState color_;
  PlaneState alpha_;
  std::vector<uint8_t> cover_;
};

}  // namespace Ixo2::Mixup2
