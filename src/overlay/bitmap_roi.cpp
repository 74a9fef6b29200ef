/*
 * Answers where a rectangle lies in a bitmap's memory and how much of it one pass covers. The
 * constructor copies the header, plane pointers and rectangles, so later changes to the bitmap's
 * region do not show here. Vertical answers go through AdjustLine and horizontal ones through
 * GetRowBytes. SetLineOffset affects addresses and line counts alike, so it has to be called
 * before either is asked for.
 */
#include "overlay/bitmap_roi.h"

#include <algorithm>

namespace Ixo2::Mixup2 {

CBitmapROI::CBitmapROI(const COverlayBitmap& bitmap, Dominance fieldOrder, Field field, Progressive progressive)
    : field_(field) {
  if (!bitmap.GetHeader(&header_)) return;
  color_ = bitmap.ColorPlane(LineOrder::TopDown);
  if (bitmap.HasAlpha()) alpha_ = bitmap.PlaneAt(kAlphaPlane, LineOrder::TopDown);
  bytesPerPixel_ = bitmap.GetBytesPerPixel();
  secondLuma_ = bitmap.GetSecondLuma();
  full_ = bitmap.GetPlacement();
  region_ = bitmap.GetRegionOfInterest();

  // Only the view's own copy of the header is changed, which makes AdjustLine go by parity.
  if (progressive == Progressive::ByParity && field != Field::Frame && bitmap.IsNonInterlaced()) {
    header_.dwInterlacedFlag = kInterlacedFlagInterlaced;
    header_.dwFormatFlag = fieldOrder == Dominance::EvenFirst ? kFormatFlagEvenFirst : kFormatFlagOddFirst;
  }
}

bool CBitmapROI::SetROI(const CIntRect& rect) {
  if (Intersection(rect, full_) != rect) return false;
  region_ = rect;
  return true;
}

int32_t CBitmapROI::AdjustLine(int32_t y) const {
  if (header_.dwInterlacedFlag == kInterlacedFlagProgressive) return y + std::max(lineOffset_, 0);
  const bool onOtherField = field_ == (IsOdd(y) ? Field::Even : Field::Odd);
  return header_.dwInterlacedFlag == kInterlacedFlagInterlaced && onOtherField ? y + 1 : y;
}

uint8_t* CBitmapROI::GetColorAddress(const CIntRect& rect) const {
  if (!color_.data) return nullptr;
  return color_.Row(AdjustLine(rect.GetTop() - GetFullTop())) + GetBytesFor(rect.GetLeft() - full_.GetLeft());
}

uint8_t* CBitmapROI::GetAlphaAddress(const CIntRect& rect, uint32_t plane) const {
  if (plane != kAlphaPlane || !alpha_.data) return nullptr;
  return alpha_.Row(AdjustLine(rect.GetTop() - GetFullTop())) + (rect.GetLeft() - full_.GetLeft());
}

int32_t CBitmapROI::GetRowBytes(const CIntRect& rect) const {
  const int32_t bytes = rect.GetWidth() * bytesPerPixel_;
  if (!IsYuv() || IsEven(rect.GetWidth())) return bytes;
  // An even pixel owns Cb, Y and Cr, an odd one only its Y. Three pixels from column 0 own 3 + 1 +
  // 3 = 7 bytes, from column 1 only 1 + 3 + 1 = 5.
  return IsEven(rect.GetLeft()) ? bytes + 1 : bytes - 1;
}

int32_t CBitmapROI::GetAlphaRowBytes(const CIntRect& rect, uint32_t plane) const {
  return plane == kAlphaPlane ? rect.GetWidth() : 0;
}

int32_t CBitmapROI::GetBytesFor(int32_t pixels) const { return GetRowBytes({0, 0, pixels, 1}); }

// The right edge stays, so the rectangle may grow by a column: 3..6 becomes 2..6, and PairSpanOf
// then gives 1..4 within it.
CIntRect CBitmapROI::FromWholePair(const CIntRect& rect) const {
  const bool insidePair = IsYuv() && IsOdd(rect.GetLeft());
  return {rect.GetLeft() - (insidePair ? 1 : 0), rect.GetTop(), rect.GetRight(), rect.GetBottom()};
}

PairSpan CBitmapROI::PairSpanOf(const CIntRect& rect) const {
  const uint32_t begin = IsOdd(rect.GetLeft()) ? 1 : 0;
  return {begin, begin + rect.GetWidth(), secondLuma_};
}

int32_t CBitmapROI::GetUpperLines(const CIntRect& rect) const {
  return std::max(rect.GetTop() - OntoField(region_.GetTop()), 0);
}

int32_t CBitmapROI::GetMiddleLines(const CIntRect& rect) const {
  return std::max(rect.GetBottom() - OntoField(rect.GetTop()), 0);
}

int32_t CBitmapROI::GetMiddleLines(const CIntRect& rect, bool& shifted) const {
  shifted = OntoField(rect.GetTop()) != rect.GetTop();
  return GetMiddleLines(rect);
}

int32_t CBitmapROI::GetLowerLines(const CIntRect& rect) const {
  return std::max(region_.GetBottom() - OntoField(rect.GetBottom()), 0);
}

}  // namespace Ixo2::Mixup2
