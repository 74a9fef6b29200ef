// The renderer's centring copy.

#include <cstring>

#include "ixo2/mixup.h"
#include "overlay/overlay.h"
#include "overlay/yuv_samples.h"
#include "overlay/zones.h"

namespace Ixo2::Mixup2 {
namespace {

using MixupPosition2::Mixup;

// Zero bytes are black in RGB but not in 4:2:2, which needs its own fill. There the address is
// that of a whole pair, and the pair span says which pixels to paint.
void PaintBlack(const CBitmapROI& view, const CIntRect& span) {
  if (view.IsYuv()) {
    FillBlack422(view.GetColorAddress(view.FromWholePair(span)), view.PairSpanOf(span));
  } else {
    std::memset(view.GetColorAddress(span), 0, view.GetRowBytes(span));
  }
  // A separate alpha plane has one byte a pixel and becomes transparent; without such a plane the
  // address is null.
  if (uint8_t* alpha = view.GetAlphaAddress(span, kAlphaPlane)) std::memset(alpha, 0, span.GetWidth());
}

}  // namespace

// Testing the destination is enough, as Center refuses a source of another layout.
Status COverlay::CenterRGB(COverlayBitmap& destination, const COverlayBitmap& source, Field field) const {
  return destination.IsRGB() ? Center(destination, source, field) : Mixup::kFormatMismatch;
}

// The left edges must be settled before Center builds its views from the bitmaps. That is why the
// source is not const here.
Status COverlay::CenterYUV(COverlayBitmap& destination, COverlayBitmap& source, Field field) const {
  if (!destination.Is422Packed()) return Mixup::kFormatMismatch;
  EvenLeftEdge(destination);
  EvenLeftEdge(source);
  return Center(destination, source, field);
}

Status COverlay::Center(COverlayBitmap& destination, const COverlayBitmap& source, Field field) const {
  if (destination.GetLayout() == PixelLayout::Other || source.GetLayout() != destination.GetLayout()) {
    return Mixup::kFormatMismatch;
  }
  const CBitmapROI to(destination, dominance_, field, Progressive::ByParity);
  const CBitmapROI from(source, dominance_, field, Progressive::ByParity);
  const CIntRect copied = Intersection(to.GetROI(), from.GetROI());

  // The source's field may start a line below the destination's, and then end a line short of it.
  const CIntRect available(copied.GetLeft(), copied.GetTop(), copied.GetRight(), from.GetROI().GetBottom());
  const auto copy = [&](const CIntRect& span, int32_t line) {
    CopySpan(features_, to, span, from, Moved(copied, 0, line));
  };
  const auto paint = [&](const CIntRect& span) { PaintBlack(to, span); };
  WalkZones(to, {copied, from.GetMiddleLines(available)}, copy, paint);

  // The pixels keep the form they had in the source, so its mark has to come with them.
  if (source.HasAlpha() && source.IsPremultiplied()) destination.SetPremultiplied();
  return kOk;
}

}  // namespace Ixo2::Mixup2
