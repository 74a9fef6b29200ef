/*
 * Maps a blend case to the code that does it: by alpha on either side, by premultiplied or
 * straight colours, then by the processor's features and the width. At whole positions ChooseRGB0
 * and ChooseYUV0 give a blend kernel alone. At sub-pixel ones ChooseRGB1 and ChooseYUV1 give one
 * of the constants below, which joins a line filter, a blend kernel and a rule for the taps. Some
 * forms differ in their bytes, so a changed width limit can change the picture.
 */
#include "overlay/kernel_choice.h"

namespace Ixo2::Mixup2 {
namespace {

using enum Direction;
using enum Taps;

constexpr SubpixelKernel RGB1_HORIZVERT_24_24{Both, FilterBytes_C, RGB0_24_24};
constexpr SubpixelKernel RGB1_HORIZ_24_24{Horizontal, FilterBytes_C, RGB0_24_24};
constexpr SubpixelKernel RGB1_VERT_24_24{Vertical, FilterBytes_C, RGB0_24_24};
constexpr SubpixelKernel RGB1_HORIZVERT_32_24{Both, FilterBytes_C, RGB0_32_24_C};
constexpr SubpixelKernel RGB1_HORIZ_32_24{Horizontal, FilterBytes_C, RGB0_32_24_C};
constexpr SubpixelKernel RGB1_VERT_32_24{Vertical, FilterBytes_C, RGB0_32_24_C};
// The filter treats the alpha byte like the colour bytes, so a filtered pixel stays premultiplied:
// no colour rises above its alpha.
constexpr SubpixelKernel RGB1_HORIZVERT_24_32_PREMUL{Both, FilterBytes_C, RGB0_24_32_PREMUL_C};
constexpr SubpixelKernel RGB1_HORIZ_24_32_PREMUL{Horizontal, FilterBytes_C, RGB0_24_32_PREMUL_C};
constexpr SubpixelKernel RGB1_VERT_24_32_PREMUL{Vertical, FilterBytes_C, RGB0_24_32_PREMUL_C};
// The C blends serve here even where ChooseRGB0 would take SSE2; both forms give the same bytes.
constexpr SubpixelKernel RGB1_HORIZVERT_24_32{Both, FilterBytes_C, RGB0_24_32_C};
constexpr SubpixelKernel RGB1_HORIZ_24_32{Horizontal, FilterBytes_C, RGB0_24_32_C};
constexpr SubpixelKernel RGB1_VERT_24_32{Vertical, FilterBytes_C, RGB0_24_32_C};
constexpr SubpixelKernel RGB1_HORIZVERT_32_32_PREMUL{Both, FilterBytes_C, RGB0_32_32_PREMUL_C};
constexpr SubpixelKernel RGB1_HORIZ_32_32_PREMUL{Horizontal, FilterBytes_C, RGB0_32_32_PREMUL_C};
constexpr SubpixelKernel RGB1_VERT_32_32_PREMUL{Vertical, FilterBytes_C, RGB0_32_32_PREMUL_C};
constexpr SubpixelKernel RGB1_HORIZVERT_32_32{Both, FilterBytes_C, RGB0_32_32_C};
constexpr SubpixelKernel RGB1_HORIZ_32_32{Horizontal, FilterBytes_C, RGB0_32_32_C};
constexpr SubpixelKernel RGB1_VERT_32_32{Vertical, FilterBytes_C, RGB0_32_32_C};
constexpr SubpixelKernel RGB1_HORIZ_32_32_PREMUL_MMX{Horizontal, FilterBytes_MMX, RGB0_32_32_PREMUL_MMX};
constexpr SubpixelKernel RGB1_HORIZVERT_32_32_PREMUL_SSE2{Both, FilterBytes_SSE2, RGB0_32_32_PREMUL_SSE2};
// The cover is the filtered alpha rounded up, and it alone hides the background. A tap sum of 1
// gives (1 + 255) >> 8 = 1, so a little less background may show than with the C kernel.
constexpr SubpixelKernel RGB1_HORIZ_32_32_PREMUL_SSE2{Horizontal, FilterBytes_SSE2, BlendWithCover_SSE2,
                                                      CoverRoundedUp};
constexpr SubpixelKernel RGB1_VERT_32_32_PREMUL_SSE2{Vertical, FilterBytes_SSE2, RGB0_32_32_PREMUL_SSE2};

// WithinPair gives the second pixel of a pair the first one as its left tap; a plain shift by a
// pair would give it the second pixel of the pair before.
constexpr SubpixelKernel YUV1_VERTHORIZ_16_16{Both, FilterBytes_C, YUV0_16_16, WithinPair};
constexpr SubpixelKernel YUV1_HORIZ_16_16_C{Horizontal, FilterBytes_C, YUV0_16_16, WithinPair};
// Regular taps come from a whole pair earlier, so the second pixels may differ from those of the C
// kernel.
constexpr SubpixelKernel YUV1_HORIZ_16_16_MMX{Horizontal, FilterBytes_MMX, YUV0_16_16};
constexpr SubpixelKernel YUV1_HORIZ_16_16_SSE2{Horizontal, FilterBytes_SSE2, YUV0_16_16};
// On the first line the tap above is the line itself, so the top edge does not fade towards black
// as it does with YUV1_VERTHORIZ_16_16.
constexpr SubpixelKernel YUV1_VERT_16_16{Vertical, FilterBytes_C, YUV0_16_16, TopLineRepeats};
constexpr SubpixelKernel YUV1_VERTHORIZ_16_24_PREMUL_C{Both, FilterBytes_C, YUV0_16_24_PREMUL_C, WithinPair};
constexpr SubpixelKernel YUV1_HORIZ_16_24_PREMUL_C{Horizontal, FilterBytes_C, YUV0_16_24_PREMUL_C, WithinPair};
// WithinPair would do nothing here: a vertical filter has a left weight of 0, and Gather then
// returns before it looks at pairs.
constexpr SubpixelKernel YUV1_VERT_16_24_PREMUL_C{Vertical, FilterBytes_C, YUV0_16_24_PREMUL_C};
constexpr SubpixelKernel YUV1_VERTHORIZ_16_24_PREMUL_SSE2{Both, FilterBytes_SSE2, YUV0_16_24_PREMUL_SSE2};
constexpr SubpixelKernel YUV1_HORIZ_16_24_PREMUL_SSE2{Horizontal, FilterBytes_SSE2, YUV0_16_24_PREMUL_SSE2};
constexpr SubpixelKernel YUV1_VERT_16_24_PREMUL_SSE2{Vertical, FilterBytes_SSE2, YUV0_16_24_PREMUL_SSE2};
constexpr SubpixelKernel YUV1_VERTHORIZ_16_24_C{Both, FilterBytes_C, YUV0_16_24_C, WithinPair};
constexpr SubpixelKernel YUV1_HORIZ_16_24_C{Horizontal, FilterBytes_C, YUV0_16_24_C, WithinPair};
constexpr SubpixelKernel YUV1_VERT_16_24_C{Vertical, FilterBytes_C, YUV0_16_24_C};
constexpr SubpixelKernel YUV1_VERTHORIZ_16_24_SSE2{Both, FilterBytes_SSE2, YUV0_16_24_SSE2};
constexpr SubpixelKernel YUV1_HORIZ_16_24_SSE2{Horizontal, FilterBytes_SSE2, YUV0_16_24_SSE2};
constexpr SubpixelKernel YUV1_VERT_16_24_SSE2{Vertical, FilterBytes_SSE2, YUV0_16_24_SSE2};
constexpr SubpixelKernel YUV1_VERTHORIZ_24_24_PREMUL{Both, FilterBytes_C, YUV0_24_24_PREMUL_C, WithinPair};
constexpr SubpixelKernel YUV1_HORIZ_24_24_PREMUL_C{Horizontal, FilterBytes_C, YUV0_24_24_PREMUL_C, WithinPair};
constexpr SubpixelKernel YUV1_VERT_24_24_PREMUL_C{Vertical, FilterBytes_C, YUV0_24_24_PREMUL_C};
constexpr SubpixelKernel YUV1_VERTHORIZ_24_24_PREMUL_SSE2{Both, FilterBytes_SSE2, YUV0_24_24_PREMUL_SSE2};
constexpr SubpixelKernel YUV1_HORIZ_24_24_PREMUL_SSE2{Horizontal, FilterBytes_SSE2, YUV0_24_24_PREMUL_SSE2};
constexpr SubpixelKernel YUV1_VERT_24_24_PREMUL_SSE2{Vertical, FilterBytes_SSE2, YUV0_24_24_PREMUL_SSE2};
// This family serves straight colours over alpha whatever the processor offers. Its blend is not
// among those ChooseYUV0 takes for the case, so whole positions may round differently.
constexpr SubpixelKernel YUV1_VERTHORIZ_24_24{Both, FilterBytes_C, BlendAboutBlack_C, WithinPair};
constexpr SubpixelKernel YUV1_HORIZ_24_24{Horizontal, FilterBytes_C, BlendAboutBlack_C, WithinPair};
constexpr SubpixelKernel YUV1_VERT_24_24{Vertical, FilterBytes_C, BlendAboutBlack_C};

// Here 4 columns are enough for a vector filter, against 8 in ChooseYUV1, and only the horizontal
// direction has one.
SubpixelKernel ChooseOpaqueYUV1(const BlendCase& blend, Direction direction) {
  const SubpixelKernel across = blend.sse2 && blend.columns >= 4  ? YUV1_HORIZ_16_16_SSE2
                                : blend.mmx && blend.columns >= 4 ? YUV1_HORIZ_16_16_MMX
                                                                  : YUV1_HORIZ_16_16_C;
  SubpixelKernel kernel = direction == Horizontal ? across : direction == Both ? YUV1_VERTHORIZ_16_16 : YUV1_VERT_16_16;
  // The background's alpha concerns the blend alone, so filter and taps stay. `kernel` is a copy,
  // which leaves the constant as it was.
  if (blend.backgroundAlpha) kernel.blend = YUV0_24_16;
  return kernel;
}

// Picks from the three kernels of a family.
struct ByDirection {
  // The last argument is returned untested, so it must be the kernel for the direction that the
  // first two leave.
  SubpixelKernel operator()(const SubpixelKernel& a, const SubpixelKernel& b, const SubpixelKernel& c) const {
    return a.direction == direction ? a : b.direction == direction ? b : c;
  }

