/*
 * Exercises overlay bitmaps from header to pixels: headers built from images, bitmaps that wrap
 * foreign memory or own their planes, copies and fills limited to a field, and the premultiplier.
 * Most tests wrap a picture in a bitmap, run one operation, and compare the picture with an
 * expected copy altered pixel by pixel. Bitmaps are often wrapped narrower than their picture, so
 * that the pixels beyond the edge reveal writes past the width. The premultiplied state belongs to
 * the bitmap and decides which conversions it accepts.
 */
#include <limits>

#include "model.h"
#include "overlay/premultiplier.h"
#include "support/processor_cap.h"

namespace Ixo2::test {
namespace {

using namespace Mixup2;

tagBITMAPINFOHEADEREX HeaderOf(const ImageDescriptor& descriptor) {
  Image image(descriptor, 64, 16);
  tagBITMAPINFOHEADEREX header;
  // EXPECT is used because the ASSERT macros return without a value and so do not compile in a
  // function that returns a header.
  EXPECT_EQ(BuildOverlayHeader(&header, &image), kOk);
  return header;
}

TEST(BitmapHeader, DescribesAnImage) {
  const auto yuv = HeaderOf(Shaped(Interlaced(formats::Yuv4224(6, 4), ScanStyleEnum::InterlacedOddFirst)));
  // Two bytes of packed colour and one of alpha make 24 bits, the same count as Rgb24 below, so
  // the compression field has to tell them apart.
  EXPECT_EQ(std::tuple(yuv.biWidth, yuv.biHeight, yuv.biPlanes, yuv.biBitCount, yuv.biCompression, yuv.dwAlignment),
            std::tuple(6, 4, kPlanesPackedWithAlpha, 24, BI_YUV, 16u));
  EXPECT_EQ(std::tuple(yuv.dwAlphaFlag, yuv.dwInterlacedFlag, yuv.dwFormatFlag),
            std::tuple(kAlphaFlagPremultiplied, kInterlacedFlagInterlaced, kFormatFlagOddFirst));

  const auto rgb = HeaderOf(Shaped(formats::Rgb24(6, 4)));
  EXPECT_EQ(std::tuple(rgb.biBitCount, rgb.biCompression, rgb.dwAlphaFlag, rgb.dwInterlacedFlag),
            std::tuple(24, BI_RGB, kAlphaFlagStraight, kInterlacedFlagProgressive));
}

TEST(OverlayBitmap, WrappingMeasuresAlignmentAndFindsTheTopLine) {
  alignas(64) static uint8_t color[3 * 1440], alpha[3 * 720];
  const auto header = HeaderOf(formats::Yuv4224(720, 3));
  COverlayBitmap bitmap(header, OriginEnum::BottomUp, color, 1440, alpha, 720, 64);
  tagBITMAPINFOHEADEREX kept;
  ASSERT_TRUE(bitmap.GetHeader(&kept));
  // The alignment kept is measured from the memory rather than taken from the header: 1440 is 32 *
  // 45 and 720 is 16 * 45, so the pitches limit the planes to 32 and 16 although both buffers
  // start on 64.
  EXPECT_EQ(std::tuple(kept.dwAlignment, kept.dwUser1, bitmap.GetAlphaAlignment()), std::tuple(32u, 1440u, 16u));
  // In bottom-up storage the top line is the last one in memory, two pitches in, and walking down
  // needs a negative pitch.
  EXPECT_EQ(bitmap.GetColorPointer(LineOrder::TopDown), color + 2 * 1440);
  EXPECT_EQ(bitmap.GetPlanePitch(kAlphaPlane, LineOrder::TopDown), -720);
  EXPECT_EQ(std::tuple(bitmap.GetImageSize(), bitmap.GetPlaneSize(kAlphaPlane)), std::tuple(3 * 1440u, 3 * 720u));
  // Free has no effect on memory that the bitmap merely wraps, so it still counts as allocated.
  // After Create the planes are its own and Free releases them.
  bitmap.Free();
  EXPECT_TRUE(bitmap.IsAllocated());

  // The leak checker watches that these planes are the bitmap's own.
  ASSERT_TRUE(bitmap.Create(&header, 1440, 720, 64));
  EXPECT_NE(bitmap.GetColorPointer(LineOrder::Stored), color);
  bitmap.Free();
  EXPECT_FALSE(bitmap.IsAllocated());
}

TEST(OverlayBitmap, CreateRefusesWhatItCannotAllocate) {
  const auto good = HeaderOf(formats::Bgra(5, 2));
  // Five pixels of four bytes are 20, rounded up to the header's alignment of 16.
  EXPECT_EQ(COverlayBitmap::ComputePitch(&good), 32);
  auto tooWide = good, upsideDown = good, unaligned = good;
  tooWide.biWidth = std::numeric_limits<int32_t>::max();
  upsideDown.biHeight = -2;
  unaligned.dwAlignment = 0;
  // A pitch that doesn't fit is reported as 0, and Create must refuse it as it does a negative
  // height or an alignment of 0.
  EXPECT_EQ(COverlayBitmap::ComputePitch(&tooWide), 0);
  for (const auto& header : {tooWide, upsideDown, unaligned}) {
    COverlayBitmap bitmap, copy;
    EXPECT_FALSE(bitmap.Create(&header, COverlayBitmap::ComputePitch(&header), 0, 0));
    EXPECT_FALSE(bitmap.IsAllocated());
    EXPECT_EQ(COverlayBitmap::Copy(copy, bitmap, Field::Frame), kBitmapRefused);
  }
}

TEST(OverlayBitmap, AssignmentCopiesLongSingleLinesAndPlanarPictures) {
  const Picture line(formats::Bgra(2000, 1));
  COverlayBitmap copy;
  copy = *Wrap(line);
  const uint8_t* pixels = copy.GetColorPointer(LineOrder::Stored);
  EXPECT_EQ(Bytes(pixels, pixels + line.RowBytes()), line.Pixels());

  auto header = HeaderOf(formats::Uyvy(2, 40));
  header.biWidth = 65;
  header.biPlanes = kPlanesPlanarWithAlpha;
  header.dwYUVHSubSampling = kSubSamplingPlanar;
  COverlayBitmap planar;
  ASSERT_TRUE(planar.Create(&header, 0, 0, 0));
  // The width of 65 needs a pitch of 80, and its chroma, rounded up to 33 samples, needs 48.
  EXPECT_EQ(planar.GetImageSize(), (80u + 48 + 48 + 80) * 40);
  const uint32_t widths[] = {65, 33, 33, 65};
  for (uint8_t i = 0; i < 4; ++i) FillRows(planar.PlaneAt(i, LineOrder::Stored), {widths[i], 40}, i + 1);
  copy = planar;
  // The last byte of the last row shows that a plane was copied to its full, odd width.
  for (uint8_t i = 0; i < 4; ++i) EXPECT_EQ(copy.PlaneAt(i, LineOrder::Stored).Row(39)[widths[i] - 1], i + 1);
  EXPECT_EQ(COverlayBitmap::Copy(*Wrap(Picture(formats::Rgb24(65, 40))), planar, Field::Frame), kBitmapRefused);
}

TEST(OverlayBitmap, CopyLeavesTheLumaAfterAnOddWidthInEitherPairOrder) {
  for (const Format& format : {formats::Uyvy, formats::Yuy2}) {
    const Picture source(format(4, 2), kTight, 2), target(format(4, 2));
    const int secondLuma = SecondLumaOf(source.image());
    Bytes expected = source.Pixels();
    // The bitmaps are three pixels wide, so the second luma of the last pair lies outside and
    // keeps the target's value, while the chroma of that pair is copied. It sits at byte 3 of the
    // pair in Uyvy and at byte 2 in Yuy2. The value must be read before the copy runs.
    for (uint32_t y = 0; y < 2; ++y) expected[8 * y + 4 + secondLuma] = target.Row(y)[4 + secondLuma];
    const auto from = Wrap(source, 0, 0, 1), to = Wrap(target, 0, 0, 1);
    from->SetSecondLuma(secondLuma);
    to->SetSecondLuma(secondLuma);
    EXPECT_EQ(COverlayBitmap::Copy(*to, *from, Field::Frame), kOk);
    EXPECT_EQ(target.Pixels(), expected) << format.name;

    COverlayBitmap copy;
    copy = *from;
    EXPECT_EQ(copy.GetSecondLuma(), secondLuma);
  }
}

// Runs the operation on each field of a bitmap 3 pixels wide, and expects it to change each pixel there in that way.
template <class Operation, class Change>
void ExpectInEachField(const Format& format, const Format& sourceFormat, Operation operation, Change change) {
  for (const Field field : {Field::Frame, Field::Even, Field::Odd}) {
    for (const Storage& storage : {kTight, kBottomUp}) {
      const Picture picture(Interlaced(format(3, 5), ScanStyleEnum::InterlacedOddFirst), storage), expected(picture);
      const Picture source(sourceFormat(3, 5), storage, 2);
      // Rows of the other field are left out here, so they must come through the operation
      // unchanged.
      for (int y = field == Field::Odd ? 1 : 0; y < 5; y += StepOf(field)) {
        for (int x = 0; x < 3; ++x) SetPixel(expected, x, y, change(GetPixel(picture, x, y), GetPixel(source, x, y)));
      }
      // YUV pixels are stored in pairs, so these pictures hold a fourth pixel that the bitmap has
      // to exclude.
      const int narrower = IsYuv(picture) ? 1 : 0;
      operation(*Wrap(picture, 0, 0, narrower), *Wrap(source, 0, 0, narrower), field);
      EXPECT_TRUE(SamePixels(picture, expected)) << format.name << " from " << sourceFormat.name << ", " << storage;
    }
  }
}

Pixel WithAlpha(Pixel pixel, int alpha) { return {pixel[0], pixel[1], pixel[2], alpha}; }

TEST(OverlayBitmap, PlaneOperationsKeepToTheirFieldAndWidth) {
  for (const FormatPair& pair : kFormatPairs) {
    const bool yuv = pair.background.space == ColorSpaceEnum::YCbCr;
    // From a 4:4:4 foreground the copy takes colour alone and the target keeps its alpha.
    const bool keepsAlpha = pair.foreground.sampling == AggregateChannelSamplingEnum::Sampling444;
    ExpectInEachField(
        pair.background, pair.foreground,
        [](auto& to, auto& from, Field field) { EXPECT_EQ(COverlayBitmap::Copy(to, from, field), kOk); },
        [&](Pixel old, Pixel source) { return keepsAlpha ? WithAlpha(source, old[kAlpha]) : source; });
    ExpectInEachField(
        pair.background, pair.foreground, [](auto& to, auto&, Field field) { to.FillBlack(field); },
        [&](Pixel, Pixel) { return Black(yuv); });
  }
  for (const Format& format : {formats::Bgra, formats::Yuv4224}) {
    ExpectInEachField(
        format, format, [](auto& to, auto&, Field field) { to.SetAlpha(7, field); },
        [](Pixel old, Pixel) { return WithAlpha(old, 7); });
    ExpectInEachField(
        format, format,
        [](auto& to, auto& from, Field field) { EXPECT_EQ(COverlayBitmap::CopyAlpha(to, from, field), kOk); },
        [](Pixel old, Pixel source) { return WithAlpha(old, source[kAlpha]); });
  }
  const Picture rgb(formats::Bgra(4, 2)), yuv(formats::Yuv4224(4, 2));
  // Alpha is not copied between an RGB and a YUV bitmap, even at equal size.
  EXPECT_EQ(COverlayBitmap::CopyAlpha(*Wrap(rgb), *Wrap(yuv), Field::Frame), kBitmapRefused);
}

TEST(OverlayBitmap, ShowsAndDropsItsAlphaPlane) {
  Picture picture(Shaped(formats::Yuv4224(4, 2)));
  picture.Fill({9});
  picture.Fill({0, 100, 250, 50}, 1);
  const auto bitmap = Wrap(picture, 0, 0, 1);
  EXPECT_EQ(bitmap->ShowAlphaAsLuma(), kOk);
  // Luma becomes alpha plus 16, limited to 255: 100 gives 116 and 250 gives 255. The chroma turns
  // neutral, and the fourth luma, outside the width of 3, keeps its 9.
  EXPECT_EQ(Bytes(picture.Row(1), picture.Row(1) + 8), (Bytes{128, 16, 128, 116, 128, 255, 128, 9}));

  bitmap->DropAlphaPlane();
  EXPECT_EQ(bitmap->GetLayout(), PixelLayout::Yuv16);
  EXPECT_TRUE(bitmap->IsStraight() && !bitmap->HasAlpha());
}

TEST(Premultiplier, EveryFormScalesEverySampleByEveryAlpha) {
  for (const Format& format : {formats::Bgra, formats::Yuv4224}) {
    const Picture source(format(515, 256));
    for (int y = 0; y < 256; ++y) {
      // Columns x and x + 1 hold the same sample with alphas y and 255 - y, so over 256 rows each
      // sample value meets each alpha. The three columns left over give the vector code a
      // remainder.
      for (int x = 0; x < 512; ++x) SetPixel(source, x, y, {x / 2, 255 - x / 2, x / 2, x % 2 ? 255 - y : y});
    }
    const Picture expected(source);
    Premultiply(expected);
    for (const auto level :
         {CPUinstructionSetEnum::Scalar, CPUinstructionSetEnum::MmxSse, CPUinstructionSetEnum::Sse2}) {
      const ProcessorCap cap(level);
      const Picture picture(source);
      const auto bitmap = Wrap(picture);
      const auto premultiply = IsYuv(source) ? CPremultiplier::PremultiplyYUV : CPremultiplier::PremultiplyRGB;
      EXPECT_EQ(premultiply(*bitmap, *bitmap), kOk);
      // The first call marks the bitmap as premultiplied, so a second one is refused instead of
      // scaling the colour twice.
      EXPECT_EQ(premultiply(*bitmap, *bitmap), kBitmapRefused);
      EXPECT_TRUE(SamePixels(picture, expected));
    }
  }
}

TEST(Premultiplier, ExpandsOpaqueSourcesIntoLargerDestinations) {
  for (const FormatPair& pair : {FormatPair{formats::Rgb24, formats::Bgra}, {formats::Uyvy, formats::Yuv4224}}) {
    const Picture source(pair.foreground(6, 2), kAligned, 2), picture(pair.background(8, 3)), expected(picture);
    // Opaque pixels need no scaling, so the five by two source should appear unchanged in the top
    // left corner, with the rest of the destination kept.
    for (int i = 0; i < 10; ++i) SetPixel(expected, i % 5, i / 5, GetPixel(source, i % 5, i / 5));
    const auto premultiply = IsYuv(source) ? CPremultiplier::PremultiplyYUV : CPremultiplier::PremultiplyRGB;
    // This destination is four pixels wide and can't hold the source's five.
    EXPECT_EQ(premultiply(*Wrap(picture, 0, 0, 4), *Wrap(source, 0, 0, 1)), kBitmapRefused);
    EXPECT_EQ(premultiply(*Wrap(picture), *Wrap(source, 0, 0, 1)), kOk);
    EXPECT_TRUE(SamePixels(picture, expected));
  }
}

TEST(Premultiplier, UnpremultiplyingClamps) {
  Picture rgb(Shaped(formats::Bgra(3, 1))), opaque(formats::Rgb24(3, 1)), yuv(Shaped(formats::Yuv4224(4, 2)));
  rgb.Fill({64, 0, 200, 128, 9, 9, 9, 0, 1, 2, 3, 255});
  // Colour is multiplied by 255 / alpha and truncated: 64 at alpha 128 gives 127, and 200 would
  // give 398 and stops at 255. With alpha 0 the result is black, which avoids a division by zero.
  ASSERT_EQ(CPremultiplier::UnpremultiplyRGB(*Wrap(opaque), *Wrap(rgb)), kOk);
  EXPECT_EQ(opaque.Pixels(), (Bytes{127, 0, 255, 0, 0, 0, 1, 2, 3}));

  yuv.Fill({127, 18, 129, 255, 72, 0, 184, 99});
  yuv.Fill({2, 1, 128, 0}, 1);
  const auto bitmap = Wrap(yuv);
  ASSERT_EQ(CPremultiplier::UnpremultiplyYUV(*bitmap, *bitmap), kOk);
  // Luma is scaled around 16 and chroma around 128: luma 18 at alpha 2 would reach 271 and stops
  // at 255, while Cb 72 at alpha 128 becomes 16. The last pixel has alpha 0 and gets the black
  // level 16.
  EXPECT_EQ(Bytes(yuv.Row(0), yuv.Row(0) + 8), (Bytes{0, 255, 255, 255, 16, 0, 239, 16}));
  // The bitmap is straight after the first call, so there is nothing left to undo.
  EXPECT_EQ(CPremultiplier::UnpremultiplyYUV(*bitmap, *bitmap), kBitmapRefused);
}

}  // namespace
}  // namespace Ixo2::test
