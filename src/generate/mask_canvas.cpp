/*
 * Moves finished coverage rows into the picture, as bytes or as 16-bit samples scaled to its
 * maximum. Draw calls ClearAllBut once, if asked to clear, and then Store after each row.
 */
#include "generate/mask_canvas.h"

#include <cstring>

#include "runtime/arithmetic.h"

namespace Ixo2::generate {

MaskCanvas::MaskCanvas(const WGrMaskData& request)
    : picture_(request), clearOutside_(request.flags & kMaskClearOutside), coverage_(request.width) {
  // Starting at the last row with the pitch negated makes row 0 the top one for all later code.
  if (request.flags & kMaskBottomUp) picture_.plane = {picture_.plane.Row(picture_.height - 1), -picture_.plane.pitch};
}

void MaskCanvas::ClearAllBut(Span rows) const {
  for (ptrdiff_t y = 0; y < picture_.height; ++y) {
    if (y < rows.begin || y >= rows.end) std::memset(picture_.plane.Row(y), 0, picture_.RowBytes());
  }
}

void MaskCanvas::Store(ptrdiff_t y, Span columns) const {
  uint8_t* const row = picture_.plane.Row(y);
  const uint8_t* const coverage = coverage_.data();
  if (picture_.sampleBytes == 1) {
    std::copy(coverage + columns.begin, coverage + columns.end, row + columns.begin);
    return;
  }
  const uint32_t maxValue = picture_.maxValue;
  for (ptrdiff_t x = columns.begin; x < columns.end; ++x) {
    // Adding 127 rounds to nearest: coverage 128 with maximum 1023 gives 514.
    StoreUnaligned(row + 2 * x, static_cast<uint16_t>((coverage[x] * maxValue + 127) / 255));
  }
}

}  // namespace Ixo2::generate
