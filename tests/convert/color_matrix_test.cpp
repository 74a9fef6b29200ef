/*
 * Pins the colour transforms and the integer kernel parameters derived from them. The first two
 * tests fix matrices and offsets in floating point, with and without rounding to 4096ths; the last
 * two follow such numbers into 16-bit form, where scale and layout depend on the pair of formats.
 */
#include "convert/color_matrix.h"

#include <gmock/gmock.h>

#include <limits>

#include "convert/int_kernel_params.h"

namespace Ixo2::convert {
namespace {

using enum PixelFormatCode;
using enum ConversionMode;
using testing::ElementsAre;

TEST(ColorMatrix, GivesTheWorkedMatrices) {
  const struct {
    ConversionMode mode;
    int rows[3][3];  // In 4096ths.
    // The first row is added before the matrix, the second after it; the 0.5 makes a truncated
    // result a rounded one.
    ColorOffsets offsets;
  } cases[] = {
      {Identity, {{4096, 0, 0}, {0, 4096, 0}, {0, 0, 4096}}, {{{0, 0, 0, 0}, {0.5, 0.5, 0.5, 0.5}}}},
      {FullRgbToBt601,
       {{1799, -1192, -607}, {401, 2065, 1052}, {-293, -1506, 1799}},
       {{{0, 0, 0, 0}, {128.5, 16.5, 128.5, 0.5}}}},
      {Bt601ToFullRgb,
       {{8263, 4769, 0}, {-1605, 4769, -3330}, {0, 4769, 6537}},
       {{{-128, -16, -128, 0}, {0.5, 0.5, 0.5, 0.5}}}},
      {StudioRgbToFullRgb, {{4769, 0, 0}, {0, 4769, 0}, {0, 0, 4769}}, {{{-16, -16, -16, 0}, {0.5, 0.5, 0.5, 0.5}}}},
      {FullRgbToStudioRgb, {{3518, 0, 0}, {0, 3518, 0}, {0, 0, 3518}}, {{{0, 0, 0, 0}, {16.5, 16.5, 16.5, 0.5}}}},
      {Bt601ToBt709,
       {{4172, 0, 469}, {-473, 4096, -852}, {307, 0, 4200}},
       {{{-128, -16, -128, 0}, {128.5, 16.5, 128.5, 0.5}}}},
      {Bt709ToBt601,
       {{4054, 0, -453}, {407, 4096, 785}, {-297, 0, 4028}},
       {{{-128, -16, -128, 0}, {128.5, 16.5, 128.5, 0.5}}}},
  };
  for (const auto& [mode, rows, offsets] : cases) {
    ColorMatrix expected = kIdentityMatrix;
    // Dividing by 4096 is exact in a double, so the comparison can demand equality.
    for (int i = 0; i < 9; ++i) expected[i / 3][i % 3] = rows[i / 3][i % 3] / 4096.0;
    EXPECT_EQ(GetConversionMatrixForMode(mode).matrix, expected);
    EXPECT_EQ(GetConversionMatrixForMode(mode).offsets, offsets);
  }
  // Unrounded: -0.11555 * 4096 is -473.29, which the table above holds as -473.
  EXPECT_THAT(GetConversionMatrixForMode(Bt601ToBt709, true).matrix[1], ElementsAre(-0.11555, 1, -0.207938, 0));
}

TEST(ColorMatrix, BuildsWithoutRoundingAndRefusesAnUnknownMode) {
  const ColorMatrixSet set(256, true, 8);
  ColorTransform built;
  EXPECT_EQ(set.BuildMatrixForModeFromFields(FullRgbToBt709, built.matrix, built.offsets), kOk);
  EXPECT_EQ(set.BuildMatrixForModeFromFields(ConversionMode{13}, built.matrix, built.offsets),
            ColorMatrixSet::kUnknownMode);
  // These are 128 / 256 and 16 / 256, without the rounding 0.5. The refused call came in between
  // and must leave them standing.
  EXPECT_THAT(built.offsets[kPost], ElementsAre(0.5, 0.0625, 0.5, 0));
}

TEST(IntKernelParams, TakesTheFormOfItsPair) {
  const IntKernelParams packed = DefaultIntKernelParams(Uyvy, Bgra);
  // In 8192ths: 4769 / 4096 becomes 9538. The pre-offsets are scaled by 128, the post-offsets by
  // 16, so 0.5 becomes 8.
  EXPECT_THAT(packed.wideRows[1], ElementsAre(-3210, 9538, -6660, 0, -3210, 9538, -6660, 0));
  EXPECT_THAT(packed.preOffsets, ElementsAre(-16384, -2048, -16384, 0));
  EXPECT_THAT(packed.widePostOffsets, testing::Each(8));

  const IntKernelParams planar = DefaultIntKernelParams(Yuv420P, Bgra);
  // Here a row holds a column of the matrix: 8263 and -1605, doubled.
  EXPECT_THAT(planar.rows[0], ElementsAre(16526, -3210, 0, 0));
  EXPECT_THAT(planar.preOffsets, ElementsAre(-2048, -256, -2048, 0));
  EXPECT_EQ(planar.transform.matrix, packed.transform.matrix);

  EXPECT_THAT(DefaultIntKernelParams(Bgra, Uyvy).postOffsets, ElementsAre(128, 16, 128, 0));
  // 128.5 * 16 = 2056, whereas the pair above takes whole codes.
  EXPECT_THAT(DefaultIntKernelParams(StudioBgra, Yuv4444_709).postOffsets, ElementsAre(2056, 264, 2056, 8));
}

TEST(IntKernelParams, RoundsAwayFromZeroAndRefusesWhatDoesNotFit) {
  ColorTransform transform;
  transform.matrix[0] = {0.5 / 8192, -0.5 / 8192, -4, 3.9999};
  EXPECT_THAT(BuildIntKernelParams(transform, Bgra, Yuv4444).value().rows[0], ElementsAre(1, -1, -32768, 32767));
  // 4.0 * 8192 is 32768, one more than 16 bits hold.
  for (const double value : {4.0, -4.001, 1e300, std::numeric_limits<double>::quiet_NaN()}) {
    ColorTransform inMatrix, inOffsets;
    inMatrix.matrix[2][1] = value;
    inOffsets.offsets[kPre][1] = value * 64;
    EXPECT_FALSE(BuildIntKernelParams(inMatrix, Bgra, Yuv4444)) << value;
    EXPECT_FALSE(BuildIntKernelParams(inOffsets, Bgra, Yuv4444)) << value;
  }
}

}  // namespace
}  // namespace Ixo2::convert
