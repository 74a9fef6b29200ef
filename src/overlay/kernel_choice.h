#pragma once

#include <cstdint>

#include "overlay/blend_kernels.h"
#include "overlay/line_filter.h"
#include "overlay/overlay_bitmap.h"
#include "runtime/cpu_features.h"

namespace Ixo2::Mixup2 {

/// What a kernel is chosen by. Both layouts are RGB, or both 4:2:2.
struct BlendCase {
  BlendCase(const COverlayBitmap& backgroundBitmap, const COverlayBitmap& foregroundBitmap, int32_t width,
            const CPUfeatures& features);

  bool backgroundAlpha;
  bool foregroundAlpha;
  bool premultiplied;  ///< The background's mark if it has alpha, else the foreground's.
  int32_t columns;
  bool mmx;
  bool sse;
  bool sse2;
};

BlendKernel ChooseRGB0(const BlendCase& blend);
BlendKernel ChooseYUV0(const BlendCase& blend);

/// A blend at a sub-pixel position filters a line of the foreground, and then blends it as at a whole one.
struct SubpixelKernel {
  Direction direction;
  ByteFilter filter;
  BlendKernel blend;
  Taps taps = Taps::Regular;
};

SubpixelKernel ChooseRGB1(const BlendCase& blend, Direction direction);
SubpixelKernel ChooseYUV1(const BlendCase& blend, Direction direction);

}  // namespace Ixo2::Mixup2
