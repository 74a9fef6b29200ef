/*
 * Takes views of pictures in several pixel formats and storage orders and compares the region,
 * rows and addresses that a view reports with separately computed ones. The picture's own row
 * pointers are the reference, so a negative or padded pitch has to give the same addresses on both
 * sides. Further tests cover the mapping between temporal and spatial fields, and views of images
 * whose channels were removed or whose format has no layout.
 */
#include <gtest/gtest.h>

#include <array>

#include "image/view_checks.h"
#include "support/picture.h"

namespace Ixo2::test {
namespace {

using namespace formats;
using enum WhichFieldEnum;
using Edges = std::array<int32_t, 4>;

Edges EdgesOf(Rectangle r) { return {r.getLeft(), r.getTop(), r.getWidth(), r.getHeight()}; }

// The region is cut without overflow: width 100 from left -5 becomes 12 from 0, and INT32_MAX from
// 3 becomes 9. Uyvy moves left 3 down to 2, because two pixels share one chroma pair, but keeps
// the width of 5.
TEST(ImageView, CutsItsRegionToTheImage) {
  const struct {
    Format format;
    Rectangle asked;
    Edges got;
  } cases[] = {
      {Bgra, {-5, 10, 100, 1000}, {0, 10, 12, 2}},
      {Bgra, {20, 20, 4, 4}, {20, 20, 0, 0}},
      {Bgra, {3, 3, INT32_MAX, INT32_MAX}, {3, 3, 9, 9}},
      {Bgra, {INT32_MIN, 0, -1, 1}, {0, 0, 0, 1}},
      {Uyvy, {3, 0, 5, 5}, {2, 0, 5, 5}},
      {Yuv422P, {3, 0, 5, 5}, {3, 0, 5, 5}},
  };
  for (const auto& c : cases) EXPECT_EQ(EdgesOf(Picture(c.format(12, 12)).View(c.asked).GetRegionOfInterest()), c.got);
}

TEST(ImageView, ReachesTheRowsOfItsRegionAndField) {
  for (const Storage& storage : kAllStorages) {
    const Picture picture(Interlaced(Bgra(6, 8), ScanStyleEnum::InterlacedOddFirst), storage);
    for (const int32_t top : {0, 1, 2}) {
      for (const int32_t height : {0, 1, 4, 5}) {
        // Parity is the row number modulo 2 that a field keeps, with -1 for both. It counts from
        // the top of the image, not of the region, so EvenLines with top 1 starts at row 2. The
        // picture is odd first, which gives FirstField parity 1, and the unnamed value 9 has to
        // act as the odd lines do.
        for (const auto& [field, parity] : {std::pair{Frame, -1},
                                            {EvenLines, 0},
                                            {OddLines, 1},
                                            {FirstField, 1},
                                            {SecondField, 0},
                                            {WhichFieldEnum{9}, 1}}) {
          const ImageView view = picture.View({2, top, 3, height}, field);
          std::vector<const uint8_t*> rows, expected;
          for (int32_t y = top; y < top + height; ++y) {
            if (parity < 0 || y % 2 == parity) expected.push_back(picture.Row(y) + 8);
          }
          for (int32_t y = 0; y < static_cast<int32_t>(view.GetHeight()); ++y) {
            rows.push_back(static_cast<uint8_t*>(view.GetMemoryPointer(2)) + y * view.GetPitch(2));
          }
          EXPECT_EQ(rows, expected) << storage << ", top " << top << ", height " << height;
        }
      }
    }
  }
}

TEST(ImageView, FindsTheLeftEdgeInEveryPlane) {
  const struct {
    ImageDescriptor descriptor;
    uint32_t channel, plane, row, byte;
  } cases[] = {
      {Rgb24(32, 8), 1, 0, 5, 60},    {WithDepth(Rgb24(32, 8), AggregateBitsPerChannelEnum::Bits10), 0, 0, 5, 80},
      {Yuv4224(32, 8), 2, 0, 5, 40},  {Yuv4224(32, 8), 3, 1, 5, 20},
      {Yuv422P(32, 8), 0, 0, 5, 20},  {Yuv422P(32, 8), 2, 2, 5, 10},
      {Yuv422PB(32, 8), 2, 1, 5, 16}, {Yuv420P(32, 8), 1, 1, 2, 10},
      {Yuv411P(32, 8), 2, 2, 5, 5},
  };
  // Left 20 is byte 60 at three bytes a pixel and 80 at ten bits a channel; chroma halves it to 10
  // in Yuv422P and quarters it to 5 in Yuv411P. Yuv420P also halves row 5 to 2.
  for (const auto& c : cases) {
    const Picture picture(c.descriptor, kBottomUp);
    EXPECT_EQ(picture.View({20, 5, 4, 2}).GetMemoryPointer(c.channel), picture.Row(c.row, c.plane) + c.byte)
        << &c - cases;
  }
}

TEST(ImageView, ADeletedAlphaChannelDoesNotMoveThePixels) {
  for (const auto& [format, bytesPerPixel] : {std::pair{Yuv4224, 2}, {Bgra, 4}}) {
    const Picture picture(format(8, 2));
    // The stride has to survive the deletion: left 4 stays at byte 16 in Bgra.
    picture.image().DeleteChannel(kAlphaChannel);
    EXPECT_EQ(picture.View({4, 0, 2, 2}).GetMemoryPointer(0), picture.Row(0) + 4 * bytesPerPixel);
    EXPECT_TRUE(HasMemory(picture.view()) && IsPacked8Bit(picture.view(), bytesPerPixel));
    EXPECT_FALSE(HasAlphaPlane(picture.view()));
  }
}

TEST(ImageView, TemporalAndSpatialFieldsAreInverses) {
  using enum ScanStyleEnum;
  for (const auto& [scan, first] :
       {std::pair{Progressive, OddLines}, {InterlacedEvenFirst, EvenLines}, {InterlacedOddFirst, OddLines}}) {
    Image image(Interlaced(Key(2, 2), scan), 64);
    EXPECT_EQ(GetSpatialField(&image, FirstField), first);
    EXPECT_EQ(GetSpatialField(&image, GetOtherTemporalField(FirstField)), GetOtherSpatialField(first));
    for (const auto field : {FirstField, SecondField}) {
      EXPECT_EQ(GetTemporalField(&image, GetSpatialField(&image, field)), field);
    }
  }
  // Without an image the fields count as odd first, so the second one is the even lines.
  EXPECT_EQ(GetSpatialField(nullptr, SecondField), EvenLines);
}

TEST(ImageView, IsNotFooledByAnAlphaChannelOnAnImageWithoutALayout) {
  ImageDescriptor descriptor = Uyvy(4, 2);
  descriptor.componentOrder = Order::Bgra;
  Image image(descriptor, 64);
  ChannelDescriptor alpha;
  alpha.SetAlpha(0.0f, 4, 2, ScanStyleEnum::Progressive, FieldPackingEnum::Progressive, 8);
  for (int i = 0; i < 4; ++i) image.AddChannel(alpha, 128);
  for (const ImageView& view : {ImageView(), ImageView(&image)}) {
    EXPECT_FALSE(HasMemory(view) || IsPacked8Bit(view, 2) || HasAlphaPlane(view));
  }
  EXPECT_EQ(ImageView(&image, {2, 0, 2, 2}, Frame).GetMemoryPointer(0),
            static_cast<uint8_t*>(image.GetMemoryPointer(0)) + 2);
}

}  // namespace
}  // namespace Ixo2::test
