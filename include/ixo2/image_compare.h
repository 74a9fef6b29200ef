#pragma once

#include <cstdint>

#include "ixo2/export.h"
#include "ixo2/status.h"

namespace Ixo2 {

/// A pixel that differs. In packed 4:2:2 the unit is the pixel pair, and `x` counts pairs.
struct Miscompare {
  uint32_t x;
  uint32_t y;
  uint32_t valueA;
  uint32_t valueB;
};
static_assert(sizeof(Miscompare) == 16);

/// Compares two pictures, component by component, against tolerances. Component k is byte k of a 32-bit unit, and a
/// difference is A - B.
///
/// Counts, largest differences and records run on over calls: once anything has differed, every call that compares
/// answers kDifferent until ResetDiffs.
class IXO2_API ImageCompare {
 public:
  /// The kinds of picture.
  static constexpr uint32_t kPixels32 = 0;
  static constexpr uint32_t kSamples8 = 1;  ///< One byte a pixel, compared as component 0.
  static constexpr uint32_t kPacked422 = 2;
  static constexpr uint32_t kPacked422WithAlpha = 3;  ///< Two planes.

  /// Unlike other operations, AreImagesEqual answers 1 when all is well.
  static constexpr Status kEqual = 1;
  static constexpr Status kDifferent = 0;
  /// A null picture, kinds that differ or do not suit the form, or 32-bit units with a pitch that is no multiple of 4.
  static constexpr Status kBadArgument = -1;
  static constexpr Status kOddWidth = -2;  ///< Of 4:2:2.

  static constexpr uint32_t kMaxComponents = 4;

  /// Compares the first `components` bytes of each unit, at most kMaxComponents.
  explicit ImageCompare(uint32_t components);

  /// How far A may lie below and above B; both are 0 at first. Does nothing for a component that cannot exist.
  void SetLargestAllowableError(uint32_t component, uint32_t negative, uint32_t positive);
  void ResetDiffs();

  /// Differences within the tolerances count for none of these. Among equal magnitudes the lower component wins, and
  /// within it the earlier difference.
  int32_t GetLargestDiff() const;
  uint32_t GetAbsLargestDiff() const;
  int64_t GetNumComponentDiffs() const { return static_cast<int64_t>(componentDiffs_); }
  int64_t GetNumPixelDiffs() const { return static_cast<int64_t>(pixelDiffs_); }

  /// Pitches are in bytes and may be negative. The n-th differing pixel since the last reset goes to records[n - 1], as
  /// long as n <= recordCount; `records` may be null.
  Status AreImagesEqual(uint32_t* imageA, uint32_t* imageB, uint32_t width, uint32_t height, int32_t pitchA,
                        int32_t pitchB, uint32_t typeA, uint32_t typeB, Miscompare* records, uint32_t recordCount);
  /// For kPacked422WithAlpha: colour first, then alpha as component 0. Alpha is not looked at once anything differs.
  Status AreImagesEqual(uint32_t** planesA, uint32_t** planesB, uint32_t width, uint32_t height, int32_t* pitchesA,
                        int32_t* pitchesB, uint32_t typeA, uint32_t typeB, Miscompare* records, uint32_t recordCount);

 private:
  struct Tolerance {
    uint32_t negative = 0;
    uint32_t positive = 0;
  };
  struct Scan;

  template <class Unit>
  Status Compare(const Scan& scan, uint32_t components);
  uint32_t CompareUnit(uint32_t a, uint32_t b, uint32_t components);

  uint32_t numberOfComponents_;
  uint64_t componentDiffs_ = 0;
  uint64_t pixelDiffs_ = 0;
  int32_t largestDiff_[kMaxComponents] = {};
  Tolerance allowableError_[kMaxComponents];
  uint32_t stopLimit_ = UINT32_MAX;  // The differing components at which one call gives up.
};

}  // namespace Ixo2
