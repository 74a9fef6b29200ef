/*
 * Converts bitmaps between straight and premultiplied alpha one line at a time. Each public method
 * asks a chooser for a line kernel that fits the destination's layout and the source's layout and
 * alpha flag. Convert then takes a null kernel as a refusal, checks the sizes, runs the kernel on
 * every source row and marks the destination with its new alpha kind. Source and destination may
 * be the same bitmap, so the choice, which reads the source's flag, has to come before the
 * marking.
 */
#include "overlay/premultiplier.h"

#include <array>
#include <cstring>

#include "overlay/blend_kernels.h"
#include "overlay/rgb_pixels.h"
#include "overlay/yuv_samples.h"
#include "runtime/cpu_features.h"

namespace Ixo2::Mixup2 {
namespace {

using namespace simd;

// The kernels here have the type of a blend that ignores its background, so that the opaque blends can serve too.

void PremultiplyRgb_C(const BlendLines& lines) {
  // The alpha is read again for each colour byte and written last, so the loop also works when
  // both lines are the same memory. A colour of 200 at alpha 128 becomes 200 * 128 / 255 = 100.
  for (size_t x = 0; x < lines.pixels; ++x) {
    const uint8_t* from = lines.foreground.color + 4 * x;
    uint8_t* to = lines.result.color + 4 * x;
    for (size_t i = 0; i < kAlphaByte; ++i) to[i] = static_cast<uint8_t>(Ixo2::Div255(from[i] * from[kAlphaByte]));
    to[kAlphaByte] = from[kAlphaByte];
  }
}

template <class Vector>
void PremultiplyRgbVectors(const BlendLines& lines) {
  WithVector<Vector>([=]<class V>() {
    const auto premultiply = [](const uint8_t* from, uint8_t* to) {
      const V pixels = V::Load(from);
      ScalePixels(pixels | V::Splat32(kAlphaBits), AlphaOf(pixels)).Store(to);  // 255 * alpha / 255 keeps the alpha.
    };
    ForEachGroup<kRgbGroup<V>>(lines.pixels, premultiply, In<V::kBytes>{lines.foreground.color},
                               Out<V::kBytes>{lines.result.color});
  });
}

// Replaces each sample's distance from black by `scale(distance, alpha)`.
template <class Scale>
void ScaleYuv(const BlendLines& lines, Scale scale) {
  // Scaling the raw bytes would drag chroma towards 0, which is not its black level, so only the
  // distance from black is scaled. A sample 100 above black at alpha 128 ends up 50 above it.
  for (size_t x = 0; x < lines.pixels; ++x) {
    const uint8_t alpha = lines.foreground.alpha[x];
    ForEachSampleOf(x, [&](size_t i, int32_t zero) {
      lines.result.color[i] = ClampToByte(zero + scale(lines.foreground.color[i] - zero, alpha));
    });
    // UnpremultiplyYUV may write to a Yuv16 destination, which has no alpha line.
    if (lines.result.alpha) lines.result.alpha[x] = alpha;
  }
}

void PremultiplyYuv_C(const BlendLines& lines) {
  ScaleYuv(lines, [](int32_t distance, uint8_t alpha) { return Ixo2::Div255(distance * alpha); });
}

template <class Vector>
void PremultiplyYuvVectors(const BlendLines& lines) {
  WithVector<Vector>([=]<class V>() {
    // This writes colour only. The alphas do not change, so they are copied in one go after the
    // loop.
    const auto premultiply = [](const uint8_t* from, const uint8_t* fromAlpha, uint8_t* to) {
      ScalePairs(V::Load(from), LoadAlphas<V>(fromAlpha)).Store(to);
    };
    ForEachGroup<kYuvGroup<V>>(lines.pixels, premultiply, InPairs<V::kBytes>{lines.foreground.color},
                               In<kYuvGroup<V>>{lines.foreground.alpha}, OutPairs<V::kBytes>{lines.result.color});
  });
  // In place, both pointers are equal, which memmove allows. No null check is needed, since
  // ToPremultipliedYuv gives this kernel only to a Yuv24 destination.
  std::memmove(lines.result.alpha, lines.foreground.alpha, lines.pixels);
}

// 255 / alpha in 16.16 fixed point.
constexpr auto kReciprocals = [] {
  // Entry 0 stays 0, so a fully transparent pixel comes out black instead of dividing by zero.
  // Adding alpha / 2 rounds to nearest: entry 255 is exactly 65536, which leaves opaque pixels
  // unchanged, and entry 128 is 130560, or about 1.99.
  std::array<int32_t, 256> table{};
  for (int32_t alpha = 1; alpha < 256; ++alpha) table[alpha] = (255 * 65536 + alpha / 2) / alpha;
  return table;
}();

// The product needs 64 bits, because 255 times the entry for alpha 1 is over four billion. The
// shift rounds down: 100 at alpha 128 gives 199, so a 200 that was premultiplied to 100 does not
// come back exactly.
int64_t Unscale(int32_t value, uint8_t alpha) { return int64_t{value} * kReciprocals[alpha] >> 16; }

template <size_t kResultBytes>
void UnpremultiplyRgb_C(const BlendLines& lines) {
  for (size_t x = 0; x < lines.pixels; ++x) {
    const uint8_t* from = lines.foreground.color + 4 * x;
    uint8_t* to = lines.result.color + kResultBytes * x;
    // A colour larger than its alpha would exceed 255 here, hence the clamp: 200 at alpha 100
    // gives 510 and is stored as 255.
    for (size_t i = 0; i < kAlphaByte; ++i) to[i] = ClampToByte(Unscale(from[i], from[kAlphaByte]));
    if constexpr (kResultBytes == 4) to[kAlphaByte] = from[kAlphaByte];
  }
}

void UnpremultiplyYuv_C(const BlendLines& lines) { ScaleYuv(lines, Unscale); }

// SSE2 goes before MMX, and the scalar kernel also serves when there is no feature object to ask.
BlendKernel Widest(BlendKernel sse2, BlendKernel mmx, BlendKernel scalar) {
  const CPUfeatures* features = CPUfeatures::GetInstance();
  if (!features) return scalar;
  return features->IsSSE2enabled() ? sse2 : features->IsMMXenabled() ? mmx : scalar;
}

// These choose the kernel for two bitmaps, or null.
BlendKernel ToPremultipliedRgb(PixelLayout to, const COverlayBitmap& source) {
  if (to != PixelLayout::Rgb32) return nullptr;
  // A source without alpha counts as opaque, where straight and premultiplied colours are the
  // same, so expanding it with alpha 255 is enough.
  if (source.GetLayout() == PixelLayout::Rgb24) return Widest(RGB0_32_24_SSE2, RGB0_32_24_MMX, RGB0_32_24_C);
  // A source that is already premultiplied is refused, as a second pass would darken it again.
  if (source.GetLayout() != PixelLayout::Rgb32 || !source.IsStraight()) return nullptr;
  return Widest(PremultiplyRgbVectors<Sse2>, PremultiplyRgbVectors<MmxSse>, PremultiplyRgb_C);
}

BlendKernel ToPremultipliedYuv(PixelLayout to, const COverlayBitmap& source) {
  if (to != PixelLayout::Yuv24) return nullptr;
  // As with 24-bit RGB, this copies the colours and fills the alpha line with 255.
  if (source.GetLayout() == PixelLayout::Yuv16) return YUV0_24_16;
  if (source.GetLayout() != PixelLayout::Yuv24 || !source.IsStraight()) return nullptr;
  return Widest(PremultiplyYuvVectors<Sse2>, PremultiplyYuvVectors<MmxSse>, PremultiplyYuv_C);
}

BlendKernel ToStraightRgb(PixelLayout to, const COverlayBitmap& source) {
  // Only a source marked as premultiplied qualifies; dividing straight colours by their alpha
  // would brighten them wrongly.
  if (source.GetLayout() != PixelLayout::Rgb32 || !source.IsPremultiplied()) return nullptr;
  if (to == PixelLayout::Rgb32) return UnpremultiplyRgb_C<4>;
  return to == PixelLayout::Rgb24 ? UnpremultiplyRgb_C<3> : nullptr;
}

BlendKernel ToStraightYuv(PixelLayout to, const COverlayBitmap& source) {
  if (source.GetLayout() != PixelLayout::Yuv24 || !source.IsPremultiplied()) return nullptr;
  // One kernel serves both layouts, because ScaleYuv skips an alpha line that is not there.
  return to == PixelLayout::Yuv16 || to == PixelLayout::Yuv24 ? UnpremultiplyYuv_C : nullptr;
}

Status Convert(COverlayBitmap& destination, const COverlayBitmap& source, BlendKernel kernel,
               void (COverlayBitmap::*mark)()) {
  // This test precedes the one for a kernel, so an empty source succeeds here even when no kernel
  // was found.
  if (source.GetWidth() == 0 || source.GetHeight() == 0) return kOk;
  // A larger destination is accepted; its extra columns and rows keep their contents. A refusal
  // leaves pixels and alpha flag untouched.
  if (!kernel || destination.GetWidth() < source.GetWidth() || destination.GetHeight() < source.GetHeight()) {
    return kBitmapRefused;
  }
  // Rows are paired as they lie in memory, and the two origins are not compared.
  const Plane from = source.ColorPlane(LineOrder::Stored), fromAlpha = source.PlaneAt(kAlphaPlane, LineOrder::Stored);
  const Plane to = destination.ColorPlane(LineOrder::Stored);
  const Plane toAlpha = destination.PlaneAt(kAlphaPlane, LineOrder::Stored);
  const uint32_t width = source.GetWidth();
  for (int32_t y = 0; y < source.GetHeight(); ++y) {
    // The empty braces stand for the background, which these kernels do not read.
    kernel({{from.Row(y), fromAlpha.Row(y)}, {}, {to.Row(y), toAlpha.Row(y)}, width});
  }
  (destination.*mark)();
  return kOk;
}

}  // namespace

Status CPremultiplier::PremultiplyRGB(COverlayBitmap& destination, const COverlayBitmap& source) {
  const BlendKernel kernel = ToPremultipliedRgb(destination.GetLayout(), source);
  return Convert(destination, source, kernel, &COverlayBitmap::SetPremultiplied);
}

Status CPremultiplier::PremultiplyYUV(COverlayBitmap& destination, const COverlayBitmap& source) {
  if (!destination.Is422Packed() || !source.Is422Packed()) return kBitmapRefused;
  const BlendKernel kernel = ToPremultipliedYuv(destination.GetLayout(), source);
  return Convert(destination, source, kernel, &COverlayBitmap::SetPremultiplied);
}

Status CPremultiplier::UnpremultiplyRGB(COverlayBitmap& destination, const COverlayBitmap& source) {
  return Convert(destination, source, ToStraightRgb(destination.GetLayout(), source), &COverlayBitmap::SetStraight);
}

Status CPremultiplier::UnpremultiplyYUV(COverlayBitmap& destination, const COverlayBitmap& source) {
  if (!destination.Is422Packed() || !source.Is422Packed()) return kBitmapRefused;
  return Convert(destination, source, ToStraightYuv(destination.GetLayout(), source), &COverlayBitmap::SetStraight);
}

}  // namespace Ixo2::Mixup2
