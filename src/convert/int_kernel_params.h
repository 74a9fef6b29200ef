#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "convert/color_matrix.h"

namespace Ixo2::convert {

/// A colour transform in the fixed-point forms of the integer kernels. The 128-bit fields can be loaded aligned.
struct alignas(16) IntKernelParams {
  static constexpr int kFractionBits = 13;

  /// Row r gives output channel r. For the planar 4:2:0 and 4:1:1 decoders it is transposed.
  int16_t rows[4][4] = {};
  int16_t preOffsets[4] = {};   ///< Times 128; for those decoders times 16.
  int16_t postOffsets[4] = {};  ///< Times 16; times 1 for the pairs whose kernels add them to finished samples.
  /// The same twice over, for 128-bit registers.
  int16_t wideRows[4][8] = {};
  int16_t widePreOffsets[8] = {};
  int16_t widePostOffsets[8] = {};
  ColorTransform transform;  ///< What the above were made from; never transposed.
};
static_assert(sizeof(IntKernelParams) == 336 && offsetof(IntKernelParams, wideRows) % 16 == 0);

/// Nothing when an entry of the matrix, or a scaled offset, does not fit 16 bits.
std::optional<IntKernelParams> BuildIntKernelParams(const ColorTransform& transform, PixelFormatCode from,
                                                    PixelFormatCode to);
/// For the pair's default transform, which always fits.
IntKernelParams DefaultIntKernelParams(PixelFormatCode from, PixelFormatCode to);

}  // namespace Ixo2::convert
