/*
 * Runs look-up tables over images and compares the target with an expectation computed byte by
 * byte in plain loops. Where the comparison covers the full picture, it also catches writes
 * outside the region or field. The tables come from a generator with its default seed, so runs
 * repeat. The tests cover blending, odd widths, alpha planes, the images and tables that are
 * refused, and the variant in which alpha forms part of the table index.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "ixo2/look_up_table.h"
#include "ixo2/posterize.h"
#include "support/picture.h"

namespace Ixo2::test {
namespace {

constexpr auto kAnyStyle = ProcessingStyleEnum::Generic;
// The table of each byte of a pair.
constexpr uint32_t kTableOfByte[] = {0, 1, 2, 1};

LookUpTable RandomTables(uint32_t tables, uint32_t entries = 256) {
  LookUpTable set(tables, entries);
  std::mt19937 random;
  for (uint32_t i = 0; i < tables * entries; ++i) set.SetLUT(i / entries, i % entries, random());
  return set;
}

// An odd last pixel has Cb, Y0 and Cr.
uint32_t PairBytes(uint32_t width) { return 2 * width + width % 2; }

TEST(TablesOnImages, MapAndBlendARegionOfAField) {
  // Each factor is paired with its weight out of 256: 0.3 becomes 76.8, rounded to 77, 7 counts as
  // 1, and -1 and NaN count as 0.
  const std::pair<double, uint32_t> blends[] = {{1, 256}, {7, 256}, {0.3, 77}, {0, 0}, {-1, 0}, {std::nan(""), 0}};
  LookUpTable set = RandomTables(4);
  for (const Storage& storage : kAllStorages) {
    for (const uint32_t width : {0, 1, 5, 8}) {
      for (const auto& blend : blends) {
        const auto map = [&](uint32_t table, uint32_t sample) {
          // Adding 128 before the shift rounds to nearest. Weight 77, sample 100 and table value
          // 200 give (17900 + 15400 + 128) >> 8 = 130, while weights 256 and 0 return the table
          // value and the sample unchanged.
          return ((256 - blend.second) * sample + blend.second * set.GetLUT(table, sample) + 128) >> 8;
        };
        const Picture source(formats::Yuv4224(8, 3), storage);
        Picture target(formats::Yuv4224(10, 6), storage, 2), expected = target;
        for (uint32_t y = 0; y < 3; ++y) {
          for (uint32_t i = 0; i < PairBytes(width); ++i) {
            // The view starts at pixel 2, which is byte 4 of the packed row but byte 2 of the
            // alpha row, and its odd lines are picture rows 1, 3 and 5.
            expected.Row(2 * y + 1)[4 + i] = map(kTableOfByte[i % 4], source.Row(y)[i]);
          }
          for (uint32_t x = 0; x < width; ++x) expected.Row(2 * y + 1, 1)[2 + x] = map(3, source.Row(y, 1)[x]);
        }
        ImageView view = target.View({2, 0, static_cast<int32_t>(width), 6}, WhichFieldEnum::OddLines);
        // A factor of 1 goes through the overload without a blend; 7 exercises the blending one at
        // full weight.
        ASSERT_EQ(blend.first == 1 ? set.Do(source.view(), view, kAnyStyle)
                                   : set.Do(source.view(), view, blend.first, kAnyStyle),
                  kOk);
        EXPECT_TRUE(SamePixels(target, expected)) << storage << ", width " << width << ", blend " << blend.first;
      }
    }
  }
}

TEST(TablesOnImages, LeaveAlphaAloneWithoutExactlyFourTablesAndTwoPlanes) {
  const Picture withAlpha(formats::Yuv4224(4, 2)), withoutAlpha(formats::Uyvy(4, 2));
  for (const uint32_t tables : {3, 4, 5}) {
    const Picture before(formats::Yuv4224(4, 2), kTight, 2), target = before;
    // Four tables would map alpha if both pictures had it, so that case takes a source without an
    // alpha plane.
    const Picture& source = tables == 4 ? withoutAlpha : withAlpha;
    ASSERT_EQ(LookUpTable(tables).Do(source.view(), target.view(), kAnyStyle), kOk);
    EXPECT_EQ(target.Pixels(), source.Pixels());
    EXPECT_EQ(target.Pixels(1), before.Pixels(1));
  }
  EXPECT_EQ(LookUpTable(4).Do(withAlpha.view(), withoutAlpha.view(), kAnyStyle), kOk);
}

TEST(TablesOnImages, SpareTheNeighbourOfAnOddPixelInEitherOrder) {
  for (const Format& format : {formats::Uyvy, formats::Yuy2}) {
    const Picture before(format(6, 2)), picture = before;
    // Three pixels end in the middle of a pair. The luma of the fourth pixel, byte 7 in Uyvy and
    // byte 6 in Yuy2, shares that pair and must stay.
    ImageView view = picture.View({0, 0, 3, 2});
    ASSERT_EQ(RandomTables(3).Do(view, view, kAnyStyle), kOk);
    EXPECT_TRUE(UnchangedOutside(view, picture, before)) << format.name;
  }
}

TEST(TablesOnImages, RefuseWhatTheyWouldOverrun) {
  using enum AggregateBitsPerChannelEnum;
  const Picture before(formats::Uyvy(8, 2), kTight, 2), good = before;
  const auto expectRefusal = [&](ImageView& bad, Status status) {
    EXPECT_EQ(InvertLUT().Do(bad, good.view(), kAnyStyle), status);
    EXPECT_EQ(InvertLUT().Do(good.view(), bad, 0.5, kAnyStyle), status);
    EXPECT_EQ(PosterizeLUT().Do(good.view(), bad, kAnyStyle), status);
    EXPECT_EQ(Posterize().Do(bad, good.view(), kAnyStyle), status);
  };
  ImageDescriptor key = formats::Key(8, 2);
  key.channelSampling = AggregateChannelSamplingEnum::Sampling422;
  for (const ImageDescriptor& descriptor : {formats::Bgra(8, 2), formats::Yuv4444(8, 2), formats::Yuv422P(8, 2),
                                            formats::Yuv422PB(16, 2), key, WithDepth(formats::Uyvy(8, 2), Bits10)}) {
    expectRefusal(Picture(descriptor).view(), kUnsupportedFormat);
  }
  Image invalid(nullptr, 16, formats::Uyvy(8, 2), 1, 1), withoutMemory(formats::Uyvy(8, 2), 3, 2);
  for (ImageView view : {ImageView(), ImageView(&invalid), ImageView(&withoutMemory)}) {
    expectRefusal(view, kMissingMemory);
  }

  const Picture source(formats::Uyvy(8, 2));
  for (LookUpTable unfit : {LookUpTable(2), LookUpTable(3, 255), LookUpTable(3, 256, 9)}) {
    EXPECT_EQ(unfit.Do(source.view(), good.view(), kAnyStyle), kUnsupportedFormat);
  }
  ChannelDescriptor deepAlpha;
  deepAlpha.SetAlpha(0, 8, 2, ScanStyleEnum::Progressive, FieldPackingEnum::Progressive, 16);
  // From here on good is itself refused, so this must follow the checks that need it as the
  // fitting side.
  ASSERT_GT(good.image().AddChannel(deepAlpha, 1, 1), 0);
  EXPECT_EQ(InvertLUT().Do(good.view(), good.view(), kAnyStyle), kUnsupportedFormat);
  EXPECT_EQ(good.Pixels(), before.Pixels());
}

Status MapWithAlpha(LookUpTable& set, const Picture& source, const Picture& target, uint32_t width) {
  // Row takes the plane, 1 for alpha, but GetPitch takes the channel, 3 for alpha.
  return set.Do_ButUseComponentAndAlphaYCrCb4224(reinterpret_cast<uint32_t*>(source.Row(0)), source.Row(0, 1),
                                                 reinterpret_cast<uint32_t*>(target.Row(0)), target.Row(0, 1), width,
                                                 source.Rows(), source.view().GetPitch(0), source.view().GetPitch(3),
                                                 target.view().GetPitch(0), target.view().GetPitch(3));
}

TEST(TablesOnImages, TakeAlphaIntoTheIndex) {
  // A sample and its alpha form a 16-bit index, at most 255 * 256 + 255 = 65535, so 65535 entries
  // are one too few.
  LookUpTable set = RandomTables(3, 65536), tooShort(3, 65535);
  for (const Storage& storage : kAllStorages) {
    for (const uint32_t width : {1, 5, 6}) {
      const Picture source(formats::Yuv4224(6, 3), storage);
      Picture target(formats::Yuv4224(6, 3), kOddPitch, 2), expected = target;
      EXPECT_EQ(MapWithAlpha(tooShort, source, target, width), kUnsupportedFormat);
      EXPECT_EQ(MapWithAlpha(set, source, target, 0x80000000), kNegativeWidth);
      EXPECT_TRUE(SamePixels(target, expected));

      for (uint32_t y = 0; y < 3; ++y) {
        std::copy_n(source.Row(y, 1), width, expected.Row(y, 1));
        for (uint32_t i = 0; i < PairBytes(width); ++i) {
          // Cb, Y0 and Cr take the alpha of the pair's first pixel and Y1 that of the second:
          // bytes 4 to 6 use alpha 2, byte 7 uses alpha 3.
          const uint8_t alpha = source.Row(y, 1)[i / 4 * 2 + (i % 4 == 3)];
          expected.Row(y)[i] = set.GetLUT(kTableOfByte[i % 4], source.Row(y)[i] * 256 + alpha);
        }
      }
      ASSERT_EQ(MapWithAlpha(set, source, target, width), kOk);
      EXPECT_TRUE(SamePixels(target, expected)) << storage << ", width " << width;
    }
  }
  uint32_t pair = 0;
  uint8_t alpha[2] = {};
  EXPECT_EQ(set.Do_ButUseComponentAndAlphaYCrCb4224(&pair, alpha, &pair, nullptr, 2, 1, 0, 0, 0, 0), kMissingMemory);
}

}  // namespace
}  // namespace Ixo2::test
