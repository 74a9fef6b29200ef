/*
 * Builds the matrix and offsets that take one class of colour signal to another. A mode selects a
 * recipe: two signal classes and the coefficients between them. The level spans of the classes
 * become a diagonal scale, which is multiplied into the coefficients, while their zero points
 * become the offsets. GetConversionMatrixForMode then brings the offsets, built as fractions of
 * full scale, to 8-bit codes and usually rounds the matrix.
 */
#include "convert/color_matrix.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "runtime/arithmetic.h"

namespace Ixo2::convert {
namespace {

// The levels only set the scale and the zero points only set the offsets, so the two must agree:
// black at 16 goes with 0.0625, which is 16/256.
struct SignalClass {
  LevelTable levels;
  std::array<double, 3> zeroPoint;  // As fractions of full scale.
};

constexpr LevelTable kFullRgbLevels{{{0, 255}, {0, 255}, {0, 255}}};
constexpr LevelTable kStudioRgbLevels{{{16, 235}, {16, 235}, {16, 235}}};
constexpr LevelTable kYCbCrLevels{{{16, 240}, {16, 235}, {16, 240}}};

constexpr SignalClass kFullRgb{kFullRgbLevels, {0, 0, 0}};
constexpr SignalClass kStudioRgb{kStudioRgbLevels, {0.0625, 0.0625, 0.0625}};
// In the order Cb, Y, Cr: chroma is centred on 128/256 and luma starts at 16/256.
constexpr SignalClass kYCbCr{kYCbCrLevels, {0.5, 0.0625, 0.5}};

// Rounded matrices hold multiples of one over this.
constexpr double kRoundedUnit = 4096;

using Coefficients = double[3][3];

constexpr Coefficients kUnit = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
// The chroma rows add up to 0 and the luma row to 1, so a grey input yields no chroma and keeps
// its brightness.
constexpr Coefficients kToBt601 = {{0.5, -0.3312641083521445, -0.16873589164785552},
                                   {0.114, 0.587, 0.299},
                                   {-0.08131241084165478, -0.4186875891583452, 0.5}};
// The standard has -0.344136286...; both round to the same matrices.
constexpr Coefficients kFromBt601 = {{1.772, 1, 0}, {-0.3441136286201022, 1, -0.71413628620102}, {0, 1, 1.402}};
constexpr Coefficients kToBt709 = {{0.5, -0.3854278939426601, -0.11457210605733995},
                                   {0.0722, 0.7152, 0.2126},
                                   {-0.04584709169418339, -0.4541529083058166, 0.5}};
constexpr Coefficients kFromBt709 = {{1.8556, 1, 0}, {-0.1873242729, 1, -0.4681242729}, {0, 1, 1.5748}};
// The middle column is 0, 1, 0: luma passes unscaled and does not leak into chroma, while chroma
// does correct luma.
constexpr Coefficients kBt601ToBt709 = {{1.01864, 0, 0.114618}, {-0.11555, 1, -0.207938}, {0.075049, 0, 1.025327}};
constexpr Coefficients kBt709ToBt601 = {{0.989854, 0, -0.110653}, {0.099312, 1, 0.1917}, {-0.072453, 0, 0.983398}};

// The members are references because BuildConversionMatrix recognises a YCbCr source by the
// address of its class. Copies would break that comparison.
struct ModeRecipe {
  const SignalClass& from;
  const SignalClass& to;
  const Coefficients& coefficients;
};

// In the order of ConversionMode.
constexpr ModeRecipe kRecipes[] = {
    {kFullRgb, kFullRgb, kUnit},       // Identity
    {kYCbCr, kStudioRgb, kFromBt601},  // Bt601ToStudioRgb
    {kStudioRgb, kYCbCr, kToBt601},    // StudioRgbToBt601
    {kFullRgb, kYCbCr, kToBt601},      // FullRgbToBt601
    {kYCbCr, kFullRgb, kFromBt601},    // Bt601ToFullRgb
    {kYCbCr, kStudioRgb, kFromBt709},  // Bt709ToStudioRgb
    {kStudioRgb, kYCbCr, kToBt709},    // StudioRgbToBt709
    {kFullRgb, kYCbCr, kToBt709},      // FullRgbToBt709
    {kYCbCr, kFullRgb, kFromBt709},    // Bt709ToFullRgb
    {kStudioRgb, kFullRgb, kUnit},     // StudioRgbToFullRgb
    {kFullRgb, kStudioRgb, kUnit},     // FullRgbToStudioRgb
    {kYCbCr, kYCbCr, kBt601ToBt709},   // Bt601ToBt709
    {kYCbCr, kYCbCr, kBt709ToBt601},   // Bt709ToBt601
};

// The cast turns a negative mode into a large number, so one comparison rejects both ends: -1
// becomes 4294967295.
const ModeRecipe* RecipeOf(ConversionMode mode) {
  const auto index = static_cast<uint32_t>(mode);
  return index < std::size(kRecipes) ? &kRecipes[index] : nullptr;
}

// Only the upper left 3 by 3 part is replaced, so alpha still passes through by itself.
ColorMatrix GetStandardCoefficients(const ModeRecipe& recipe) {
  ColorMatrix matrix = kIdentityMatrix;
  for (int row = 0; row < 3; ++row) std::copy_n(recipe.coefficients[row], 3, matrix[row].begin());
  return matrix;
}

// Each factor is the target span over the source span: from full RGB to YCbCr, luma gets 219/255
// and chroma 224/255. White must lie above black, since the differences are unsigned and the
// source span is a divisor.
ColorMatrix ComputeLevelScaleMatrix(const LevelTable& from, const LevelTable& to) {
  ColorMatrix scale = kIdentityMatrix;
  for (int i = 0; i < 3; ++i) {
    scale[i][i] = static_cast<double>(to[i].white - to[i].black) / (from[i].white - from[i].black);
  }
  return scale;
}

// The product applies b first and then a. It has to start at zero because the loop accumulates
// into it.
ColorMatrix MultiplyMatrices(const ColorMatrix& a, const ColorMatrix& b) {
  ColorMatrix product{};
  for (int i = 0; i < 4; ++i) {
    for (int j = 0; j < 4; ++j) {
      for (int k = 0; k < 4; ++k) product[i][j] += a[i][k] * b[k][j];
    }
  }
  return product;
}

}  // namespace

Status ColorMatrixSet::BuildMatrixForMode(ConversionMode mode, ColorMatrix& matrix, ColorOffsets& offsets,
                                          bool noRoundingOffset, uint32_t bitsPerSample) {
  const ModeRecipe* recipe = RecipeOf(mode);
  if (!recipe) return kUnknownMode;
  return BuildConversionMatrix(mode, recipe->from.levels, recipe->to.levels, matrix, offsets, noRoundingOffset,
                               bitsPerSample);
}

Status ColorMatrixSet::BuildMatrixForModeFromFields(ConversionMode mode, ColorMatrix& matrix,
                                                    ColorOffsets& offsets) const {
  return BuildMatrixForMode(mode, matrix, offsets, noRoundingOffset_, bitsPerSample_);
}

// Custom levels change only the scale; the zero points still come from the classes of the mode.
Status ColorMatrixSet::BuildConversionMatrix(ConversionMode mode, const LevelTable& from, const LevelTable& to,
                                             ColorMatrix& matrix, ColorOffsets& offsets, bool noRoundingOffset,
                                             uint32_t bitsPerSample) {
  matrix = kIdentityMatrix;
  offsets = {};
  const ModeRecipe* recipe = RecipeOf(mode);
  if (!recipe) return kUnknownMode;

  // Luma and chroma have different spans, so the scale goes on the YCbCr side of the coefficients.
  const ColorMatrix coefficients = GetStandardCoefficients(*recipe);
  const ColorMatrix scale = ComputeLevelScaleMatrix(from, to);
  // The right-hand factor acts first, so a YCbCr source is scaled before the coefficients and any
  // other source after them. From BT.601 to full RGB, blue takes 1.772 * 255/224, about 2.017,
  // from Cb.
  matrix = &recipe->from == &kYCbCr ? MultiplyMatrices(coefficients, scale) : MultiplyMatrices(scale, coefficients);

  // Half a step at 8 bits is 0.5/256. This fill also covers alpha and must come before the loop,
  // which adds the zero points on top.
  offsets[kPost].fill(noRoundingOffset ? 0 : std::ldexp(0.5, -static_cast<int>(bitsPerSample)));
  for (int k = 0; k < 3; ++k) {
    offsets[kPre][k] -= recipe->from.zeroPoint[k];
    offsets[kPost][k] += recipe->to.zeroPoint[k];
  }
  return kOk;
}

ColorTransform GetConversionMatrixForMode(ConversionMode mode, bool exact) {
  const ColorMatrixSet eightBits(256, false, 8);
  ColorTransform transform;
  // The status can be ignored: an unknown mode leaves the transform at its initial identity and
  // zero offsets, which the steps below do not change.
  eightBits.BuildMatrixForModeFromFields(mode, transform.matrix, transform.offsets);
  for (auto& row : transform.offsets) {
    // A studio black of 0.0625 plus half a step becomes 16.5.
    for (double& offset : row) offset *= eightBits.codeRange();
  }
  if (exact) return transform;
  for (auto& row : transform.matrix) {
    // For example, green's share of luma from full RGB, 0.587 * 219/255, becomes 2065/4096. The
    // offsets are not rounded.
    for (double& entry : row) entry = RoundTo(entry * kRoundedUnit) / kRoundedUnit;
  }
  return transform;
}

}  // namespace Ixo2::convert
