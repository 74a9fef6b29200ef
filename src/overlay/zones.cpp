/*
 * Divides a result region into line spans inside and outside a placed block, and copies the bytes
 * of one span between two views. WalkZones goes down the visited lines and hands each piece to a
 * callback. Neither function keeps state between calls.
 */
#include "overlay/zones.h"

#include <algorithm>

namespace Ixo2::Mixup2 {

void WalkZones(const CBitmapROI& result, const Block& block, const BlockSpan& inside, const SurroundingSpan& around) {
  const CIntRect region = result.GetROI();
  if (region.IsEmpty()) return;
  const auto surround = [&](int32_t left, int32_t right, int32_t y) {
    if (around && left < right) around({left, y, right, y + 1});
  };

  const int32_t regionLines = result.GetROIMiddleLines();
  const int32_t middleLines = block.rect.IsEmpty() ? 0 : result.GetMiddleLines(block.rect);
  const int32_t regionTop = region.GetBottom() - regionLines, blockTop = block.rect.GetBottom() - middleLines;
  const int32_t blockBottom = blockTop + std::min(middleLines, block.lines);
  for (int32_t i = 0; i < VisitedLines(regionLines, result.GetField()); ++i) {
    const int32_t y = regionTop + i * StepOf(result.GetField());
    if (y < blockTop || y >= blockBottom) {
      surround(region.GetLeft(), region.GetRight(), y);
      continue;
    }
    surround(region.GetLeft(), block.rect.GetLeft(), y);
    inside({block.rect.GetLeft(), y, block.rect.GetRight(), y + 1}, y - blockTop);
    surround(block.rect.GetRight(), region.GetRight(), y);
  }
}

void CopySpan(const CPUfeatures& features, const CBitmapROI& to, const CIntRect& span, const CBitmapROI& from,
              const CIntRect& sourceSpan) {
  const auto copy = [&](uint8_t* toBytes, const uint8_t* fromBytes, int32_t count) {
    if (toBytes != fromBytes) features.FastCopy(toBytes, fromBytes, count);
  };
  uint8_t* target = to.GetColorAddress(to.FromWholePair(span));
  const uint8_t* source = from.GetColorAddress(from.FromWholePair(sourceSpan));
  if (to.IsYuv()) {
    const PairSpan pairs = to.PairSpanOf(span);
    // The offsets x come from the target's span but index both pointers, so the two spans must
    // begin at the same place in a pair.
    pairs.Split([&](uint32_t x, uint32_t pixels) { copy(target + 2 * x, source + 2 * x, to.GetBytesFor(pixels)); },
                [&](uint32_t x) { pairs.PutPixel(target, x, source + pairs.PairOffset(x)); });
  } else {
    copy(target, source, to.GetRowBytes(span));
  }
  copy(to.GetAlphaAddress(span, kAlphaPlane), from.GetAlphaAddress(sourceSpan, kAlphaPlane),
       to.GetAlphaRowBytes(span, kAlphaPlane));
}

}  // namespace Ixo2::Mixup2
