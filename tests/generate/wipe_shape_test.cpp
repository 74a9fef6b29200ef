/*
 * Checks the form of the wipes in several independent ways. Literal rows and corner samples fix
 * exact values, rounding included, and mirror tests compare whole patterns with each other.
 * Irises, clock hands and corner sweeps are compared with geometric formulas through Follows,
 * which needs 16-bit patterns because it divides by 65535. The arc tangent helper behind RowAngles
 * is tested by itself at the end.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>

#include "generate/row_angles.h"
#include "grey.h"

namespace Ixo2::test {
namespace {

// Compares the top-left `width` x `height` samples of a 16-bit pattern with fractions.
testing::AssertionResult Follows(const Rows& rows, size_t width, size_t height, double tolerance,
                                 const std::function<double(double x, double y)>& fraction) {
  for (size_t y = 0; y < height; ++y) {
    for (size_t x = 0; x < width; ++x) {
      const double actual = rows[y][x] / 65535.0, expected = fraction(x, y);
      // Written so that a NaN expectation fails, since a comparison with NaN is false.
      if (std::abs(actual - expected) <= tolerance) continue;
      return testing::AssertionFailure() << actual << " for " << expected << " at " << x << ", " << y;
    }
  }
  return testing::AssertionSuccess();
}

TEST(WipeShape, WorkedRows) {
  // Each entry is one row of a small pattern, with exact values. In the last one, the clock of
  // code 201, pixel 4 lies 8.1 degrees past the top and gets (1 - 8.1 / 360) * 255 = 249. Pixel 3
  // lies just as far before the top, where the hand ends, and gets 6.
  const struct {
    uint32_t code;
    Screen screen;
    size_t row;
    Samples samples;
  } cases[] = {
      {3, {12, 10}, 1, {229, 234, 213, 191, 170, 149, 128, 106, 85, 64, 43, 21}},
      {3, {12, 10}, 2, {204, 204, 212, 191, 170, 149, 128, 106, 85, 64, 43, 21}},
      {3, {12, 10}, 3, {178, 178, 178, 178, 170, 149, 127, 106, 85, 64, 42, 21}},
      {7, {13, 11}, 0, {255, 219, 182, 146, 109, 73, 36, 73, 109, 146, 182, 219, 255}},
      {7, {13, 11}, 5, {42, 42, 42, 42, 42, 42, 36, 42, 42, 42, 42, 42, 42}},
      {8, {12, 10}, 2, {85, 170, 255, 255, 170, 85, 85, 170, 255, 255, 170, 85}},
      {8, {13, 11}, 1, {64, 128, 191, 170, 191, 128, 64, 128, 191, 170, 191, 128, 64}},
      {21, {12, 10}, 9, {43, 85, 128, 170, 213, 255, 255, 212, 170, 127, 85, 42}},
      {21, {13, 10}, 0, {36, 73, 109, 146, 182, 219, 255, 219, 182, 146, 109, 73, 36}},
      {22, {8, 9}, 5, Samples(8, 204)},
      {23, {13, 11}, 0, {36, 73, 109, 146, 182, 219, 255, 219, 182, 146, 109, 73, 36}},
      {23, {13, 11}, 4, {36, 73, 109, 146, 162, 162, 162, 162, 162, 146, 109, 73, 36}},
      {24, {12, 9}, 0, {21, 43, 51, 51, 51, 51, 51, 51, 51, 51, 51, 51}},
      {24, {12, 9}, 4, {21, 43, 64, 85, 106, 128, 149, 170, 191, 212, 234, 255}},
      {41, {12, 10}, 9, {140, 130, 119, 108, 98, 87, 77, 66, 55, 45, 34, 23}},
      {43, {12, 10}, 4, {47, 68, 89, 111, 132, 153, 153, 132, 111, 89, 68, 47}},
      {45, {12, 10}, 5, {128, 149, 170, 191, 212, 234, 255, 234, 213, 191, 170, 149}},
      {45, {12, 10}, 9, {230, 251, 238, 217, 195, 174, 153, 132, 110, 89, 68, 47}},
      {47, {12, 10}, 0, {212, 170, 127, 85, 42, 0, 0, 42, 85, 127, 170, 212}},
      {47, {12, 10}, 4, {94, 136, 179, 221, 247, 204, 204, 247, 221, 179, 136, 94}},
      {61, {12, 10}, 9, {34, 55, 77, 98, 119, 140, 140, 119, 98, 77, 55, 34}},
      {63, {12, 10}, 0, {21, 43, 64, 85, 106, 128, 128, 106, 85, 64, 43, 21}},
      {64, {12, 10}, 4, {219, 208, 198, 187, 176, 166, 155, 144, 134, 123, 113, 102}},
      {65, {12, 10}, 4, {196, 238, 255, 229, 187, 144, 144, 187, 229, 255, 238, 196}},
      {68, {12, 10}, 4, {72, 94, 115, 136, 157, 178, 200, 221, 242, 255, 247, 225}},
      {71, {16, 12}, 3, {255, 243, 231, 219, 207, 195, 183, 171, 159, 147, 135, 124, 112, 100, 88, 76}},
      {72, {16, 12}, 0, {191, 207, 223, 239, 255, 239, 223, 207, 191, 207, 223, 239, 255, 239, 223, 207}},
      {73, {16, 12}, 3, {143, 159, 175, 191, 207, 223, 239, 255, 128, 112, 96, 80, 64, 48, 32, 16}},
      {74, {16, 12}, 0, {21, 53, 85, 117, 149, 117, 85, 53, 21, 53, 85, 117, 149, 117, 85, 53}},
      {74, {16, 12}, 6, {255, 223, 191, 159, 128, 159, 191, 223, 255, 223, 191, 159, 128, 159, 191, 223}},
      {101, {12, 10}, 0, {43, 67, 67, 67, 67, 67, 67, 67, 67, 67, 67, 43}},
      {101, {12, 10}, 4, {43, 85, 128, 170, 217, 217, 217, 217, 170, 128, 85, 43}},
      {103, {12, 10}, 0, {0, 30, 59, 89, 119, 148, 148, 119, 89, 59, 30, 0}},
      {103, {12, 10}, 6, {92, 122, 152, 181, 224, 224, 224, 224, 181, 152, 122, 92}},
      {103, {12, 10}, 9, Samples(12, 132)},
      {119, {12, 10}, 0, {0, 32, 61, 85, 100, 106, 106, 100, 85, 61, 32, 0}},
      {119, {12, 10}, 4, {48, 89, 131, 172, 214, 255, 255, 214, 172, 131, 89, 48}},
      {127, {12, 10}, 3, {125, 141, 157, 172, 188, 203, 231, 203, 188, 172, 157, 141}},
      {127, {12, 10}, 5, {162, 176, 189, 202, 215, 229, 242, 229, 215, 202, 189, 176}},
      {127, {12, 10}, 6, {133, 146, 159, 172, 185, 198, 211, 198, 185, 172, 159, 146}},
      {201, {8, 8, 1}, 0, {32, 25, 16, 6, 249, 239, 230, 223}},
  };
  for (const auto& c : cases) EXPECT_EQ(DrawWipe(c.code, c.screen)[c.row], c.samples) << c.code << ", row " << c.row;

  // The row climbs and falls in sixths, and 65535 / 6 is 10922.5. It comes out as 10923 on the
  // left and 10922 on the right, so the row is not its own exact mirror image, and changing the
  // order of the arithmetic can break this test.
  EXPECT_EQ(DrawWipe(21, {.width = 12, .height = 8, .bits = 16})[0],
            (Samples{10923, 21845, 32768, 43690, 54613, 65535, 65535, 54612, 43690, 32767, 21845, 10922}));
  EXPECT_EQ(DrawWipe(1, {.width = 546, .height = 8, .bits = 16})[0][0], 65535);  // Its sum ends above 1.

  const Rows eye = DrawWipe(122, {40, 30, 4.0f / 3, 0.001f});
  // These are the top left corner, the middle of the left edge, a pixel next to the centre and the
  // middle of the top edge. The eye is brightest in the centre and reaches the left edge at a
  // higher value than the top.
  EXPECT_EQ((Samples{eye[0][0], eye[14][0], eye[14][19], eye[0][19]}), (Samples{0, 125, 243, 71}));
}

// Long rows give a fraction that is summed step by step many more chances to drift than the small
// rows above, and the two opposite corners show where it ends up.
TEST(WipeShape, FirstAndLastSampleOfAFullFrame) {
  const int cases[][3] = {{1, 255, 0},    {2, 255, 0},  {8, 1, 1},     {26, 1, 0},   {44, 127, 127},
                          {46, 255, 255}, {48, 2, 2},   {62, 0, 128},  {66, 0, 255}, {67, 1, 255},
                          {71, 187, 1},   {72, 195, 1}, {73, 0, 135},  {74, 0, 119}, {111, 1, 3},
                          {112, 2, 1},    {127, 0, 1},  {128, 31, 40}, {129, 64, 65}};
  for (const auto& [code, first, last] : cases) {
    const Rows rows = DrawWipe(code, {720, 576});
    EXPECT_EQ(rows.front().front(), first) << code;
    EXPECT_EQ(rows.back().back(), last) << code;
  }
}

TEST(WipeShape, MirrorImagesAreExact) {
  using Pairs = std::vector<std::pair<uint32_t, uint32_t>>;
  // In each pair, flipping the first pattern gives exactly the second. Codes added with themselves
  // below are symmetric about that axis.
  Pairs mirrored = {{3, 4}, {6, 5}, {24, 26}, {45, 46}, {41, 42}, {104, 106}, {108, 110}, {232, 234}, {252, 254}};
  Pairs upsideDown = {{3, 6}, {23, 25}, {103, 105}, {107, 109}, {231, 233}, {251, 253}};
  for (const uint32_t code : {103, 107, 211, 228, 231, 251, 262}) mirrored.push_back({code, code});
  for (const uint32_t code : {104, 108, 212, 227, 232, 252, 261}) upsideDown.push_back({code, code});
  for (const uint32_t code : {7, 8, 43, 48, 101, 102, 113, 114, 120, 123, 213, 214, 235, 236, 263, 264}) {
    mirrored.push_back({code, code});
    upsideDown.push_back({code, code});
  }
  // The odd size has a middle row and a middle column, which must map onto themselves.
  for (const Screen screen : {Screen{14, 10}, Screen{13, 11}}) {
    for (const auto& [a, b] : mirrored) EXPECT_EQ(Mirrored(DrawWipe(a, screen)), DrawWipe(b, screen)) << b;
    for (const auto& [a, b] : upsideDown) EXPECT_EQ(UpsideDown(DrawWipe(a, screen)), DrawWipe(b, screen)) << b;
  }
  // These two are unchanged by half a turn, though not by a single flip.
  for (const uint32_t code : {225, 226}) {
    EXPECT_EQ(UpsideDown(Mirrored(DrawWipe(code, {14, 10}))), DrawWipe(code, {14, 10})) << code;
  }
  const Rows odd = DrawWipe(225, {13, 11});
  // Half a turn of 13 columns would take column 6 to itself, but its value is found in column 7 at
  // the bottom. The exact half turn is therefore asked of the even size only.
  EXPECT_EQ(odd[10][7], odd[0][6]);
}

// An iris is 1 - gauge / size, where the gauge is 1 on an outline of unit size; x runs rightwards and y upwards.
TEST(WipeShape, IrisesAreRegularOnTheDisplay) {
  using std::abs, std::max;
  // Gives the distance from the centre in the direction of one of five normals, 72 degrees apart.
  // It is static so that the lambdas below can use it without a capture, which would prevent their
  // conversion to function pointers.
  static constexpr auto pentagram = [](double x, double y, int line) {
    const double angle = line * 2 * std::numbers::pi / 5;
    return x * std::sin(angle) + y * std::cos(angle);
  };
  // Each function is 1 on the outline and grows in proportion to the distance from the centre. For
  // code 103 the base lies at y = -1 and the tip at y = 2, where 0.866 * 0 + 2 / 2 = 1.
  const std::pair<uint32_t, double (*)(double, double)> shapes[] = {
      {101, [](double x, double y) { return max(abs(x), abs(y)); }},
      {102, [](double x, double y) { return abs(x) + abs(y); }},
      {103, [](double x, double y) { return max(-y, 0.866 * abs(x) + y / 2); }},
      {104, [](double x, double y) { return max(-x, 0.866 * abs(y) + x / 2); }},
      {107, [](double x, double y) { return max(abs(x) / 0.375 + y, -2 * y - abs(x) / 0.75); }},
      {108, [](double x, double y) { return max(abs(y) / 0.375 + x, -2 * x - abs(y) / 0.75); }},
      {113, [](double x, double y) { return max(abs(y), 0.866 * abs(x) + abs(y) / 2); }},
      {114, [](double x, double y) { return max(abs(x), 0.866 * abs(y) + abs(x) / 2); }},
      {120, [](double x, double y) { return std::hypot(x / 2, y); }},
      {121, [](double x, double y) { return std::hypot(x * 2, y); }},
      {128,
       [](double x, double y) {  // A point of the star is beyond at most one of its five lines.
         double beyond[5];
         for (int line = 0; line < 5; ++line) beyond[line] = pentagram(x, y, line);
         std::ranges::sort(beyond);
         // The second largest value is at most 1 exactly when no more than one line is crossed.
         return beyond[3];
       }},
  };
  for (const Screen screen : {Screen{320, 180, 2, 0, 16}, Screen{200, 300, 0.5f, 0, 16}}) {
    // The width of a pixel measured in pixel heights: 180 * 2 / 320 = 1.125 for the first screen
    // and 0.75 for the second.
    const double pixelAspect = screen.height * screen.aspect / screen.width;
    for (const auto& shape : shapes) {
      const auto gauge = [&](double x, double y) {
        // Moves the origin to the middle of the picture and turns y upwards. The middle lies
        // between two pixels when the size is even.
        return shape.second((x - (screen.width - 1) / 2.0) * pixelAspect, (screen.height - 1) / 2.0 - y);
      };
      const Rows rows = DrawWipe(shape.first, screen);
      // The size is taken from the first sample by solving 1 - gauge / size for it. The comparison
      // therefore tests the shape, its proportions and its centre, but not how large the iris was
      // chosen.
      const double size = gauge(0, 0) / (1 - rows[0][0] / 65535.0);
      EXPECT_TRUE(Follows(rows, screen.width, screen.height, 0.02,
                          [&](double x, double y) { return max(1 - gauge(x, y) / size, 0.0); }))
          << "code " << shape.first << ", aspect " << screen.aspect;
    }
  }
}

TEST(WipeShape, TheUprightEyeIsTheOtherOneTransposed) {
  const Screen screen{30, 30, 1, 0.3f, 16};
  const Rows level = DrawWipe(122, screen);
  // Swapping the indices transposes the other pattern, which needs a square picture with square
  // pixels. The coordinates arrive as whole doubles, so converting them back to indices loses
  // nothing.
  EXPECT_TRUE(Follows(DrawWipe(123, screen), 30, 30, 1e-4, [&](size_t x, size_t y) { return level[x][y] / 65535.0; }));
}

TEST(WipeShape, TeethStayInRange) {
  const Rows fine = DrawWipe(71, {11, 400, 0.0275f, 0.001f});  // Finer than a row, and a twentieth of a percent deep.
  for (const Samples& row : fine) ASSERT_EQ(row, fine[0]);
  const Rows deep = DrawWipe(73, {16, 12, 4, 1});  // The left door starts below 0 and falls.
  EXPECT_EQ(Samples(deep[0].begin(), deep[0].begin() + 8), Samples(8, 0));
}

TEST(WipeShape, AClockHandFallsEvenlyFromWhereItStarts) {
  // On 24 x 16 pixels, the part that is not mirrored. The hand starts at an hour and sweeps some hours, clockwise when
  // they are positive.
  const struct {
    uint32_t code;
    size_t width, height;
    // A pivot may lie outside the compared part, and none falls on a compared pixel, where the
    // angle would be undefined.
    double pivotX, pivotY, start, sweep;
  } cases[] = {
      {201, 24, 16, 11.5, 7.5, 0, 12},  {202, 24, 16, 11.5, 7.5, 3, 12}, {203, 24, 16, 11.5, 7.5, 6, 12},
      {204, 24, 16, 11.5, 7.5, 9, 12},  {205, 24, 16, 11.5, 7.5, 0, 6},  {206, 24, 16, 11.5, 7.5, 3, 6},
      {207, 24, 16, 11.5, 7.5, 0, 3},   {211, 12, 16, 12, 8, 0, -6},     {212, 24, 8, 12, 7.5, 3, -6},
      {213, 12, 8, 12, 8, 0, -3},       {214, 12, 8, 12, 8, 9, 3},       {221, 24, 16, 12, -0.5, 3, 6},
      {222, 24, 16, 23.5, 8, 6, 6},     {223, 24, 16, 12, 15.5, 9, 6},   {224, 24, 16, -0.5, 8, 0, 6},
      {225, 12, 16, 12, 16, 9, 3},      {226, 24, 8, -0.5, 8, 0, 3},     {227, 24, 8, 12, -0.5, 3, 6},
      {228, 12, 16, -0.5, 8, 0, 6},     {233, 12, 16, 12, 16, 0, -3},    {234, 24, 8, -0.5, 7.5, 3, -3},
      {235, 12, 8, 12, -1, 6, 3},       {236, 12, 8, -1, 8, 3, -3},      {241, 24, 16, -0.5, -0.5, 3, 3},
      {242, 24, 16, -0.5, 15.5, 3, -3}, {243, 24, 16, 23.5, 15.5, 9, 3}, {244, 24, 16, 23.5, -0.5, 9, -3},
      {251, 12, 16, -0.5, -0.5, 3, 3},  {252, 24, 8, -1, -0.5, 6, -3},   {261, 24, 8, 11.5, 3.5, 6, -12},
      {262, 12, 16, 5.5, 7.5, 3, -12},  {263, 12, 8, 12, 4, 0, -6},      {264, 12, 8, 6, 8, 9, 6},
  };
  for (const auto& c : cases) {
    const auto fraction = [&](double x, double y) {
      // With x as the first argument the angle is 0 at the top and grows clockwise, and half a
      // turn is six hours. The factor 1.2 is the pixel aspect, 16 * 1.8 / 24.
      const double hour = std::atan2((x - c.pivotX) * 1.2, c.pivotY - y) * 6 / std::numbers::pi;
      const double swept = (hour - c.start) / c.sweep;
      // Removing the whole part wraps the angle into one sweep, which also covers patterns with
      // several hands. For code 205, with a sweep of 6, nine o'clock is -3 hours, so -0.5 wraps to
      // 0.5, the same value as at three o'clock.
      return 1 - (swept - std::floor(swept));
    };
    EXPECT_TRUE(Follows(DrawWipe(c.code, {24, 16, 1.8f, 0, 16}), c.width, c.height, 2e-5, fraction)) << c.code;
  }
}

TEST(WipeShape, CornerSweepsStayDarkAlongTheirDiagonalInAWidePicture) {
  const Screen screen{320, 60, 1, 0, 16};
  const auto between = [](double along, double across) {
    // The result is 0 where both distances are equal and 1 where either is 0, so a sweep is dark
    // on the diagonal and bright along both edges at its pivot.
    return std::abs(std::atan2(along, across) * 4 / std::numbers::pi - 1);
  };
  for (const uint32_t code : {245, 246}) {
    const Rows rows = DrawWipe(code, screen);
    EXPECT_TRUE(Follows(rows, 320, 60, 0.1, [&](double column, double row) {
      // Scaling both axes to 0..1 makes the diagonal a line of 45 degrees however wide the picture
      // is.
      const double x = (column + 0.5) / 320, y = (row + 0.5) / 60;
      // Returning the actual sample makes the comparison succeed, which leaves these rows out.
      if (row < 8 || row >= 52) return rows[row][column] / 65535.0;  // Near a pivot, one pixel spans a wide angle.
      // The diagonal cuts the picture into two triangles, each swept from its own corner: top left
      // and bottom right for 245, top right and bottom left for 246.
      if (code == 245) return x > y ? between(x, y) : between(1 - x, 1 - y);
      return 1 - x < y ? between(1 - x, y) : between(x, 1 - y);
    })) << code;
  }
}

TEST(RowAngles, GiveTheRoundedArcTangent) {
  for (const double y : {-540.0, -17.5, -0.5, 0.0, 1.0, 333.5}) {
    for (const float step : {1.0f, 1.0666667f, 0.013f, 71.0f}) {
      // One object serves a single row of fixed y and is asked for x values that rise from left to
      // right.
      generate::RowAngles angles(y);
      // The offset of the first pixel centre from the middle of a row of 1920: 1919 / 2.
      float x = -959.5f * step;
      for (int column = 0; column < 1920; ++column, x += step) {
        // The comparison is exact: the result must be the double precision arc tangent rounded to
        // float, not merely a close value.
        ASSERT_EQ(angles.At(x), static_cast<float>(std::atan2(double{x}, y))) << x << ", " << y;
      }
    }
  }
}

}  // namespace
}  // namespace Ixo2::test
