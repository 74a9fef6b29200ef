#pragma once

#include <array>
#include <cstdint>

#include "ixo2/cpu_capabilities.h"
#include "ixo2/enums.h"
#include "ixo2/export.h"
#include "ixo2/image_view.h"
#include "ixo2/status.h"

namespace Ixo2 {

// What Set answers when it has clamped a parameter; of several, the last counts. The table is built all the same.
inline constexpr Status kKeyCenterClamped = -1;
inline constexpr Status kKeyHalfWidthClamped = -2;
inline constexpr Status kKeySoftnessClamped = -3;
inline constexpr Status kKeyLevelClamped = -4;
inline constexpr Status kKeyOffsetClamped = -5;

/// Makes a key of the luma of 4:2:2, through a table of 256 bytes. The table starts as the identity.
class IXO2_API LumaKeyer {
 public:
  LumaKeyer();

  /// Has no effect.
  void SetMMXonlyStyle(bool mmxOnly);

  void SetLUT(uint8_t index, uint8_t value);
  uint8_t GetLUT(uint8_t index) const;

  /// Builds the table: `level` within `halfWidth` of `center`, falling to 0 over `softness` on both sides; then
  /// inverted if asked, and then moved by `offset`. All are fractions of full scale, 0 to 1 (the offset: -1 to 1).
  /// NaN counts as below the range. Returns kOk or one of the codes above.
  Status Set(double center, double halfWidth, double softness, double level, double offset, bool invert);

  /// From packed 8-bit Cb, Y0, Cr, Y1, with or without an alpha plane, to an 8-bit key image, over the smaller width
  /// and height of the two. The third view and the style are ignored.
  /// A source view with an odd left edge starts one pixel further left, as ImageView says; a key view does not. With
  /// one rectangle for both views, the key then lies one pixel right of its pixels. An even left edge keeps them in
  /// step.
  /// Returns kOk, kMissingMemory or kUnsupportedFormat.
  Status Do(ImageView& source, ImageView& key, ImageView* ignored, ProcessingStyleEnum style);

 private:
  static const CPUcapabilities CPUinstructionSet;

  std::array<uint8_t, 256> table_;
  bool mmxOnlyStyle_ = false;
};

/// Makes a key of the alpha plane of 4:2:2:4. All but Do is as in LumaKeyer.
class IXO2_API LinearKeyer {
 public:
  LinearKeyer();

  void SetMMXonlyStyle(bool mmxOnly);

  void SetLUT(uint8_t index, uint8_t value);
  uint8_t GetLUT(uint8_t index) const;
  Status Set(double center, double halfWidth, double softness, double level, double offset, bool invert);

  /// From 8-bit YCbCr 4:2:2:4 to an 8-bit key image, over the smaller width and height of the two. The views line up
  /// as in LumaKeyer: at an odd left edge, the alpha plane that this reads also starts one pixel further left. The
  /// style is ignored. Returns kOk, kMissingMemory or kUnsupportedFormat.
  Status Do(ImageView& source, ImageView& key, ProcessingStyleEnum style);

 private:
  static const CPUcapabilities CPUinstructionSet;

  std::array<uint8_t, 256> table_;
  bool mmxOnlyStyle_ = false;
};

}  // namespace Ixo2
