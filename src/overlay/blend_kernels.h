#pragma once

#include <cstdint>

#include "overlay/pair_span.h"

// The kernels that lay one line of the foreground over the background. A name gives the background's bit count, which
// is the result's too, and then the foreground's. All take any width and any address, work in place, and saturate.
namespace Ixo2::Mixup2 {

/// The start of a run of pixels; in 4:2:2, of a pair. Only 4:2:2 with an alpha plane has `alpha`.
template <class Byte>
struct BasicLine {
  Byte* color = nullptr;
  Byte* alpha = nullptr;
};
using Line = BasicLine<uint8_t>;
using ConstLine = BasicLine<const uint8_t>;

struct BlendLines {
  ConstLine foreground;
  ConstLine background;
  Line result;
  uint32_t pixels;
};

using BlendKernel = void (*)(const BlendLines& lines);

// An opaque foreground.
void RGB0_24_24(const BlendLines& lines);
void RGB0_32_24_C(const BlendLines& lines);
void RGB0_32_24_MMX(const BlendLines& lines);
void RGB0_32_24_SSE2(const BlendLines& lines);
void YUV0_16_16(const BlendLines& lines);
void YUV0_24_16(const BlendLines& lines);

// Premultiplied. The forms of a family give the same bytes.
void RGB0_24_32_PREMUL_C(const BlendLines& lines);
void RGB0_24_32_PREMUL_SSE2(const BlendLines& lines);
void RGB0_32_32_PREMUL_C(const BlendLines& lines);
void RGB0_32_32_PREMUL_MMX(const BlendLines& lines);
void RGB0_32_32_PREMUL_SSE2(const BlendLines& lines);
void YUV0_16_24_PREMUL_C(const BlendLines& lines);
void YUV0_16_24_PREMUL_SSE(const BlendLines& lines);
void YUV0_16_24_PREMUL_SSE2(const BlendLines& lines);
void YUV0_24_24_PREMUL_C(const BlendLines& lines);
void YUV0_24_24_PREMUL_SSE(const BlendLines& lines);
void YUV0_24_24_PREMUL_SSE2(const BlendLines& lines);

// Straight, over an opaque background. Here too the forms give the same bytes.
void RGB0_24_32_C(const BlendLines& lines);
void RGB0_24_32_SSE2(const BlendLines& lines);
void YUV0_16_24_C(const BlendLines& lines);
void YUV0_16_24_SSE(const BlendLines& lines);
void YUV0_16_24_SSE2(const BlendLines& lines);

// Straight, over a background with alpha. Each form rounds the foreground's share of the result in its own way.
void RGB0_32_32_C(const BlendLines& lines);
void RGB0_32_32_MMX(const BlendLines& lines);
void RGB0_32_32_SSE2(const BlendLines& lines);
void YUV0_24_24_C(const BlendLines& lines);
void YUV0_24_24_SSE(const BlendLines& lines);
void YUV0_24_24_SSE2(const BlendLines& lines);

// Two variants for filtered lines.
/// As RGB0_32_32_PREMUL_SSE2, but the alpha that hides the background is that of the pixels at `foreground.alpha`.
void BlendWithCover_SSE2(const BlendLines& lines);
/// The share of YUV0_24_24_C in the formula of YUV0_24_24_SSE2.
void BlendAboutBlack_C(const BlendLines& lines);

/// Runs a 4:2:2 kernel on the span's pixels of the lines.
void BlendSpan422(BlendKernel kernel, const BlendLines& lines, const PairSpan& span);

}  // namespace Ixo2::Mixup2
