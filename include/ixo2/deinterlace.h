#pragma once

#include "ixo2/cpu_capabilities.h"
#include "ixo2/enums.h"
#include "ixo2/export.h"
#include "ixo2/image_view.h"
#include "ixo2/status.h"

namespace Ixo2 {

/// Motion-adaptive deinterlacing. The lines of one field of `current` are rebuilt and the others copied. A key, made
/// from the motion against other frames, blends each rebuilt pixel towards an interpolation of the lines around it.
///
/// - `field` names the lines to rebuild, counted in the output's picture. FirstField and SecondField follow the scan
///   style of `current`, Frame means EvenLines, and an unknown value copies every line.
/// - Motion is the summed difference of a pixel's samples, in whichever of the line and its two neighbours it is
///   largest. The key, 0 to 128, is (motion - 1020 x `threshold`) x `gain`.
/// - The threshold is limited to 0..1; the gain is rounded to a whole number and limited to 0..127. NaN counts as 0.
/// - `style` is ignored.
///
/// The smallest width and height of the views are processed. The lines just above and below the regions are read too;
/// where any of the pictures lacks one of them, the other stands in for it. An odd last 4:2:2 pixel gets its luma and
/// both chroma samples; the other luma of its pair stays.
///
/// Returns kOk, kMissingMemory, or kUnsupportedFormat, which a view of a single field also gets.
class IXO2_API Deinterlace {
 public:
  /// Shows the key in the rebuilt lines: as 0..254 in all four bytes of 4:4:4:4, as grey of luma 16..236 in 4:2:2.
  void SetShowKey(bool showKey) { showKey_ = showKey; }
  /// Takes the full key everywhere.
  void SetForceInterpolation(bool forceInterpolation) { forceInterpolation_ = forceInterpolation; }

  /// Still pixels are those of `current`; moving ones the mean of the lines above and below. `output` may be `current`
  /// itself, but must not overlap the sources in any other way.
  ///
  /// The views are all packed 8-bit 4:4:4:4, whose alpha is blended like colour, or all packed 8-bit 4:2:2 or 4:2:2:4,
  /// whose alpha plane is left alone. YCbYCr is read as if it were CbYCrA: it blends well, but shows a coloured key.
  Status Do(ImageView& reference, ImageView& current, ImageView& output, WhichFieldEnum field, double threshold,
            double gain, ProcessingStyleEnum style);

  /// Measures motion against two frames. Moving luma is interpolated along edges. Still pixels are the mean of
  /// `current` and a partner, which is `first` when `field` is literally SecondField and else `third`.
  ///
  /// The views are packed 8-bit 4:2:2 in the order CbYCrA, without an alpha plane. `output` must not overlap another.
  Status Do(ImageView& first, ImageView& current, ImageView& third, ImageView& output, WhichFieldEnum field,
            double threshold, double gain, ProcessingStyleEnum style);

 private:
  static const CPUcapabilities CPUinstructionSet;

  bool showKey_ = false;
  bool forceInterpolation_ = false;
};

}  // namespace Ixo2
