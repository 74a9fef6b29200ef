/*
 * Checks the byte histogram against counts made the slow way, one byte after another. Pictures go
 * through Histogram::Do, or straight into the kernel HistogramCount, and CountsOf copies four
 * tables out so that a whole result can be compared at once. Counts add up over successive calls,
 * which lets one test join the two fields of a region and another show that refused calls leave
 * the tables at zero.
 */
#include "ixo2/histogram.h"

#include <array>

#include "filter/histogram_count.h"
#include "support/picture.h"

namespace Ixo2::test {
namespace {

using Counts = std::array<std::array<uint32_t, 256>, 4>;

constexpr auto kStyle = ProcessingStyleEnum::Best;

Counts CountsOf(const Histogram& histogram) {
  Counts counts;
  for (uint32_t table = 0; table < 4; ++table) {
    for (uint32_t entry = 0; entry < 256; ++entry) counts[table][entry] = histogram.Get(table, entry);
  }
  return counts;
}

TEST(Histogram, TheTwoFieldsOfARegionAddUpToItsBytes) {
  for (const Storage& storage : kAllStorages) {
    for (const uint32_t channels : {3, 4}) {
      const Picture picture(formats::Bgra(21, 12), storage);
      Counts expected = {};
      for (uint32_t y = 1; y < 12; ++y) {
        // The region starts at pixel 2 and ends at 2 + 19 = 21, hence bytes 8 to 83. With 3
        // channels the added term is 0 for byte 3, so table 3 must stay empty.
        for (uint32_t i = 8; i < 84; ++i) expected[i % 4][picture.Row(y)[i]] += i % 4 < channels;
      }
      Histogram histogram(channels);
      for (const auto field : {WhichFieldEnum::EvenLines, WhichFieldEnum::OddLines}) {
        ImageView view = picture.View({2, 1, 19, 11}, field);
        ASSERT_EQ(histogram.Do(view, channels, kStyle), kOk);
      }
      EXPECT_EQ(CountsOf(histogram), expected) << storage;
    }
  }
}

TEST(Histogram, KernelSkipsByItsStep) {
  Picture picture(formats::Bgra(5, 3));
  picture.Fill({1, 2, 3, 4});
  Counts counts = {};
  const auto count = [&](ConstPlane pixels, uint32_t step) {
    return filter::HistogramCount(pixels, {5, 3}, {&counts[0][0], &counts[1][0], &counts[2][0], &counts[3][0]}, 4,
                                  step);
  };
  EXPECT_EQ(count(PlaneOf(picture.view()), 0), Histogram::kCannotCount);
  EXPECT_EQ(count({}, 1), kMissingMemory);
  EXPECT_EQ(count(PlaneOf(picture.view()), 2), kOk);
  EXPECT_EQ(count(PlaneOf(picture.view()), UINT32_MAX), kOk);
  // Step 2 takes columns 0, 2 and 4 of rows 0 and 2, six pixels; the largest step takes just the
  // first one. The two refused calls add nothing.
  EXPECT_EQ(counts[3][4], 3u * 2 + 1);
}

TEST(Histogram, RefusalsCountNothing) {
  const Picture picture(formats::Bgra(4, 4));
  // Eight tables, so that 5 channels are not refused for want of a table.
  Histogram histogram(8);
  ImageView nothing;
  EXPECT_EQ(histogram.Do(nothing, 4, kStyle), kMissingMemory);
  EXPECT_EQ(histogram.Do(Picture(formats::Uyvy(4, 4)).view(), 4, kStyle), kUnsupportedFormat);
  EXPECT_EQ(histogram.Do(Picture(formats::Key(4, 4)).view(), 4, kStyle), kUnsupportedFormat);
  for (const uint32_t channels : {0, 2, 5}) {
    EXPECT_EQ(histogram.Do(picture.view(), channels, kStyle), Histogram::kCannotCount);
  }
  EXPECT_EQ(CountsOf(histogram), Counts{});

  // 2^30 + 256 counters of 4 bytes come to 1024 bytes in 32-bit arithmetic, as many as 256
  // counters need. With 2^30 - 1 entries the size of one table still fits 32 bits, but that of
  // four does not.
  for (Histogram lacking :
       {Histogram(), Histogram(3), Histogram(4, 255), Histogram(4, (1u << 30) + 256), Histogram(4, (1u << 30) - 1)}) {
    EXPECT_EQ(lacking.Do(picture.view(), 4, kStyle), Histogram::kCannotCount);
    EXPECT_EQ(CountsOf(lacking), Counts{});
  }
}

TEST(Histogram, AccessorsStayInsideTheTables) {
  Histogram histogram(99, 10);
  EXPECT_EQ(histogram.GetNumberOfTables(), Histogram::kMaxTables);
  histogram.Set(7, 9, UINT32_MAX);
  histogram.Set(6, 9, 5);
  for (const uint32_t table : {6, 7, 8}) {
    histogram.Increment(table, 9);
    histogram.Set(table, 10, 1);
    // Table 6 counts from 5 to 6, table 7 wraps from UINT32_MAX to 0, and table 8, which does not
    // exist, reads as 0.
    EXPECT_EQ(histogram.Get(table, 9), table == 6 ? 6u : 0u);
    EXPECT_EQ(histogram.Get(table, 10), 0u);
  }
  EXPECT_EQ(histogram.GetPointerToTable(8), nullptr);
  histogram.Clear(7);
  histogram.Clear(8);
  EXPECT_EQ(reinterpret_cast<uint32_t*>(histogram.GetPointerToTable(6))[9], 6u);
  histogram.Clear();
  EXPECT_EQ(histogram.Get(6, 9), 0u);
}

TEST(Histogram, CopiesHaveTheirOwnCounters) {
  Histogram histogram(2, 300), assigned;
  histogram.Set(1, 299, 7);
  const Histogram copy = histogram;
  assigned = histogram;
  // This would empty the two copies as well if they shared the counters.
  histogram.Clear();
  EXPECT_EQ(copy.Get(1, 299), 7u);
  EXPECT_EQ(assigned.Get(1, 299), 7u);
}

}  // namespace
}  // namespace Ixo2::test
