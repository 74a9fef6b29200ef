/*
 * Places rectangles of whole pixels at fractional positions and turns their common part into whole
 * counts of columns, lines and skips. Distances run from pixel centre to pixel centre, so n pixels
 * span n - 1, and each change between the two measures adds or takes 1. Intersect comes first; its
 * result then goes to GetSkips or GetSkipsAndFractions of one of the rectangles that went into it.
 */
#include "overlay/center_rect.h"

#include <algorithm>
#include <limits>

#include "runtime/arithmetic.h"

namespace Ixo2::Mixup2 {
namespace {

// A fraction of a pixel up to this is rounding noise.
constexpr double kTolerance = std::numeric_limits<float>::epsilon();

// Columns 0 to 3 have their centre at 0 + (4 - 1) / 2 = 1.5.
CDoublePoint CenterOf(const CIntRect& rect) {
  return {rect.GetLeft() + (rect.GetWidth() - 1.0) / 2, rect.GetTop() + (rect.GetHeight() - 1.0) / 2};
}

}  // namespace

// A width of 2.5 holds 3 columns. An empty rectangle still gives 1, so ask IsEmpty first.
int32_t CDoubleRect::GetColumns() const { return TruncateTo(width_) + 1; }

int32_t CDoubleRect::GetLines() const { return TruncateTo(height_) + 1; }

// The members start as the frame, since SetRelativeTo subtracts from that centre.
CCenterRect::CCenterRect(CIntRect frame, CIntRect region)
    : center_(CenterOf(frame)), width_(frame.GetWidth()), height_(frame.GetHeight()) {
  SetRelativeTo(region.GetLeft(), region.GetTop(), region.GetRight(), region.GetBottom());
}

CDoublePoint CCenterRect::GetPosition(const CDoublePoint& percent) const {
  return center_ + GetSize() * percent / CDoublePoint(100, 100);
}

void CCenterRect::SetRelativeTo(int32_t left, int32_t top, int32_t right, int32_t bottom) {
  if (IsEmpty()) return;
  const bool crossed = right < left || bottom < top;
  width_ = crossed ? 0 : right - left;
  height_ = crossed ? 0 : bottom - top;
  if (!crossed) center_ -= CenterOf({left, top, right, bottom});
}

CDoubleRect CCenterRect::Intersect(const CCenterRect& a, const CCenterRect& b) {
  if (a.center_ != a.center_ || b.center_ != b.center_) return {};  // std::min and std::max would hide a NaN.
  const double left = std::max(a.GetLeft(), b.GetLeft()), right = std::min(a.GetRight(), b.GetRight());
  const double top = std::max(a.GetTop(), b.GetTop()), bottom = std::min(a.GetBottom(), b.GetBottom());
  if (left >= right || top >= bottom) return {};
  return {right - left, bottom - top, left + (right - left) / 2, top + (bottom - top) / 2};
}

void CCenterRect::IntersectWith(const CCenterRect& other) {
  const CDoubleRect common = Intersect(*this, other);
  if (common.IsEmpty()) return;
  center_ = common.GetCenter();
  // A common width of 2.5 becomes TruncateTo(3.5) = 3 pixels about the common centre.
  width_ = TruncateTo(common.GetWidth() + 1);
  height_ = TruncateTo(common.GetHeight() + 1);
}

CCenterRect::Skips CCenterRect::GetSkips(const CDoubleRect& intersection, Rounding rounding) const {
  if (IsEmpty()) return {};
  Skips skips{.lines = intersection.GetLines(),
              .bottomSkip = TruncateTo(GetBottom() - intersection.GetBottom()),
              .columns = intersection.GetColumns(),
              .leftSkip = TruncateTo(intersection.GetLeft() - GetLeft())};
  if (rounding == Rounding::Up) {
    // With this left edge at 0 and the common one at 0.5, the skip of 0 names a pixel outside the
    // common part, so it becomes 1.
    const CDoublePoint corner = GetCorner(skips.leftSkip, skips.bottomSkip);
    if (corner.Y() - kTolerance > intersection.GetBottom()) ++skips.bottomSkip;
    if (corner.X() + kTolerance < intersection.GetLeft()) ++skips.leftSkip;
  }
  return skips;
}

CCenterRect::Skips CCenterRect::GetSkipsAndFractions(const CDoubleRect& intersection, CDoublePoint& fractions) const {
  const Skips skips = GetSkips(intersection, Rounding::Down);
  // A left offset of 2.25 gives a skip of 2 and a fraction of 0.25.
  fractions = IsEmpty() ? CDoublePoint()
                        : CDoublePoint(intersection.GetLeft() - skips.leftSkip - GetLeft(),
                                       GetBottom() - skips.bottomSkip - intersection.GetBottom());
  return skips;
}

}  // namespace Ixo2::Mixup2
