/*
 * Checks the box blur behind DeepDefocus against Blur, a plain model that averages a window
 * mirrored at the region's edges. The tests run the class through several styles and capped
 * instruction levels, then look at the fixed-point divisor, at sums that outgrow 16, 24 and 32
 * bits, at the rounding of window sizes and at the order of refusals. The BoxFilter tests call the
 * filter functions themselves with a job from WholeJob. The DeepDefocusMT tests demand the pixels
 * and status of the single-threaded class and check that copies stand on their own.
 */
#include "ixo2/deep_defocus.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

#include "filter/box_filter.h"
#include "support/picture.h"
#include "support/processor_cap.h"

namespace Ixo2::test {
namespace {

using enum ProcessingStyleEnum;

// The largest end that is still positive as a signed number. It stands for a range that runs to
// the edge of the picture.
constexpr uint32_t kAll = INT32_MAX;
// The lowest signed 32-bit number. As either bound it must leave a range empty, even in {0,
// kNegative}, which an unsigned reading would take for the whole picture.
constexpr uint32_t kNegative = 1u << 31;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Mirrors about the edge pixel without repeating it: for length 7, -1 becomes 1 and 7 becomes 5.
// It mirrors once, so half a window must stay below the length.
int Reflect(int i, int length) { return i < 0 ? -i : (i < length ? i : 2 * length - 2 - i); }

// Writes the rounded means of the source's region into the same place of `target`, within `part` of the region.
void Blur(const Picture& source, Picture& target, Rectangle region, Rectangle part, int kx, int ky) {
  // `part` counts from the region's corner and the region from the picture's, so picture positions
  // add both.
  for (int y = part.getTop(); y < part.getTop() + part.getHeight(); ++y) {
    // `i` counts bytes: i / 4 is the pixel and i % 4 the channel, so alpha is averaged like the
    // colours.
    for (int i = 4 * part.getLeft(); i < 4 * (part.getLeft() + part.getWidth()); ++i) {
      int sum = 0;
      // The division rounds towards zero, so a size of 5 gives -2 to 2. The size must be odd: 4
      // would also give -2 to 2, one row too many for its area.
      for (int dy = -ky / 2; dy <= ky / 2; ++dy) {
        const uint8_t* row = source.Row(region.getTop() + Reflect(y + dy, region.getHeight())) + 4 * region.getLeft();
        for (int dx = -kx / 2; dx <= kx / 2; ++dx) sum += row[4 * Reflect(i / 4 + dx, region.getWidth()) + i % 4];
      }
      // Adding half the area rounds to the nearest. For an area of 15, a sum of 52 gives 59 / 15 =
      // 3 and a sum of 53 gives 60 / 15 = 4.
      target.Row(region.getTop() + y)[4 * region.getLeft() + i] = static_cast<uint8_t>((sum + kx * ky / 2) / (kx * ky));
    }
  }
}

Status DefocusAll(const Picture& source, Picture& target, double kx, double ky, ProcessingStyleEnum style,
                  uint32_t bits = 8) {
  return DeepDefocus(bits).Do(source.view(), target.view(), kx, ky, 0, kAll, 0, kAll, style);
}

// The size comes from the source alone, so the target must be at least as large.
filter::BoxFilterJob WholeJob(const Picture& source, Picture& target) {
  return {PlaneOf(source.view()), PlaneOf(target.view()), CommonSize(source.view()), {0, kAll}, {0, kAll}};
}

TEST(DeepDefocus, EveryKernelGivesTheMeanOfTheMirroredWindow) {
  const struct {
    Rectangle region, part;
    // The windows and parts are chosen for their edges: 21 by 13 nearly fills its region of 22 by
    // 14, one part is a single column at the right edge, and one region is the bottom right corner
    // of the picture.
    int kx, ky;
  } cases[] = {{{0, 0, 23, 14}, {0, 0, 23, 14}, 1, 1},   {{0, 0, 23, 14}, {0, 0, 23, 14}, 5, 3},
               {{1, 0, 22, 14}, {0, 0, 22, 14}, 21, 13}, {{3, 2, 17, 9}, {4, 3, 9, 4}, 7, 5},
               {{0, 0, 23, 14}, {22, 1, 1, 13}, 9, 3},   {{21, 12, 2, 2}, {0, 0, 2, 2}, 1, 1}};
  for (const auto level : kAllLevels) {
    const ProcessorCap cap(level);
    for (const Storage& storage : kAllStorages) {
      for (const auto& [region, part, kx, ky] : cases) {
        const Picture source(formats::Bgra(23, 14), storage);
        const Picture before(formats::Yuv4444(23, 14), storage, 2);
        Picture expected = before;
        Blur(source, expected, region, part, kx, ky);
        for (const auto style : {ScalarFloat, IntegerSimd, Reference, Best}) {
          SCOPED_TRACE(testing::Message() << storage << ", " << kx << " x " << ky << ", style " << int(style));
          Picture target = before;
          ImageView from = source.View(region);
          // This view asks for more than the picture has, so the extent has to be limited by the
          // source region.
          ImageView to = target.View({region.getLeft(), region.getTop(), 99, 99});
          ASSERT_EQ(DeepDefocus().Do(from, to, kx, ky, part.getLeft(), part.getLeft() + part.getWidth(), part.getTop(),
                                     part.getTop() + part.getHeight(), style),
                    kOk);
          // Paths that cut the fraction may lie 1 below the rounded mean. Where kx is 1 the window
          // here is a single pixel, whose mean is exact, so no difference is allowed.
          const bool truncates = style == ScalarFloat || (style != Reference && level < CPUinstructionSetEnum::Sse);
          EXPECT_TRUE(SamePixels(target, expected, truncates && kx > 1));
        }
      }
    }
  }
}

TEST(DeepDefocus, FixedPointMeanTruncates) {
  const struct {
    // The multiplier is 2^totalShift / area, rounded: 2^23 / 9 = 932067.6 gives 932068. The
    // pre-shift is the smallest that brings the largest sum, 255 times the area, into 16 bits: 441
    // * 255 = 112455 needs 1, and 65535 * 255 needs 8.
    uint64_t area;
    int preShift, totalShift;
    uint32_t multiplier;
  } divisors[] = {{1, 0, 23, 8388608}, {3, 0, 23, 2796203}, {9, 0, 23, 932068},   {25, 0, 23, 335544},
                  {225, 0, 23, 37283}, {441, 1, 24, 38044}, {65535, 8, 31, 32769}};
  for (const auto& [area, preShift, totalShift, multiplier] : divisors) {
    const auto divisor = filter::DefocusMultiplier(area, 8).value();
    EXPECT_EQ(std::tuple(divisor.preShift, divisor.totalShift, divisor.multiplier),
              std::tuple(preShift, totalShift, multiplier));
  }

  Picture source(formats::Bgra(6, 6)), target(formats::Bgra(6, 6));
  source.Fill({255, 1, 0, 200});
  for (const uint32_t bits : {0, 7, 8}) {
    ASSERT_EQ(DefocusAll(source, target, 5, 5, ScalarFixed, bits), kOk);
    // The picture is flat, so each sum is 25 times the value. 25 * 335544 = 8388600 falls 8 short
    // of 2^23, so cutting the quotient loses one from any value but 0. Depths 0 and 7 must act
    // like 8.
    EXPECT_EQ(Bytes(target.Row(3), target.Row(3) + 4), (Bytes{254, 0, 0, 199}));
  }
  ASSERT_EQ(DefocusAll(source, target, 5, 5, ScalarFixed, 24), kOk);
  EXPECT_TRUE(SamePixels(target, source, 1));
}

TEST(DeepDefocus, WhiteStaysWhiteAsItsSumOutgrows16Bits) {
  Picture source(formats::Bgra(262, 2));
  source.Fill({255});
  // 257 * 255 = 65535 is the last sum that fits 16 bits. 259 * 255 = 66045 would wrap to 509.
  for (const int width : {257, 259}) {
    Picture target(formats::Bgra(262, 2));
    ASSERT_EQ(DefocusAll(source, target, width, 1, Best), kOk);
    EXPECT_TRUE(SamePixels(target, source)) << width;
  }
}

TEST(DeepDefocus, WindowsTooLargeForExactSums) {
  Picture source(formats::Bgra(260, 260)), expected(formats::Bgra(260, 260));
  Picture wide = expected, narrow = expected;
  // 1000 bytes are 250 white pixels. At column 120 a window of 259 ends on column 249, still
  // white; at column 125 it reaches 254 and takes in other values.
  for (uint32_t y = 0; y < 260; ++y) std::fill_n(source.Row(y), 1000, 255);
  // The area is 257 * 257 = 66049, and fixed point refuses it. `wide` must stay as it is, because
  // the whole of it is compared below.
  EXPECT_EQ(DefocusAll(source, wide, 257, 257, ScalarFixed), DeepDefocus::kNoMultiplier);

  Blur(source, expected, {0, 0, 260, 260}, {120, 7, 6, 3}, 259, 259);
  // The largest possible sum, 259 * 259 * 255 = 17105655, is above 2^24, where a float no longer
  // holds each integer. Hence the tolerance of 1.
  ASSERT_EQ(DeepDefocus().Do(source.view(), wide.view(), 259, 259, 120, 126, 7, 10, Best), kOk);
  EXPECT_TRUE(SamePixels(wide, expected, 1));
  const ProcessorCap cap(CPUinstructionSetEnum::Sse);
  ASSERT_EQ(DeepDefocus().Do(source.view(), narrow.view(), 259, 259, 120, 126, 7, 10, Best), kOk);
  EXPECT_TRUE(SamePixels(narrow, wide));
}

TEST(DeepDefocus, StyleDecidesHowTheWindowIsRounded) {
  const Picture source(formats::Bgra(12, 4));
  const struct {
    ProcessingStyleEnum style;
    double wanted;
    // Best and FloatSimd round to the nearest integer and then up to an odd one, with 1 as the
    // least: 5.4 becomes 5, while 5.5 becomes 6 and so 7. Reference, Generic and the undefined
    // style -1 cut the fraction, so 3.5 becomes 3.
    int width;
  } cases[] = {{Best, 4, 5},    {Best, 5.4, 5},      {FloatSimd, 5.5, 7}, {Best, -9, 1},
               {Best, kNaN, 1}, {Reference, 5.9, 5}, {Generic, 3.5, 3},   {ProcessingStyleEnum{-1}, 3.5, 3}};
  for (const auto& [style, wanted, width] : cases) {
    Picture target = source, expected = source;
    Blur(source, expected, {0, 0, 12, 4}, {0, 0, 12, 4}, width, 1);
    ASSERT_EQ(DefocusAll(source, target, wanted, 1, style), kOk);
    EXPECT_TRUE(SamePixels(target, expected)) << wanted;
  }
}

TEST(DeepDefocus, RefusalsAndEmptyRangesWriteNothing) {
  const Picture source(formats::Bgra(8, 8));
  const Picture before(formats::Bgra(8, 8), kTight, 2);
  Picture target = before;
  const struct {
    ProcessingStyleEnum style;
    double kx, ky;
    // The status shows which check comes first: 300 is too wide for 8 pixels but is reported as
    // even. 4104 * 4104 * 255 = 4294918080 still fits 32 bits and 4105 does not, so the sum is
    // judged by the size as given, before 4104 is made odd.
    Status status;
  } cases[] = {{ScalarFloat, 0.5, 3, DeepDefocus::kEmptyWindow},  {Reference, kNaN, 3, DeepDefocus::kEmptyWindow},
               {Reference, -1e300, 3, DeepDefocus::kEmptyWindow}, {ScalarFloat, 3, 4.9, DeepDefocus::kEvenWindow},
               {ScalarFloat, 300, 3, DeepDefocus::kEvenWindow},   {ScalarFloat, -3, 3, DeepDefocus::kWindowTooLarge},
               {Best, 3, 8, DeepDefocus::kWindowTooLarge},        {Best, 4104, 4104, DeepDefocus::kWindowTooLarge},
               {Best, 4105, 4105, DeepDefocus::kSumOverflow}};
  for (const auto& [style, kx, ky, status] : cases) EXPECT_EQ(DefocusAll(source, target, kx, ky, style), status) << kx;

  for (const auto& descriptor : {formats::Uyvy(8, 8), formats::Rgb24(8, 8), formats::Key(8, 8),
                                 WithDepth(formats::Bgra(8, 8), AggregateBitsPerChannelEnum::Bits16)}) {
    EXPECT_EQ(DefocusAll(Picture(descriptor), target, 3, 3, Best), kUnsupportedFormat);
  }
  Image withoutMemory(formats::Bgra(8, 8), 3, 2);
  for (ImageView view : {ImageView(), ImageView(&withoutMemory)}) {
    EXPECT_EQ(DeepDefocus().Do(view, target.view(), 3, 3, 0, 8, 0, 8, Best), kMissingMemory);
  }

  // Equal bounds, reversed bounds, a begin at the edge, and a negative end or begin. None of them
  // is an error, and the comparison after the loops covers the refusals above as well.
  const std::pair<uint32_t, uint32_t> emptyRanges[] = {{3, 3}, {5, 2}, {8, 20}, {0, kNegative}, {kNegative, 8}};
  for (const auto style : {ScalarFloat, Reference, Best}) {
    for (const auto& [begin, end] : emptyRanges) {
      EXPECT_EQ(DeepDefocus().Do(source.view(), target.view(), 3, 3, begin, end, 0, 8, style), kOk);
      EXPECT_EQ(DeepDefocus().Do(source.view(), target.view(), 3, 3, 0, 8, begin, end, style), kOk);
    }
  }
  EXPECT_TRUE(SamePixels(target, before));
}

TEST(BoxFilter, CircularWindowTakesItsRadiusFromTheWidth) {
  Picture source(formats::Bgra(7, 7)), target(formats::Bgra(7, 7));
  source.Fill({0});
  source.Row(3)[12] = 250;
  // Width 3 gives radius 1, so the window is the centre and its four direct neighbours, and 250 /
  // 5 = 50. The height of 5 has no effect.
  ASSERT_EQ(filter::DefocusBoxFilterCircular(WholeJob(source, target), {3, 5}), kOk);
  for (int y = 0; y < 7; ++y) {
    for (int x = 0; x < 7; ++x) EXPECT_EQ(target.Row(y)[4 * x], std::abs(x - 3) + std::abs(y - 3) <= 1 ? 50 : 0);
  }
}

TEST(BoxFilter, FractionalWindowWeighsItsEdges) {
  Picture source(formats::Bgra(3, 2)), target(formats::Bgra(3, 2));
  source.Fill({10, 255, 0, 0, 20, 255, 0, 0, 90, 255, 0, 0});
  const auto job = WholeJob(source, target);
  ASSERT_EQ(filter::DefocusBoxFilterFractional(job, 1, 1), kOk);
  EXPECT_TRUE(SamePixels(target, source));
  // A width of 2 weighs the centre 1 and each neighbour one half, so the middle pixel gets (5 + 20
  // + 45) / 2 = 35. At the left edge the neighbour is mirrored: (10 + 10 + 10) / 2 = 15.
  ASSERT_EQ(filter::DefocusBoxFilterFractional(job, 2, 1), kOk);
  EXPECT_EQ(Bytes(target.Row(1), target.Row(1) + 12), (Bytes{15, 255, 0, 0, 35, 255, 0, 0, 55, 255, 0, 0}));

  EXPECT_EQ(filter::DefocusBoxFilterFractional(job, 0.9, 1), DeepDefocus::kEmptyWindow);
  EXPECT_EQ(filter::DefocusBoxFilterFractional(job, 1, kNaN), DeepDefocus::kEmptyWindow);
  EXPECT_EQ(filter::DefocusBoxFilterFractional(job, 3, 1), DeepDefocus::kWindowTooLarge);
}

TEST(DeepDefocusThreads, GiveThePixelsAndStatusOfOneThread) {
  const Picture source(formats::Bgra(19, 30), kBottomUp);
  const struct {
    double window;
    // The row ranges include one of three rows, fewer than seven workers, one that ends far past
    // the picture, and empty ones.
    uint32_t y0, y1;
  } cases[] = {{5, 0, 30}, {3, 4, 7}, {7, 2, 400}, {3, 9, 2}, {3, 0, kNegative}, {3, kNegative, ~0u}, {19, 0, 30}};
  for (const uint32_t workers : {0, 1, 3, 7}) {
    DeepDefocusMT threaded(workers, 8);
    for (const auto& [window, y0, y1] : cases) {
      for (const auto style : {ScalarFloat, Best}) {
        Picture target(formats::Bgra(19, 30), kOddPitch, 2);
        Picture expected = target;
        EXPECT_EQ(threaded.Do(source.view(), target.view(), window, window, 1, 18, y0, y1, style),
                  DeepDefocus().Do(source.view(), expected.view(), window, window, 1, 18, y0, y1, style));
        EXPECT_TRUE(SamePixels(target, expected)) << workers << " workers, rows " << y0 << " to " << y1;
      }
    }
  }
}

TEST(DeepDefocusThreads, ReportAFailureThatOnlyTheLastWorkerMeets) {
  Picture source(formats::Bgra(258, 258)), target(formats::Bgra(258, 258));
  DeepDefocusMT threaded(4, 8);
  // The range has three rows for four workers, and the one failure must still come back as the
  // status.
  EXPECT_EQ(threaded.Do(source.view(), target.view(), 257, 257, 0, kAll, 0, 3, ScalarFixed),
            DeepDefocus::kNoMultiplier);
  ImageView nothing;
  EXPECT_EQ(threaded.Do(nothing, target.view(), 3, 3, 0, kAll, 0, kAll, Best), kMissingMemory);
}

TEST(DeepDefocusThreads, CopiesTakeTheDepthAndOutliveTheirSource) {
  Picture source(formats::Bgra(8, 8)), target(formats::Bgra(8, 8));
  // At a depth of 31 the sum of nine samples outgrows 32 bits; at 8 it would fit. The refusal thus
  // shows that the depth was copied. The original is destroyed before the calls, so a copy must
  // not lean on anything it owned.
  auto deep = std::make_unique<DeepDefocusMT>(2, 31);
  DeepDefocusMT copy = *deep;
  DeepDefocusMT assigned;
  assigned = *deep;
  deep.reset();
  for (DeepDefocusMT* threaded : {&copy, &assigned}) {
    EXPECT_EQ(threaded->Do(source.view(), target.view(), 3, 3, 0, 8, 0, 8, Best), DeepDefocus::kSumOverflow);
  }
}

}  // namespace
}  // namespace Ixo2::test
