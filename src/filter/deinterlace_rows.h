#pragma once

#include <algorithm>
#include <cstdint>

#include "image/plane.h"
#include "image/video_levels.h"
#include "simd/registers.h"

// The rules by which one row of a field is rebuilt.
namespace Ixo2::filter {

inline constexpr int kFullKey = 128;
inline constexpr int kLargestThreshold = 4 * 255;
inline constexpr int kLargestGain = 127;

/// From motion to the key: 0 keeps a still pixel, kFullKey takes the interpolation.
struct KeyRule {
  int threshold;
  int gain;
  bool showKey;
  bool forceInterpolation;

  /// The motion is measured only if it matters.
  template <class Motion>
  int Key(Motion motion) const {
    return forceInterpolation ? kFullKey : std::min(std::clamp(motion() - threshold, 0, kFullKey) * gain, kFullKey);
  }
};

constexpr int Halfway(int a, int b) { return (a + b + 1) >> 1; }

constexpr uint8_t BlendByKey(int moving, int still, int key) {
  return static_cast<uint8_t>((moving * key + still * (kFullKey - key)) >> 7);
}

/// The key as grey in 4:2:2.
inline constexpr int kShownRange = 220;
constexpr uint8_t ShownLuma(int key) { return static_cast<uint8_t>(kLumaZero + ((key * kShownRange + 64) >> 7)); }

/// A row of a source, with its neighbours of the other field.
struct RowTriple {
  const uint8_t* above;
  const uint8_t* current;
  const uint8_t* below;
};

inline RowTriple Advanced(RowTriple rows, size_t bytes) {
  return {rows.above + bytes, rows.current + bytes, rows.below + bytes};
}

/// At least one pixel.
struct OutputRow {
  uint8_t* data;
  uint32_t width;
  int secondLuma = kUyvySecondLuma;  ///< The byte that an odd last pixel of 4:2:2 leaves alone.
};

/// The row below one rebuilt row is the row above the next, so the vector forms hand its differences on: one vector of
/// them for each vector of pixels, as far as there is room.
struct KeptDifferences {
  static constexpr size_t kCapacity = 16384;

  size_t size = 0;
  uint8_t bytes[kCapacity];
};

/// The forms of one layout give the same bytes, and may write over `current`.
void DeinterlaceRow4444_C(RowTriple reference, RowTriple current, OutputRow output, KeyRule rule);
void DeinterlaceRow4444_SSE(RowTriple reference, RowTriple current, OutputRow output, KeyRule rule,
                            KeptDifferences& kept, simd::Registers registers);
void DeinterlaceRow422_C(RowTriple reference, RowTriple current, OutputRow output, KeyRule rule);
void DeinterlaceRow422_SSE(RowTriple reference, RowTriple current, OutputRow output, KeyRule rule,
                           KeptDifferences& kept, simd::Registers registers);

struct FourViewRows {
  RowTriple first;
  RowTriple current;
  RowTriple third;
  const uint8_t* partner;  ///< The current row of `first` or of `third`.
};

void DeinterlaceRowFourView_C(FourViewRows rows, OutputRow output, KeyRule rule);
void DeinterlaceRowFourView_SSE(FourViewRows rows, OutputRow output, KeyRule rule, simd::Registers registers);

}  // namespace Ixo2::filter
