#pragma once

#include <cstdint>
#include <functional>

#include "overlay/bitmap_roi.h"
#include "runtime/cpu_features.h"

namespace Ixo2::Mixup2 {

/// Where a second picture lands in the result's region.
struct Block {
  CIntRect rect;      ///< Inside the region, or empty.
  int32_t lines = 0;  ///< The frame lines that the picture can fill, from the block's first line in the pass.
};

/// A span is a rectangle of one line of the pass, and at least one pixel.
using SurroundingSpan = std::function<void(const CIntRect& span)>;
/// `line` counts frame lines from the block's first line in the pass.
using BlockSpan = std::function<void(const CIntRect& span, int32_t line)>;

/// Visits each pixel of the view's region and field once: those of the block with `inside`, and all others, above,
/// beside and below it, with `around`, if that is given.
void WalkZones(const CBitmapROI& result, const Block& block, const BlockSpan& inside, const SurroundingSpan& around);

/// Copies the colour and alpha of a span. Both views have the same layout.
void CopySpan(const CPUfeatures& features, const CBitmapROI& to, const CIntRect& span, const CBitmapROI& from,
              const CIntRect& sourceSpan);

}  // namespace Ixo2::Mixup2
