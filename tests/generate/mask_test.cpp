/*
 * Checks the mask generator against coverage worked out independently in the tests. A Shape
 * becomes a request record over a Grey buffer, WGrGenerateMask draws into that buffer, and the
 * samples read back are compared with literal rows, with a formula or with a second drawing of the
 * same shape. Refusals are judged by their status and by the buffer staying as it was. The cone is
 * drawn by calling its generator function directly.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "generate/masks.h"
#include "grey.h"

namespace Ixo2::test {
namespace {

constexpr uint32_t kKinds[] = {kHalfPlaneMask, kRectangleMask, kEllipseMask};

struct Shape {
  float x0, y0, x1, y1;
  float softness = 0;
  uint32_t flags = kMaskClearOutside;
};

// Both softness fields receive the same value, so a test that wants them to differ must change
// softness2 in the returned record.
WGrMaskData RequestFor(const Grey& grey, const Shape& shape) {
  auto request = grey.Describe<WGrMaskData>();
  request.x0 = shape.x0;
  request.y0 = shape.y0;
  request.x1 = shape.x1;
  request.y1 = shape.y1;
  request.softness = request.softness2 = shape.softness;
  request.flags = shape.flags;
  return request;
}

// The status is checked with EXPECT_EQ because ASSERT_EQ returns without a value and cannot be
// used in a function that returns rows. The default Grey lives until the end of the calling
// expression, which is long enough because the samples are returned by value.
Rows DrawMask(uint32_t kind, const Shape& shape, const Grey& grey = Grey(16, 16)) {
  WGrMaskData request = RequestFor(grey, shape);
  EXPECT_EQ(WGrGenerateMask(&request, kind), kOk);
  return grey.Read();
}

Samples Column(const Rows& rows, size_t x, size_t first, size_t end) {
  Samples column;
  for (size_t y = first; y < end; ++y) column.push_back(rows[y][x]);
  return column;
}

TEST(Mask, RefusalsWriteNothing) {
  const Grey grey(8, 8);
  const Rows before = grey.Read();
  WGrMaskData request = RequestFor(grey, {1, 1, 5, 5});
  EXPECT_EQ(WGrGenerateMask(nullptr, kRectangleMask), kMissingMemory);
  for (const uint32_t kind : {0u, kEllipseMask + 1}) EXPECT_EQ(WGrGenerateMask(&request, kind), kUnknownCode);
  for (const float y1 : {std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN()}) {
    request.y1 = y1;
    EXPECT_EQ(WGrGenerateMask(&request, kRectangleMask), kBadGeometry);
  }
  // The geometry is made valid again, so that the next refusal can only come from the missing
  // pixels.
  request.y1 = 5;
  request.pixels = nullptr;
  EXPECT_EQ(WGrGenerateMask(&request, kRectangleMask), kMissingMemory);
  // The pixels are still null here, so this also fixes the order of the checks: the record size
  // comes before the memory.
  request.size = kMinMaskDataSize - 1;
  EXPECT_EQ(WGrGenerateMask(&request, kRectangleMask), kRecordTooSmall);
  EXPECT_EQ(grey.Read(), before);
}

TEST(Mask, AnyCoordinatesGiveOneMaskInEveryStorageDirectionAndDepth) {
  constexpr float kHuge = std::numeric_limits<float>::max();
  // These include swapped corners, extents that overflow a float when subtracted, an empty box
  // with a NaN softness and boxes wholly outside the buffer.
  const Shape shapes[] = {{2.3f, 1.7f, 11.2f, 8.9f, 0.4f},
                          {20, 15, -5.5f, 3, 1},
                          {-kHuge, -kHuge, kHuge, kHuge, 1},
                          {kHuge, 2, -kHuge, 3, 0.5f},
                          {-70000, 4, 9, 1e9f, 0.01f},
                          {5, 5, 5, 5, NAN},
                          {-9, -9, 0, 0},
                          {1e20f, 0, 2e20f, 0.001f, 0.5f}};
  for (const uint32_t kind : kKinds) {
    for (Shape shape : shapes) {
      SCOPED_TRACE(testing::Message() << "kind " << kind << " from " << shape.x0);
      shape.flags |= kMaskSmoothEdge | kMaskRoundCorners;
      Rows rows = DrawMask(kind, shape, Grey(13, 11));
      shape.flags |= kMaskBottomUp;
      // The flag turns the mask itself upside down, whereas the storage direction does not show in
      // the rows read back. One flip therefore restores the first drawing.
      EXPECT_EQ(UpsideDown(DrawMask(kind, shape, Grey(13, 11, 8, kBottomUp, 2))), rows);

      const Grey deep(13, 11, 16, kOddPitch);
      WGrMaskData request = RequestFor(deep, shape);
      request.maxValue = 1023;
      ASSERT_EQ(WGrGenerateMask(&request, kind), kOk);
      for (Samples& row : rows) {
        // The deep mask is expected to be the 8-bit one scaled up, not a finer one: 64 becomes
        // 256.75 and so 257.
        for (int& sample : row) sample = static_cast<int>(std::lround(sample * 1023 / 255.0));
      }
      // The shape still carries kMaskBottomUp from the previous drawing, so this result needs the
      // same flip.
      EXPECT_EQ(UpsideDown(deep.Read()), rows);
    }
  }
}

TEST(HalfPlaneMask, ALevelLineHasOnePartialRow) {
  // A line running rightwards keeps the rows above it. Row 11 is covered by a quarter, 63.75,
  // which gives 64, and the softness of 1 does not widen the edge. The line of no length below
  // keeps the other side, where row 11 gets 0.75 of 255, or 191.
  EXPECT_EQ(Column(DrawMask(kHalfPlaneMask, {0, 10.25f, 9, 10.25f, 1}), 3, 9, 13), (Samples{255, 255, 64, 0}));
  EXPECT_EQ(Column(DrawMask(kHalfPlaneMask, {9, 10.25f, 9, 10.25f}), 3, 9, 13), (Samples{0, 0, 191, 255}));
}

TEST(HalfPlaneMask, CoverageRisesWithTheDistanceInside) {
  const Shape lines[] = {{20.5f, 0, 20.5f, 9, 0}, {10, 3, 50, 40, 0.2f},   {50, 40, 10, 3, 0.2f},  {-9, 0, 5, 48, 0.5f},
                         {90, 48, 40, 0, 1},      {0, 20, 7200, 21, 0.1f}, {7200, 21, 0, 20, 0.1f}};
  for (const Shape& line : lines) {
    const Rows rows = DrawMask(kHalfPlaneMask, line, Grey(64, 48));
    const double dx = line.x1 - line.x0, dy = line.y1 - line.y0, band = std::max(64.0 * line.softness, 1.0);
    for (int y = 0; y < 48; ++y) {
      for (int x = 0; x < 64; ++x) {
        // This is the signed distance from the line to the pixel's top right corner, so swapping
        // the ends of a line swaps the covered side. For the upright line at 20.5 it is 0.5 in
        // column 20, half coverage, and 1.5 in column 21, which is clamped to 255.
        const double depth = (dy * (x + 1 - line.x0) - dx * (y - line.y0)) / std::hypot(dx, dy);
        ASSERT_NEAR(rows[y][x], std::clamp(255 * depth / band, 0.0, 255.0), 1.5) << line.x0 << ": " << x << ", " << y;
      }
    }
  }
}

TEST(RectangleMask, WholeCoordinatesGiveAHardBoxAndTheRestIsClearedOnRequest) {
  const Shape boxes[] = {{3, 2, 9, 7}, {9, 7, 3, 2}, {0, -4, 30, 5}, {5, 2, 5, 7}, {3, 5, 9, 5}, {-8, 2, 0, 7}};
  for (Shape box : boxes) {
    for (const uint32_t flags : {0u, kMaskClearOutside}) {
      box.flags = flags;
      // Without the flag, pixels outside the box must keep what a new Grey holds, so this relies
      // on two new buffers of one size starting out equal.
      Rows expected = flags ? Rows(16, Samples(16)) : Grey(16, 16).Read();
      for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
          // Comparing the two tests for inequality gives a half-open range whichever corner comes
          // first: 9 to 3 covers columns 3 to 8, and equal ends cover nothing.
          if ((x < box.x0) != (x < box.x1) && (y < box.y0) != (y < box.y1)) expected[y][x] = 255;
        }
      }
      EXPECT_EQ(DrawMask(kRectangleMask, box), expected) << box.x0 << ", " << box.y0 << ", flags " << flags;
    }
  }
}

TEST(RectangleMask, BandsAndCorners) {
  // Partial pixels are cut down, not rounded: column 1 is half covered, 127.5 giving 127, and
  // column 4 a quarter, 63.75 giving 63.
  EXPECT_EQ(DrawMask(kRectangleMask, {1.5f, 0, 4.25f, 8}, Grey(8, 8))[3], (Samples{0, 127, 255, 255, 63, 0, 0, 0}));
  // A box without width still marks the pixel it falls in when its position is fractional.
  EXPECT_EQ(DrawMask(kRectangleMask, {5.5f, 0, 5.5f, 8}, Grey(8, 8))[3], (Samples{0, 0, 0, 0, 0, 127, 0, 0}));

  // Bands of three pixels, so each gains a quarter; pixel (1, 1) is half way up both.
  const auto draw = [](uint32_t flags) { return DrawMask(kRectangleMask, {0, 0, 12, 12, 0.5f, flags}, Grey(12, 12)); };
  const Samples profile{63, 127, 191, 255, 255, 255, 255, 255, 255, 191, 127, 63};
  EXPECT_EQ(draw(0)[6], profile);
  EXPECT_EQ(Column(draw(0), 6, 0, 12), profile);
  // Without a corner flag the weaker of the two bands counts, here one half.
  EXPECT_EQ(draw(0)[1][1], 127);
  // The product is 0.5 * 0.5, a quarter.
  EXPECT_EQ(draw(kMaskProductCorners)[1][1], 63);
  // Rounding takes precedence when both flags are set: 1 - sqrt(0.25 + 0.25) is 0.293, which gives
  // 74.
  EXPECT_EQ(draw(kMaskRoundCorners | kMaskProductCorners)[1][1], 74);
  EXPECT_EQ(draw(kMaskSmoothEdge)[6], (Samples{37, 127, 218, 255, 255, 255, 255, 255, 255, 218, 127, 37}));

  const Grey grey(12, 12);
  WGrMaskData request = RequestFor(grey, {0, 0, 12, 12, 0.5f});
  // With no second softness the top and bottom edges are hard, so each row shows the same left and
  // right bands.
  request.softness2 = 0;
  ASSERT_EQ(WGrGenerateMask(&request, kRectangleMask), kOk);
  EXPECT_EQ(grey.Read(), Rows(12, profile));
}

TEST(RectangleMask, ClippingKeepsTheBands) {
  const Rows whole = DrawMask(kRectangleMask, {1.25f, 2.5f, 22.75f, 21, 0.8f, kMaskProductCorners}, Grey(24, 24));
  // The same box moved by four pixels both ways, so that it sticks out at the top left. Bands
  // measured from the clipped part instead of the whole box would differ from the window cut out
  // below.
  const Rows part = DrawMask(kRectangleMask, {-2.75f, -1.5f, 18.75f, 17, 0.8f, kMaskProductCorners}, Grey(14, 14));
  for (int y = 0; y < 14; ++y) EXPECT_EQ(part[y], Samples(&whole[y + 4][4], &whole[y + 4][18])) << y;
}

TEST(EllipseMask, CoverageRisesWithTheDepthInsideTheOutline) {
  for (const Shape& box : {Shape{0, 0, 9, 9}, Shape{2.5f, 3, 29, 20.25f, 0.5f}, Shape{-20, -30, 25, 14, 0.3f},
                           Shape{1, 1, 31, 23, 1, kMaskClearOutside | kMaskSmoothEdge}}) {
    const Rows rows = DrawMask(kEllipseMask, box, Grey(32, 24));
    // The outline is one pixel wider than the box. For 0 to 9 the radius is 5, the centre falls on
    // pixel 4, and even without softness the band is 1 / 4 of the radius.
    const double radiusX = (box.x1 - box.x0 + 1) / 2, radiusY = (box.y1 - box.y0 + 1) / 2;
    const double band = std::max<double>(box.softness, 1 / (std::max(radiusX, radiusY) - 1));
    for (int y = 0; y < 24; ++y) {
      for (int x = 0; x < 32; ++x) {
        const double distance = std::hypot((x + 1 - box.x0) / radiusX - 1, (y + 1 - box.y0) / radiusY - 1);
        double coverage = std::clamp((1 - distance) / band, 0.0, 1.0);
        if (box.flags & kMaskSmoothEdge) coverage = (1 - std::cos(coverage * std::numbers::pi)) / 2;
        // Full coverage counts as 256 here but is stored as at most 255, which the tolerance has
        // to absorb.
        ASSERT_NEAR(rows[y][x], 256 * coverage, 1.3) << box.x0 << ": " << x << ", " << y;
      }
    }
  }
}

TEST(EllipseMask, TheConeFallsFromTheMiddleAndIgnoresTheFlags) {
  const Grey grey(8, 8);
  Rows expected = grey.Read();
  WGrMaskData request = RequestFor(grey, {1, 1, 7, 7, 1, kMaskClearOutside | kMaskBottomUp});
  generate::MaskEllipseCone(request);
  EXPECT_EQ(request.flags, 0u);
  // Row 0 lies outside the box and stays as it was, although clearing was requested.
  EXPECT_EQ(grey.Read()[0], expected[0]);
  // The peak is at row 4 and each row away from it costs a quarter.
  EXPECT_EQ(Column(grey.Read(), 4, 1, 7), (Samples{64, 128, 192, 255, 192, 128}));
  // This corner is inside the box but beyond the ellipse, so it is written as 0.
  EXPECT_EQ(grey.Read()[1][1], 0);
}

}  // namespace
}  // namespace Ixo2::test
