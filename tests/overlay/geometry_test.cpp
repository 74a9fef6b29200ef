/*
 * Checks the two geometry types with small rectangles whose results can be worked out by hand.
 * CBitmapROI turns a block in placed coordinates into line counts, byte counts and addresses for
 * one field. CCenterRect holds a region by its offset from the frame's centre, which the tests
 * move, intersect and read back as skips.
 */
#include "model.h"
#include "overlay/bitmap_roi.h"
#include "overlay/center_rect.h"

namespace Ixo2::test {
namespace {

using namespace Mixup2;

TEST(BitmapROI, CountsLinesFromTheFirstOfItsField) {
  const Picture picture(formats::Uyvy(8, 10), kBottomUp);
  const auto bitmap = Wrap(picture, -2, -3);
  const CIntRect block = Moved({3, 3, 6, 7}, -2, -3);

  CBitmapROI even(*bitmap, Dominance::OddFirst, Field::Even, Progressive::ByParity);
  EXPECT_FALSE(even.SetROI(Moved({1, 1, 9, 10}, -2, -3)));
  EXPECT_TRUE(even.SetROI(Moved({1, 1, 8, 10}, -2, -3)));
  bool shifted = false;
  EXPECT_EQ(std::tuple(even.GetUpperLines(block), even.GetMiddleLines(block, shifted), even.GetLowerLines(block)),
            std::tuple(1, 3, 2));
  EXPECT_TRUE(shifted);
  // Skips count pixels, but the row counts bytes. Column 3 is odd and owns just the luma at byte
  // 7, so columns 3 to 5 take bytes 7 to 11.
  EXPECT_EQ(std::tuple(even.GetLeftSkip(block), even.GetRightSkip(block), even.GetRowBytes(block)),
            std::tuple(2, 2, 5));
  // Parity goes by the bitmap's own rows: the block's top is at coordinate 0 but on row 3, so the
  // even field enters it on row 4.
  EXPECT_EQ(even.GetColorAddress(block), picture.Row(4) + 7);
  EXPECT_EQ(even.GetAlphaAddress(block, kAlphaPlane), nullptr);

  CBitmapROI offset(*bitmap, Dominance::OddFirst, Field::Even, Progressive::ByLineOffset);
  offset.SetLineOffset(2);
  EXPECT_EQ(offset.GetColorAddress(block), picture.Row(5) + 7);

  const CBitmapROI unallocated(COverlayBitmap(), Dominance::EvenFirst, Field::Odd, Progressive::ByParity);
  EXPECT_EQ(unallocated.GetROIColorAddress(), nullptr);
  EXPECT_EQ(unallocated.GetROIMiddleLines(), 0);
}

constexpr CIntRect kFrame(0, 0, 720, 576);

TEST(CenterRect, MeasuresFromTheRegionToTheFrame) {
  const CCenterRect whole(kFrame, kFrame), corner(kFrame, {0, 0, 200, 100});
  EXPECT_EQ(whole.GetPosition({50, -25}), CDoublePoint(360, -144));
  EXPECT_EQ(corner.GetPosition({0, 0}), CDoublePoint(260, 238));
  // Intersect gives one pixel less on each axis than the shared area, so the region one column
  // wide below comes out empty.
  EXPECT_EQ(CCenterRect::Intersect(whole, corner).GetSize(), CDoublePoint(199, 99));
  EXPECT_TRUE(CCenterRect::Intersect(whole, {kFrame, {5, 5, 6, 50}}).IsEmpty());
  EXPECT_TRUE(CCenterRect(kFrame, {9, 0, 5, 5}).IsEmpty());

  CCenterRect cut = corner;
  cut.MoveBy({50, 0});
  cut.IntersectWith(whole);
  EXPECT_EQ(std::tuple(cut.GetSize(), cut.GetRight()), std::tuple(CDoublePoint(150, 100), whole.GetRight()));
}

TEST(CenterRect, SkipsRoundUpOnlyARealFraction) {
  const CCenterRect whole(kFrame, kFrame);
  for (const double fraction : {0.0, 1e-9, 0.25}) {
    CCenterRect moved = whole;
    moved.MoveBy({3 + fraction, -5 - fraction});
    const CDoubleRect visible = CCenterRect::Intersect(whole, moved);
    const auto up = whole.GetSkips(visible, CCenterRect::Rounding::Up);
    EXPECT_EQ(std::tuple(up.leftSkip, up.bottomSkip), fraction == 0.25 ? std::tuple(4, 6) : std::tuple(3, 5));

    CDoublePoint rest;
    const auto down = whole.GetSkipsAndFractions(visible, rest);
    // 720 - 3 leaves 717 columns, and even a fraction of 1e-9 costs one more.
    EXPECT_EQ(std::tuple(down.leftSkip, down.bottomSkip, down.columns), std::tuple(3, 5, fraction > 0 ? 716 : 717));
    EXPECT_NEAR(rest.X(), fraction, 1e-12);
    EXPECT_NEAR(rest.Y(), fraction, 1e-12);
  }
}

}  // namespace
}  // namespace Ixo2::test
