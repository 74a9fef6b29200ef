/*
 * Runs ImageCompare over small pictures, most of them with a few bytes changed by hand, and checks
 * its verdict, its counters and the miscompare records. Compare hands two pictures over as
 * pointers and signed pitches, so a top-down picture can meet a bottom-up one. The counters belong
 * to the ImageCompare object and outlive a call: a verdict covers what was found since the last
 * ResetDiffs, so a test that wants a fresh answer from a used object must reset it first.
 */
#include "ixo2/image_compare.h"

#include <array>

#include "filter/words.h"
#include "ixo2/noise_source.h"

namespace Ixo2::test {
namespace {

using Record = std::array<uint32_t, 4>;

Record Fields(const Miscompare& record) { return {record.x, record.y, record.valueA, record.valueB}; }

Status Compare(ImageCompare& compare, const Picture& a, const Picture& b, uint32_t type, Miscompare* records = nullptr,
               uint32_t recordCount = 0) {
  return compare.AreImagesEqual(WordsOf(a), WordsOf(b), a.view().GetWidth(), a.Rows(), PitchOf(a), PitchOf(b), type,
                                type, records, recordCount);
}

TEST(ImageCompare, CountsAndRecordsRunOnUntilReset) {
  Picture a(formats::Bgra(5, 4)), b(formats::Bgra(5, 4), kBottomUp);
  a.Fill({0x40});
  b.Fill({0x40});
  ImageCompare compare(3);
  EXPECT_EQ(Compare(compare, a, b, ImageCompare::kPixels32), ImageCompare::kEqual);

  b.Row(0)[3] = 0;  // Not among the three components.
  // Differences are a - b: 0x40 - 0x47 = -7 here, and 7 for the next two bytes. Two of the bytes
  // lie in pixel 2 of row 1 and one in pixel 4 of row 3, so a call finds 3 components in 2 pixels.
  b.Row(1)[8] = 0x47;
  b.Row(1)[10] = 0x39;
  b.Row(3)[16] = 0x39;
  Miscompare records[4] = {};
  EXPECT_EQ(Compare(compare, a, b, ImageCompare::kPixels32, records, 3), ImageCompare::kDifferent);
  EXPECT_EQ(Compare(compare, a, b, ImageCompare::kPixels32, records, 3), ImageCompare::kDifferent);
  EXPECT_EQ(Fields(records[0]), (Record{2, 1, 0x40404040, 0x40394047}));
  EXPECT_EQ(Fields(records[1]), (Record{4, 3, 0x40404040, 0x40404039}));
  // The second call goes on at slot 2, where the three slots have room for one more record, and
  // must leave slot 3 alone.
  EXPECT_EQ(Fields(records[2]), Fields(records[0]));
  EXPECT_EQ(Fields(records[3]), Record{});
  EXPECT_EQ(compare.GetNumComponentDiffs(), 6);
  EXPECT_EQ(compare.GetNumPixelDiffs(), 4);
  // A later difference of the same size does not replace the first, so the sign is that of byte 8.
  EXPECT_EQ(compare.GetLargestDiff(), -7);
  EXPECT_EQ(compare.GetAbsLargestDiff(), 7u);

  // The pictures are equal, yet the differences of the earlier calls still decide.
  EXPECT_EQ(Compare(compare, a, a, ImageCompare::kPixels32), ImageCompare::kDifferent);
  compare.ResetDiffs();
  EXPECT_EQ(Compare(compare, a, a, ImageCompare::kPixels32), ImageCompare::kEqual);
  EXPECT_EQ(compare.GetLargestDiff(), 0);
}

TEST(ImageCompare, EachDirectionHasItsTolerance) {
  // The difference is a - b in byte 3. One of -1 fails a negative tolerance of 0 although 5 is
  // allowed upwards. Tolerances too large for a signed integer must not turn negative, so -100
  // passes in the last case.
  const struct {
    uint32_t negative, positive;
    int difference;
    bool equal;
  } cases[] = {{2, 2, 2, true}, {2, 2, -2, true},  {2, 2, 3, false},
               {0, 5, 1, true}, {0, 5, -1, false}, {UINT32_MAX, 1u << 31, -100, true}};
  for (const auto& [negative, positive, difference, equal] : cases) {
    Picture a(formats::Bgra(1, 1)), b(formats::Bgra(1, 1));
    a.Fill({1, 2, 3, static_cast<uint8_t>(100 + difference)});
    b.Fill({1, 2, 3, 100});
    ImageCompare compare(99);
    compare.SetLargestAllowableError(3, negative, positive);
    // There is no component 4. If this call reached component 3, the first case would fail.
    compare.SetLargestAllowableError(4, 0, 0);
    // A count of 5 with a null array: a difference must still be counted without a record being
    // written.
    EXPECT_EQ(Compare(compare, a, b, ImageCompare::kPixels32, nullptr, 5),
              equal ? ImageCompare::kEqual : ImageCompare::kDifferent);
    // A difference within the tolerance does not show up as the largest one.
    EXPECT_EQ(compare.GetLargestDiff(), equal ? 0 : difference);
  }
}

TEST(ImageCompare, NoiseWithinTheTolerancesPasses) {
  const Picture clean(formats::Bgra(40, 30), kAligned);
  Picture noisy(formats::Bgra(40, 30), kBottomUp);
  ASSERT_EQ(NoiseSource().AddUniform(WordsOf(clean), WordsOf(noisy), 40, 30, PitchOf(clean), PitchOf(noisy), -2, 2),
            kOk);
  for (const uint32_t tolerance : {2, 1}) {
    ImageCompare compare(4);
    for (uint32_t component = 0; component < 4; ++component) {
      compare.SetLargestAllowableError(component, tolerance, tolerance);
    }
    EXPECT_EQ(Compare(compare, noisy, clean, ImageCompare::kPixels32),
              tolerance == 2 ? ImageCompare::kEqual : ImageCompare::kDifferent);
    // The noise is made of whole codes from -2 to 2, so at tolerance 1 only differences of 2 are
    // left to count.
    EXPECT_EQ(compare.GetAbsLargestDiff(), tolerance == 2 ? 0u : 2u);
  }
}

TEST(ImageCompare, AlphaPlaneIsComparedOnlyAfterEqualColor) {
  Picture a(formats::Yuv4224(6, 2));
  a.Fill({9}, 0);
  a.Fill({9}, 1);
  Picture b = a;
  uint32_t* planesA[] = {WordsOf(a), WordsOf(a, 1)};
  uint32_t* planesB[] = {WordsOf(b), WordsOf(b, 1)};
  // A row of 6 pixels has 12 bytes of packed color and 6 bytes of alpha.
  int32_t pitches[] = {12, 6};
  Miscompare record = {};
  ImageCompare compare(4);
  const auto run = [&] {
    compare.ResetDiffs();
    return compare.AreImagesEqual(planesA, planesB, 6, 2, pitches, pitches, ImageCompare::kPacked422WithAlpha,
                                  ImageCompare::kPacked422WithAlpha, &record, 1);
  };
  EXPECT_EQ(run(), ImageCompare::kEqual);
  b.Row(1, 1)[5] = 8;
  EXPECT_EQ(run(), ImageCompare::kDifferent);
  EXPECT_EQ(Fields(record), (Record{5, 1, 9, 8}));
  b.Row(1)[11] = 0;
  EXPECT_EQ(run(), ImageCompare::kDifferent);
  // Byte 11 lies in word 2 of its row, and x counts words here, not pixels. The alpha difference
  // is still there but no longer reached, hence the single pixel below.
  EXPECT_EQ(Fields(record), (Record{2, 1, 0x09090909, 0x00090909}));
  EXPECT_EQ(compare.GetNumPixelDiffs(), 1);
  planesB[1] = nullptr;
  EXPECT_EQ(run(), ImageCompare::kBadArgument);
  // The reset inside run makes this 0, and the refused call adds nothing to it.
  EXPECT_EQ(compare.GetNumPixelDiffs(), 0);
}

TEST(ImageCompare, RefusalsCountNothing) {
  // The first words differ, so a comparison that went ahead would show in the counters.
  uint32_t a[2] = {1, 2}, b[2] = {};
  ImageCompare compare(4);
  const auto run = [&](uint32_t* image, int32_t pitch, uint32_t typeA, uint32_t typeB) {
    return compare.AreImagesEqual(image, b, 1, 1, pitch, 4, typeA, typeB, nullptr, 0);
  };
  EXPECT_EQ(run(nullptr, 4, ImageCompare::kPixels32, ImageCompare::kPixels32), ImageCompare::kBadArgument);
  EXPECT_EQ(run(a, 4, ImageCompare::kPixels32, ImageCompare::kSamples8), ImageCompare::kBadArgument);
  EXPECT_EQ(run(a, 4, ImageCompare::kPacked422WithAlpha, ImageCompare::kPacked422WithAlpha),
            ImageCompare::kBadArgument);
  // A pitch of 6 has room for the one pixel but is not a multiple of its 4 bytes.
  EXPECT_EQ(run(a, 6, ImageCompare::kPixels32, ImageCompare::kPixels32), ImageCompare::kBadArgument);
  EXPECT_EQ(run(a, 4, ImageCompare::kPacked422, ImageCompare::kPacked422), ImageCompare::kOddWidth);
  EXPECT_EQ(compare.GetNumComponentDiffs(), 0);
}

}  // namespace
}  // namespace Ixo2::test
