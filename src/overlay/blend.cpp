// The renderer's blends: the foreground over a block of the result's region, and the background around it.

#include <algorithm>
#include <functional>

#include "overlay/kernel_choice.h"
#include "overlay/overlay.h"
#include "overlay/zones.h"
#include "runtime/arithmetic.h"

namespace Ixo2::Mixup2 {
namespace {

// Which pixels of the foreground land where. The rectangles have the same size.
struct Footprint {
  CIntRect inResult;
  CIntRect inForeground;
  CDoublePoint fraction = {};  // Of a pixel, by which the foreground lies further right and down.
};

// One pass of a blend over three bitmaps.
class BlendPass {
 public:
  using ForegroundLine = std::function<ConstLine(int32_t y)>;

  BlendPass(const COverlayBitmap& result, const COverlayBitmap& background, const COverlayBitmap& foreground,
            Dominance dominance, Field field, const CPUfeatures& features)
      : resultBitmap_(result),
        backgroundBitmap_(background),
        foregroundBitmap_(foreground),
        result_(result, dominance, field, Progressive::ByParity),
        background_(background, dominance, field, Progressive::ByParity),
        foreground_(foreground, dominance, field, Progressive::ByLineOffset),
        features_(features) {}

  void AtWholePixels(BlendKernel (*choose)(const BlendCase&));
  void AtSubpixels(SubpixelKernel (*choose)(const BlendCase&, Direction), const Footprint& footprint,
                   Direction direction);

 private:
  Block Align(const Footprint& footprint);
  Block MoveTwoLinesDown(const Footprint& footprint);
  void Walk(const Block& block, BlendKernel kernel, const ForegroundLine& foregroundLine) const;

  BlendCase CaseFor(const Block& block) const {
    return {backgroundBitmap_, foregroundBitmap_, block.rect.GetWidth(), features_};
  }

