/*
 * Checks the gradient test card, in which Cb rises from left to right, Cr falls from top to
 * bottom, and luma stays at 128 with opaque alpha. Each test builds the expected picture by hand
 * from a copy made before drawing, so that bytes outside the drawn view are compared as well.
 */
#include "ixo2/test_card.h"

#include <gtest/gtest.h>

#include "support/picture.h"

namespace Ixo2::test {
namespace {

TEST(TestCard, SpansTheChromaPlaneFromTheTopLeft) {
  // At 256 x 256 each step of a coordinate is one step of chroma, so no rounding is involved.
  Picture picture(formats::Yuv4444(256, 256), kBottomUp), expected(picture);
  for (int y = 0; y < 256; ++y) {
    for (int x = 0; x < 256; ++x) {
      const int pixel[] = {x, 128, 255 - y, 255};
      for (int i = 0; i < 4; ++i) expected.Row(y)[4 * x + i] = static_cast<uint8_t>(pixel[i]);
    }
  }
  ASSERT_EQ(GenerateCrCbGradient(picture.view()), kOk);
  EXPECT_TRUE(SamePixels(picture, expected));
}

TEST(TestCard, AnOddLastPixelRepeatsTheLastCb) {
  // Cb runs from 0 to 255 over the whole pairs. Five pixels hold two of them, with 0 and 255, and
  // the single pixel left over repeats 255.
  const std::pair<int32_t, Bytes> cases[] = {{5, {0, 255, 255}}, {1, {0}}};
  for (const Format& format : {formats::Uyvy, formats::Yuv4224}) {
    for (const auto& [width, cbs] : cases) {
      Picture picture(format(10, 5)), expected(picture);
      const uint8_t crs[] = {255, 128, 0};
      for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < width; ++x) {
          // The view starts at column 2, which is one pair or four bytes into the row.
          uint8_t* pair = expected.Row(1 + y) + 4 + x / 2 * 4;
          pair[0] = cbs[x / 2];
          pair[2] = crs[y];
          // Luma sits at byte 1 or 3 of the pair. For an odd last pixel byte 3 belongs to a pixel
          // outside the view and must stay untouched.
          pair[1 + x % 2 * 2] = 128;
          if (expected.PlaneCount() == 2) expected.Row(1 + y, 1)[2 + x] = 255;
        }
      }
      ImageView view = picture.View({2, 1, width, 3});
      ASSERT_EQ(GenerateCrCbGradient(view), kOk);
      EXPECT_TRUE(SamePixels(picture, expected)) << format.name << ", width " << width;
    }
  }
}

TEST(TestCard, AnAlphaPlaneWithoutMemoryIsSkippedButADeepOneIsRefused) {
  const auto withAlpha = [](const Picture& picture, uint32_t bits, uint32_t bufferAlignment) -> ImageView& {
    ChannelDescriptor alpha;
    alpha.SetAlpha(1, 8, 4, ScanStyleEnum::Progressive, FieldPackingEnum::Progressive, bits);
    EXPECT_EQ(picture.image().AddChannel(alpha, bufferAlignment, 2), 3);
    return picture.view();
  };
  const Picture expected(formats::Uyvy(8, 4)), missing(expected), deep(expected);
  EXPECT_EQ(GenerateCrCbGradient(withAlpha(deep, 16, 2)), kUnsupportedFormat);
  EXPECT_EQ(deep.Pixels(), expected.Pixels());

  // Until here expected held the untouched pixels that the refusal was compared with; from now on
  // it holds the gradient.
  ASSERT_EQ(GenerateCrCbGradient(expected.view()), kOk);
  EXPECT_EQ(GenerateCrCbGradient(withAlpha(missing, 8, 3)), kOk);  // Alignments that disagree leave it without memory.
  EXPECT_EQ(missing.Pixels(), expected.Pixels());
}

TEST(TestCard, RefusalsWriteNothing) {
  ImageView none;
  EXPECT_EQ(GenerateCrCbGradient(none), kMissingMemory);
  const auto expectRefusal = [](const ImageDescriptor& descriptor, Status status) {
    // The odd pitch is used for each of these pictures, so the unsupported formats also show that
    // the format is judged before the packing. Only the last case gets as far as the packing.
    const Picture picture(descriptor, kOddPitch), before(picture);
    EXPECT_EQ(GenerateCrCbGradient(picture.view()), status);
    EXPECT_TRUE(SamePixels(picture, before));
  };
  for (const Format& format : {formats::Bgra, formats::Key, formats::YCbCrA, formats::Yuv444, formats::Yuy2,
                               formats::Yuv422P, formats::Yuv420P}) {
    expectRefusal(format(8, 4), kUnsupportedFormat);
  }
  expectRefusal(WithDepth(formats::Uyvy(8, 4), AggregateBitsPerChannelEnum::Bits16), kUnsupportedFormat);
  expectRefusal(formats::Uyvy(8, 4), kUnsupportedPacking);
}

}  // namespace
}  // namespace Ixo2::test
