/*
 * Turns a floating-point colour transform into the 16-bit tables of the integer kernels. The
 * format pair decides the scale of the offsets and whether the matrix is transposed: a row of
 * kSpecialForms if one has the pair, else the defaults of FixedPointForm. All values pass through
 * one range check, and a single misfit voids the whole result.
 */
#include "convert/int_kernel_params.h"

#include <cmath>
#include <utility>

#include "convert/pixel_format.h"
#include "runtime/arithmetic.h"

namespace Ixo2::convert {
namespace {

using enum PixelFormatCode;

struct FixedPointForm {
  int preScale = 128;
  int postScale = 16;
  bool transposed = false;
};

constexpr FixedPointForm kPlanarDecoder{.preScale = 16, .transposed = true};
constexpr FixedPointForm kWholePostOffsets{.postScale = 1};

struct SpecialForm {
  FormatPairs pairs;
  FixedPointForm form;
};

// The scales must agree with what the pair's kernel expects. The first row that has the pair wins,
// and an unlisted pair gets 128 and 16.
constexpr SpecialForm kSpecialForms[] = {
    {{{Yuv420P, Yuv420PI, Yuv411P}, {Bgra, StudioBgra}}, kPlanarDecoder},
    {{{Bgra, StudioBgra}, {Uyvy, Yuy2, Yuv422PB, ShapedYuv4224, Yuv4224, Uyvy709, Yuv4224_709, ShapedYuv4224_709}},
     kWholePostOffsets},
    {{{Bgra}, {Yuv422P, YCbCrA, Yuv4444_709, YCbCrA709}}, kWholePostOffsets},
    {{{Rgb24}, {Uyvy, Yuv422P, Yuy2, Uyvy709}}, kWholePostOffsets},
    {{{ShapedBgra}, {Uyvy, ShapedYuv4224, Yuv4224, Uyvy709, Yuv4224_709}}, kWholePostOffsets},
    {{{Yuv4444, Uyvy, YCbCrA}, {Yuv4224_709}}, kWholePostOffsets},
    {{{Uyvy}, {Uyvy709}}, kWholePostOffsets},
    {{{Uyvy709}, {Yuv4444, Uyvy, YCbCrA}}, kWholePostOffsets},
    {{{YCbCrA709}, {Yuv4224}}, kWholePostOffsets},
};

}  // namespace

std::optional<IntKernelParams> BuildIntKernelParams(const ColorTransform& transform, PixelFormatCode from,
                                                    PixelFormatCode to) {
  const SpecialForm* special = FindPair(kSpecialForms, from, to);
  const FixedPointForm form = special ? special->form : FixedPointForm{};

  // Shared by all conversions below; once false it stays false. The range is tested after
  // truncation, so 32767.9 still fits and 32768 does not.
  bool fits = true;
  const auto truncate = [&](double value) {
    fits = fits && !std::isnan(value) && std::in_range<int16_t>(TruncateTo(value));
    return TruncateTo<int16_t>(value);
  };
  // Rounds halves away from zero. An entry of 0.3 times 8192 is 2457.6, which becomes 2458.1 and
  // then 2458; -0.3 gives -2458. An entry of 4 would need 32768 and fails.
  const auto round = [&](double value) { return truncate(value < 0 ? value - 0.5 : value + 0.5); };

  IntKernelParams params;
  params.transform = transform;
  for (int c = 0; c < 4; ++c) {
    for (int r = 0; r < 4; ++r) {
      const double entry = form.transposed ? transform.matrix[c][r] : transform.matrix[r][c];
      params.rows[r][c] = round(entry * (1 << IntKernelParams::kFractionBits));
      params.wideRows[r][c] = params.wideRows[r][c + 4] = params.rows[r][c];
    }
    // Offsets are truncated, not rounded. A post offset of 16.5 becomes 264 at scale 16, but 16 at
    // scale 1, where the half is lost.
    params.preOffsets[c] = truncate(transform.offsets[kPre][c] * form.preScale);
    params.postOffsets[c] = truncate(transform.offsets[kPost][c] * form.postScale);
    params.widePreOffsets[c] = params.widePreOffsets[c + 4] = params.preOffsets[c];
    params.widePostOffsets[c] = params.widePostOffsets[c + 4] = params.postOffsets[c];
  }
  if (!fits) return std::nullopt;
  return params;
}

IntKernelParams DefaultIntKernelParams(PixelFormatCode from, PixelFormatCode to) {
  return *BuildIntKernelParams(GetDefaultConversionMatrix(from, to), from, to);
}

}  // namespace Ixo2::convert
