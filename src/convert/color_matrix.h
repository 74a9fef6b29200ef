#pragma once

#include <array>
#include <cstdint>

#include "ixo2/pixel_format_code.h"
#include "ixo2/status.h"

namespace Ixo2::convert {

/// Rows are output channels and columns input channels, in the order B, G, R, A or Cb, Y, Cr, A.
using ColorMatrix = std::array<std::array<double, 4>, 4>;
/// Row kPre is added to the inputs, row kPost to the outputs.
using ColorOffsets = std::array<std::array<double, 4>, 2>;
inline constexpr int kPre = 0;
inline constexpr int kPost = 1;

inline constexpr ColorMatrix kIdentityMatrix{{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}};

/// out = matrix * (in + offsets[kPre]) + offsets[kPost], on 8-bit code values.
struct ColorTransform {
  ColorMatrix matrix = kIdentityMatrix;
  ColorOffsets offsets{};
};

/// A pair of signal classes.
enum class ConversionMode : int32_t {
  Identity = 0,
  Bt601ToStudioRgb = 1,
  StudioRgbToBt601 = 2,
  FullRgbToBt601 = 3,
  Bt601ToFullRgb = 4,
  Bt709ToStudioRgb = 5,
  StudioRgbToBt709 = 6,
  FullRgbToBt709 = 7,
  Bt709ToFullRgb = 8,
  StudioRgbToFullRgb = 9,
  FullRgbToStudioRgb = 10,
  Bt601ToBt709 = 11,
  Bt709ToBt601 = 12,
};

struct LevelRange {
  uint32_t black;
  uint32_t white;
};
using LevelTable = std::array<LevelRange, 3>;

/// Composes the matrix and the offsets of a mode. Its offsets are fractions of full scale; the post-offsets carry half
/// a step of a sample with `bitsPerSample` bits, unless `noRoundingOffset`.
class ColorMatrixSet {
 public:
  static constexpr Status kUnknownMode = 1;

  ColorMatrixSet(uint32_t codeRange, bool noRoundingOffset, uint32_t bitsPerSample)
      : codeRange_(codeRange), noRoundingOffset_(noRoundingOffset), bitsPerSample_(bitsPerSample) {}

  uint32_t codeRange() const { return codeRange_; }

  /// With the levels of the mode's two classes. An unknown mode leaves the outputs as they are.
  static Status BuildMatrixForMode(ConversionMode mode, ColorMatrix& matrix, ColorOffsets& offsets,
                                   bool noRoundingOffset, uint32_t bitsPerSample);
  Status BuildMatrixForModeFromFields(ConversionMode mode, ColorMatrix& matrix, ColorOffsets& offsets) const;
  /// With any levels. An unknown mode gives the identity and no offsets.
  static Status BuildConversionMatrix(ConversionMode mode, const LevelTable& from, const LevelTable& to,
                                      ColorMatrix& matrix, ColorOffsets& offsets, bool noRoundingOffset,
                                      uint32_t bitsPerSample);

 private:
  uint32_t codeRange_;
  bool noRoundingOffset_;
  uint32_t bitsPerSample_;
};

/// The transform of a mode. Each post-offset carries 0.5, so that truncating the result rounds it. The matrix is
/// rounded to multiples of 1/4096 unless `exact`.
ColorTransform GetConversionMatrixForMode(ConversionMode mode, bool exact = false);

/// The mode of a format pair in every path; Identity for a pair that needs no matrix, or that no kernel converts.
ConversionMode DefaultModeOf(PixelFormatCode from, PixelFormatCode to);
/// The rounded transform of that mode.
ColorTransform GetDefaultConversionMatrix(PixelFormatCode from, PixelFormatCode to);
void GetDefaultConversionMatrixVec(ColorMatrix& matrix, ColorOffsets& offsets, PixelFormatCode from,
                                   PixelFormatCode to);

}  // namespace Ixo2::convert