  Direction direction;
};

}  // namespace

// `premultiplied` reads `backgroundAlpha`, which must therefore be declared, and so set, before
// it.
BlendCase::BlendCase(const COverlayBitmap& backgroundBitmap, const COverlayBitmap& foregroundBitmap, int32_t width,
                     const CPUfeatures& features)
    : backgroundAlpha(backgroundBitmap.HasAlpha()),
      foregroundAlpha(foregroundBitmap.HasAlpha()),
      premultiplied((backgroundAlpha ? backgroundBitmap : foregroundBitmap).IsPremultiplied()),
      columns(width),
      mmx(features.IsMMXenabled()),
      sse(features.IsSSEenabled()),
      sse2(features.IsSSE2enabled()) {}

BlendKernel ChooseRGB0(const BlendCase& blend) {
  if (!blend.foregroundAlpha) {
    if (!blend.backgroundAlpha) return RGB0_24_24;
    return blend.sse2 ? RGB0_32_24_SSE2 : blend.mmx ? RGB0_32_24_MMX : RGB0_32_24_C;
  }
  if (!blend.backgroundAlpha) {
    if (blend.premultiplied) return blend.sse2 ? RGB0_24_32_PREMUL_SSE2 : RGB0_24_32_PREMUL_C;
    return blend.sse2 ? RGB0_24_32_SSE2 : RGB0_24_32_C;
  }
  if (blend.premultiplied) {
    return blend.sse2 ? RGB0_32_32_PREMUL_SSE2 : blend.mmx ? RGB0_32_32_PREMUL_MMX : RGB0_32_32_PREMUL_C;
  }
  // These three differ in their bytes, so here the width has a say.
  if (blend.sse2 && blend.columns % 4 == 0) return RGB0_32_32_SSE2;
  // With both features, 8 columns take SSE2, 6 take MMX and 7 take C. The MMX form depends on the
  // SSE flag here, not on `mmx`.
  return blend.sse && blend.columns % 2 == 0 ? RGB0_32_32_MMX : RGB0_32_32_C;
}

BlendKernel ChooseYUV0(const BlendCase& blend) {
  if (!blend.foregroundAlpha) return blend.backgroundAlpha ? YUV0_24_16 : YUV0_16_16;
  const auto widest = [&](BlendKernel sse2, BlendKernel sse, BlendKernel scalar) {
    // With both features, 8 columns take SSE2, 5 take SSE and 3 take C.
    return blend.sse2 && blend.columns >= 8 ? sse2 : blend.sse && blend.columns >= 4 ? sse : scalar;
  };
  // The straight forms over alpha round differently, so moving the limits of 8 and 4 can change
  // pixels there; in the premultiplied family the bytes stay the same.
  if (blend.backgroundAlpha) {
    return blend.premultiplied ? widest(YUV0_24_24_PREMUL_SSE2, YUV0_24_24_PREMUL_SSE, YUV0_24_24_PREMUL_C)
                               : widest(YUV0_24_24_SSE2, YUV0_24_24_SSE, YUV0_24_24_C);
  }
  return blend.premultiplied ? widest(YUV0_16_24_PREMUL_SSE2, YUV0_16_24_PREMUL_SSE, YUV0_16_24_PREMUL_C)
                             : widest(YUV0_16_24_SSE2, YUV0_16_24_SSE, YUV0_16_24_C);
}

SubpixelKernel ChooseRGB1(const BlendCase& blend, Direction direction) {
  const ByDirection pick{direction};
  if (!blend.foregroundAlpha) {
    return blend.backgroundAlpha ? pick(RGB1_HORIZVERT_32_24, RGB1_HORIZ_32_24, RGB1_VERT_32_24)
                                 : pick(RGB1_HORIZVERT_24_24, RGB1_HORIZ_24_24, RGB1_VERT_24_24);
  }
  if (!blend.backgroundAlpha) {
    return blend.premultiplied ? pick(RGB1_HORIZVERT_24_32_PREMUL, RGB1_HORIZ_24_32_PREMUL, RGB1_VERT_24_32_PREMUL)
                               : pick(RGB1_HORIZVERT_24_32, RGB1_HORIZ_24_32, RGB1_VERT_24_32);
  }
  if (!blend.premultiplied) return pick(RGB1_HORIZVERT_32_32, RGB1_HORIZ_32_32, RGB1_VERT_32_32);
  // The rounded-up cover of the horizontal SSE2 kernel can change bytes, so this test for an even
  // width may affect the picture and not just the speed.
  if (blend.sse2 && blend.columns % 2 == 0) {
    return pick(RGB1_HORIZVERT_32_32_PREMUL_SSE2, RGB1_HORIZ_32_32_PREMUL_SSE2, RGB1_VERT_32_32_PREMUL_SSE2);
  }
  // An odd width such as 7 lands here even with SSE2. Only the horizontal direction has an MMX
  // kernel to fall back on.
  return pick(RGB1_HORIZVERT_32_32_PREMUL, blend.mmx ? RGB1_HORIZ_32_32_PREMUL_MMX : RGB1_HORIZ_32_32_PREMUL,
              RGB1_VERT_32_32_PREMUL);
}

SubpixelKernel ChooseYUV1(const BlendCase& blend, Direction direction) {
  if (!blend.foregroundAlpha) return ChooseOpaqueYUV1(blend, direction);
  const ByDirection pick{direction};
  // Where a family has both forms, this limit also switches the taps from WithinPair to Regular,
  // except in the vertical kernels.
  const bool sse2 = blend.sse2 && blend.columns >= 8;
  if (blend.backgroundAlpha) {
    if (!blend.premultiplied) return pick(YUV1_VERTHORIZ_24_24, YUV1_HORIZ_24_24, YUV1_VERT_24_24);
    return sse2 ? pick(YUV1_VERTHORIZ_24_24_PREMUL_SSE2, YUV1_HORIZ_24_24_PREMUL_SSE2, YUV1_VERT_24_24_PREMUL_SSE2)
                : pick(YUV1_VERTHORIZ_24_24_PREMUL, YUV1_HORIZ_24_24_PREMUL_C, YUV1_VERT_24_24_PREMUL_C);
  }
  if (blend.premultiplied) {
    return sse2 ? pick(YUV1_VERTHORIZ_16_24_PREMUL_SSE2, YUV1_HORIZ_16_24_PREMUL_SSE2, YUV1_VERT_16_24_PREMUL_SSE2)
                : pick(YUV1_VERTHORIZ_16_24_PREMUL_C, YUV1_HORIZ_16_24_PREMUL_C, YUV1_VERT_16_24_PREMUL_C);
  }
  return sse2 ? pick(YUV1_VERTHORIZ_16_24_SSE2, YUV1_HORIZ_16_24_SSE2, YUV1_VERT_16_24_SSE2)
              : pick(YUV1_VERTHORIZ_16_24_C, YUV1_HORIZ_16_24_C, YUV1_VERT_16_24_C);
}

}  // namespace Ixo2::Mixup2