  const COverlayBitmap& resultBitmap_;
  const COverlayBitmap& backgroundBitmap_;
  const COverlayBitmap& foregroundBitmap_;
  CBitmapROI result_;
  CBitmapROI background_;
  CBitmapROI foreground_;
  const CPUfeatures& features_;
};

template <class Byte>
BasicLine<Byte> LineAt(const CBitmapROI& view, const CIntRect& rect) {
  return {view.GetColorAddress(rect), view.GetAlphaAddress(rect, kAlphaPlane)};
}

// Where the block's top has to move onto the field, a progressive foreground skips that line too. An interlaced one
// finds its own field, and may then have a line too few.
Block BlendPass::Align(const Footprint& footprint) {
  bool shifted = false;
  result_.GetMiddleLines(footprint.inResult, shifted);
  foreground_.SetROI(footprint.inForeground);
  foreground_.SetLineOffset(shifted ? 1 : 0);
  return {footprint.inResult, foreground_.GetROIMiddleLines()};
}

Block BlendPass::MoveTwoLinesDown(const Footprint& footprint) {
  constexpr int32_t kLines = 2;
  foreground_.SetLineOffset(kLines);
  const int32_t pushedOut = std::max(kLines - result_.GetLowerLines(footprint.inResult), 0);
  return {Intersection(Moved(footprint.inResult, 0, kLines), result_.GetROI()),
          std::min(footprint.inResult.GetHeight() - pushedOut, foreground_.GetROIMiddleLines())};
}

void BlendPass::Walk(const Block& block, BlendKernel kernel, const ForegroundLine& foregroundLine) const {
  const auto blend = [&](const CIntRect& span, int32_t line) {
    const CIntRect run = result_.FromWholePair(span);
    const BlendLines lines{foregroundLine(line), LineAt<const uint8_t>(background_, run), LineAt<uint8_t>(result_, run),
                           static_cast<uint32_t>(run.GetWidth())};
    result_.IsYuv() ? BlendSpan422(kernel, lines, result_.PairSpanOf(span)) : kernel(lines);
  };
  const auto copy = [&](const CIntRect& span) { CopySpan(features_, result_, span, background_, span); };
  WalkZones(result_, block, blend, &resultBitmap_ == &backgroundBitmap_ ? SurroundingSpan() : copy);
}

void BlendPass::AtWholePixels(BlendKernel (*choose)(const BlendCase&)) {
  const CIntRect overlap = Intersection(background_.GetROI(), foreground_.GetROI());
  const Block block = Align({overlap, overlap});
  const CIntRect first = foreground_.FromWholePair(overlap);
  Walk(block, choose(CaseFor(block)),
       [&](int32_t line) { return LineAt<const uint8_t>(foreground_, Moved(first, 0, line)); });
}

void BlendPass::AtSubpixels(SubpixelKernel (*choose)(const BlendCase&, Direction), const Footprint& footprint,
                            Direction direction) {
  if (footprint.inResult.IsEmpty()) return Walk({}, nullptr, nullptr);
  Block block = Align(footprint);
  // When filtering across only, the odd field of an even-first result starts one field line lower.
  const bool startsOnField = result_.GetMiddleLines(block.rect) == block.rect.GetHeight();
  if (startsOnField && resultBitmap_.IsFormatInterlaced() && result_.GetField() == Field::Odd &&
      direction == Direction::Horizontal) {
    block = MoveTwoLinesDown(footprint);
  }

  const SubpixelKernel kernel = choose(CaseFor(block), direction);
  const CIntRect source = foreground_.FromWholePair(footprint.inForeground), placement = foreground_.GetFullRect();
  LineFilter filter(foregroundBitmap_, source.GetLeft() - placement.GetLeft(), source.GetWidth(),
                    StepOf(result_.GetField()), kernel.filter, kernel.taps,
                    TapWeights::For(direction, footprint.fraction));
  const int32_t firstLine = foreground_.AdjustLine(source.GetTop() - placement.GetTop());
  Walk(block, kernel.blend, [&](int32_t line) { return filter.Run(firstLine + line); });
}

CIntRect RectAt(const CIntRect& placement, const CCenterRect::Skips& skips) {
  return Moved({0, 0, skips.columns, skips.lines}, placement.GetLeft() + skips.leftSkip,
               placement.GetTop() + skips.bottomSkip);
}

// The foreground starts at its first pixel inside the visible rectangle, and the result at its last one not past the
// rectangle's edge. The fraction is the distance between the two.
Footprint FindFootprint(const COverlayBitmap& result, const COverlayBitmap& foreground, const CDoubleRect& visible,
                        CDoublePoint offset) {
  CCenterRect foreRect(result.GetPlacement(), foreground.GetPlacement());
  foreRect.MoveBy(offset);
  const CCenterRect backRect(result.GetPlacement(), result.GetPlacement());
  CCenterRect::Skips fore = foreRect.GetSkips(visible, CCenterRect::Rounding::Up);
  CCenterRect::Skips back = backRect.GetSkips(visible, CCenterRect::Rounding::Down);

  const CDoublePoint foreCoeff = foreRect.GetCorner(fore.leftSkip, fore.bottomSkip);
  const CDoublePoint backCoeff = backRect.GetCorner(back.leftSkip, back.bottomSkip);
  double fractionX = ClampOrLow(foreCoeff.X() - backCoeff.X(), 0.0, 1.0);
  const double fractionY = ClampOrLow(backCoeff.Y() - foreCoeff.Y(), 0.0, 1.0);
  if (!result.IsRGB()) {
    // Both start at a pair. If only one had to step back, the fraction makes up for it as far as it can.
    if (CBitmapROI::IsOdd(fore.leftSkip + back.leftSkip)) fractionX = CBitmapROI::IsOdd(back.leftSkip) ? 1.0 : 0.0;
    fore.leftSkip &= ~1;
    back.leftSkip &= ~1;
  }

  // The centre rectangles mirror a region that is off centre, so either rectangle can stick out.
  const CIntRect inResult = RectAt(result.GetPlacement(), back), inForeground = RectAt(foreground.GetPlacement(), fore);
  const int32_t dx = inResult.GetLeft() - inForeground.GetLeft(), dy = inResult.GetTop() - inForeground.GetTop();
  const CIntRect clipped =
      Intersection(Intersection(inResult, result.GetRegionOfInterest()), Moved(foreground.GetPlacement(), dx, dy));
  return {clipped, Moved(clipped, -dx, -dy), {fractionX, fractionY}};
}

Direction DirectionOf(const Position& position) {
  if (position.horizontal && position.vertical) return Direction::Both;
  return position.horizontal ? Direction::Horizontal : Direction::Vertical;
}

}  // namespace

void COverlay::RenderRGB0(const Pass& pass) const {
  BlendPass(*pass.result, *pass.background, *pass.foreground, dominance_, pass.field, features_)
      .AtWholePixels(ChooseRGB0);
}

void COverlay::RenderYUV0(const Pass& pass) const {
  BlendPass(*pass.result, *pass.background, *pass.foreground, dominance_, pass.field, features_)
      .AtWholePixels(ChooseYUV0);
}

void COverlay::RenderRGB1(const Pass& pass) const {
  const Footprint footprint = FindFootprint(*pass.result, *pass.foreground, pass.visible, pass.offset);
  BlendPass(*pass.result, *pass.background, *pass.foreground, dominance_, pass.field, features_)
      .AtSubpixels(ChooseRGB1, footprint, DirectionOf(pass.position));
}

void COverlay::RenderYUV1(const Pass& pass) const {
  const Footprint footprint = FindFootprint(*pass.result, *pass.foreground, pass.visible, pass.offset);
  BlendPass(*pass.result, *pass.background, *pass.foreground, dominance_, pass.field, features_)
      .AtSubpixels(ChooseYUV1, footprint, DirectionOf(pass.position));
}

}  // namespace Ixo2::Mixup2
