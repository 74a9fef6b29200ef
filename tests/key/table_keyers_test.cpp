/*
 * Checks the lookup tables that LumaKeyer and LinearKeyer build from their parameters, and then
 * how those tables are applied to pictures. The luma keyer looks up the luma byte and the linear
 * keyer the alpha plane, both writing a separate key picture. Tables are read back entry by entry,
 * while mapped pictures are compared whole, so bytes beside the region count too. The last test
 * expects the same refusals from both keyers, except where just one of them needs alpha.
 */
#include "ixo2/table_keyers.h"

#include <cmath>

#include "key/key_table.h"
#include "support/picture.h"

namespace Ixo2::test {
namespace {

using namespace formats;

constexpr auto kStyle = ProcessingStyleEnum::Best;

template <class Keyer>
Bytes Entries(const Keyer& keyer, int first, int last) {
  Bytes entries;
  // The index is an int because an eight bit counter would wrap at 255 and the loop would not end.
  for (int i = first; i <= last; ++i) entries.push_back(keyer.GetLUT(static_cast<uint8_t>(i)));
  return entries;
}

TEST(KeyTable, IsAWindowWithSoftEdges) {
  LumaKeyer luma;
  // The centre 0.5 lies at 127.5 and the half width 0.1 spans 25.5 entries, so 102 to 153 are
  // full. The edges on both sides mirror each other.
  EXPECT_EQ(luma.Set(0.5, 0.1, 0.02, 1, 0, false), kOk);
  EXPECT_EQ(Entries(luma, 0, 95), Bytes(96, 0));
  EXPECT_EQ(Entries(luma, 96, 101), (Bytes{4, 46, 88, 130, 171, 213}));
  EXPECT_EQ(Entries(luma, 102, 153), Bytes(52, 255));
  EXPECT_EQ(Entries(luma, 154, 159), (Bytes{213, 171, 130, 88, 46, 4}));
  EXPECT_EQ(Entries(luma, 160, 255), Bytes(96, 0));

  LinearKeyer linear;
  linear.Set(0.5, 0.1, 0.02, 1, -0.1, true);
  // Inversion precedes the offset: entry 96, which was 4, becomes 251 and then 225 once 25.5 is
  // taken off. Entry 102 would go below zero and is clamped.
  EXPECT_EQ(Entries(linear, 95, 102), (Bytes{229, 225, 183, 141, 99, 58, 16, 0}));
  linear.Set(0.5, 0, 0, 0.5, 0, false);
  EXPECT_EQ(Entries(linear, 127, 129), (Bytes{0, 128, 0}));
  linear.Set(0, 0.25, 0.1, 1, 0.2, false);
  EXPECT_EQ(Entries(linear, 69, 70), (Bytes{255, 248}));
  // Past the soft edge the table rests on the offset, 0.2 * 255 = 51.
  EXPECT_EQ(Entries(linear, 90, 91), (Bytes{56, 51}));
}

TEST(KeyTable, ReportsTheLastClampedParameter) {
  LumaKeyer keyer;
  EXPECT_EQ(keyer.Set(1, 1, 1, 1, -1, false), kOk);
  // Both the centre and the level are out of range here, and the later argument decides the
  // status.
  EXPECT_EQ(keyer.Set(1.5, 0.1, 0.1, 2, 0, false), kKeyLevelClamped);
  EXPECT_EQ(keyer.Set(2, -1, 0.5, 0.5, -2, true), kKeyOffsetClamped);
  EXPECT_EQ(keyer.Set(0, INFINITY, 0, 1, 0, false), kKeyHalfWidthClamped);
  EXPECT_EQ(keyer.Set(NAN, NAN, NAN, 1, 0, false), kKeySoftnessClamped);
  // A clamped call still builds its table. NaN counts as 0, which leaves a window of the single
  // entry 0.
  EXPECT_EQ(Entries(keyer, 0, 2), (Bytes{255, 0, 0}));
  EXPECT_EQ(keyer.Set(NAN, 0, 0, 1, 0, false), kKeyCenterClamped);
}

TEST(TableKeyers, MapEveryPixelOfTheRegion) {
  LumaKeyer luma;
  LinearKeyer linear;
  // The identity pass has to come first: it relies on the tables of new keyers, and the entries
  // set in the second pass stay in them.
  for (const bool identity : {true, false}) {
    for (int i = 0; i < 256 && !identity; ++i) {
      luma.SetLUT(static_cast<uint8_t>(i), static_cast<uint8_t>(255 - i));
      linear.SetLUT(static_cast<uint8_t>(i), static_cast<uint8_t>(255 - i));
    }
    for (const Storage storage : kAllStorages) {
      for (const int width : {1, 6, 15}) {
        const Picture source(Yuv4224(2 + width, 4), storage), lumaKey(Key(20, 3), storage, 2), alphaKey(lumaKey);
        const Picture expectedLuma(lumaKey), expectedAlpha(lumaKey);
        ImageView from = source.View({2, 0, width, 4}, WhichFieldEnum::OddLines);
        ASSERT_EQ(luma.Do(from, lumaKey.view(), nullptr, kStyle), kOk);
        ASSERT_EQ(linear.Do(from, alphaKey.view(), kStyle), kOk);
        for (uint32_t y = 0; y < 2; ++y) {
          for (int x = 0; x < width; ++x) {
            // The region starts at pixel 2 and luma is the second byte of each two byte pixel,
            // hence 2 * (x + 2) + 1 = 2x + 5. Row y of the odd field is row 2y + 1 of the source.
            // XOR with 255 equals the inverted table's 255 - i.
            expectedLuma.Row(y)[x] = source.Row(2 * y + 1)[2 * x + 5] ^ (identity ? 0 : 255);
            expectedAlpha.Row(y)[x] = source.Row(2 * y + 1, 1)[x + 2] ^ (identity ? 0 : 255);
          }
        }
        EXPECT_TRUE(SamePixels(lumaKey, expectedLuma)) << storage;
        EXPECT_TRUE(SamePixels(alphaKey, expectedAlpha)) << storage;
      }
    }
  }
}

TEST(TableKeyers, LumaTimesAnExistingKey) {
  const Picture source(Uyvy(7, 2)), former(Key(7, 2), kOddPitch, 2), product(Key(7, 2)), expected(Key(7, 2));
  for (uint32_t y = 0; y < 2; ++y) {
    for (uint32_t x = 0; x < 7; ++x) expected.Row(y)[x] = (source.Row(y)[2 * x + 1] * former.Row(y)[x] + 127) / 255;
  }
  const keying::KeyTable table = keying::IdentityTable();
  keying::LumaKeyUYVYTimesKey_C(PlaneOf(source.view()), PlaneOf(former.view()), PlaneOf(product.view()), {7, 2}, table);
  // This call overwrites the former key with the product, so it must follow the expected values
  // and the call above, which both read that key.
  keying::LumaKeyUYVYTimesKeyInPlace_C(PlaneOf(source.view()), PlaneOf(former.view()), {7, 2}, table);
  EXPECT_TRUE(SamePixels(product, expected));
  EXPECT_TRUE(SamePixels(former, expected));
}

TEST(TableKeyers, Refusals) {
  const auto k16 = AggregateBitsPerChannelEnum::Bits16;
  const Picture source(Yuv4224(8, 2)), withoutAlpha(Uyvy(8, 2)), key(Key(8, 2)), before(key);
  const auto expectBoth = [](ImageView from, ImageView to, Status status) {
    EXPECT_EQ(LumaKeyer().Do(from, to, nullptr, kStyle), status);
    EXPECT_EQ(LinearKeyer().Do(from, to, kStyle), status);
  };
  for (const auto& descriptor :
       {Bgra(8, 2), Yuy2(8, 2), Yuv422P(8, 2), WithDepth(Yuv4224(8, 2), k16), WithDepth(Key(8, 2), k16)}) {
    const Picture bad(descriptor);
    expectBoth(bad.view(), key.view(), kUnsupportedFormat);
    expectBoth(source.view(), bad.view(), kUnsupportedFormat);
  }
  // Just the linear keyer reads alpha, so a source without it is refused here and not through
  // expectBoth.
  EXPECT_EQ(LinearKeyer().Do(withoutAlpha.view(), key.view(), kStyle), kUnsupportedFormat);

  Image emptySource(Yuv4224(8, 2), 3, 2), emptyKey(Key(8, 2), 3, 2);
  expectBoth({}, key.view(), kMissingMemory);
  expectBoth(&emptySource, key.view(), kMissingMemory);
  expectBoth(source.view(), &emptyKey, kMissingMemory);
  EXPECT_TRUE(SamePixels(key, before));
}

}  // namespace
}  // namespace Ixo2::test
