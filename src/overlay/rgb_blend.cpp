/*
 * Blends lines of 32-bit RGB over 24-bit or 32-bit backgrounds, for premultiplied and straight
 * alpha, and also copies or expands opaque 24-bit lines. The named kernels are thin instances of a
 * scalar and a vector template, with the kind of blend, the background's pixel size and the way of
 * dividing as parameters. A blended result has the background's pixel size. The scalar and vector
 * paths are separate code for the same formulas, so a change to one has to be made in the other.
 */
#include <cstring>

#include "overlay/alpha_math.h"
#include "overlay/blend_kernels.h"
#include "overlay/rgb_pixels.h"

namespace Ixo2::Mixup2 {
namespace {

using namespace simd;

template <Blend kBlend, size_t kBackBytes>
void BlendScalar(BlendLines lines) {
  for (size_t x = 0; x < lines.pixels; ++x) {
    const uint8_t* fore = lines.foreground.color + 4 * x;
    const uint8_t* back = lines.background.color + kBackBytes * x;
    uint8_t* to = lines.result.color + kBackBytes * x;
    const uint8_t alpha = fore[kAlphaByte];
    if constexpr (kBlend == Blend::Premultiplied) {
      // With a 4-byte background the loop runs over the alpha as well, since it follows the same
      // formula: alpha 155 over alpha 51 gives 155 + 51 * 100 / 255 = 175. The clamp catches
      // colours that exceed their alpha.
      for (size_t i = 0; i < kBackBytes; ++i) to[i] = ClampToByte(fore[i] + Ixo2::Div255(back[i] * (255 - alpha)));
    } else {
      uint8_t share = alpha;
      if constexpr (kBlend == Blend::StraightOverAlpha) {
        // The background's alpha is read before the joint one is stored, so the result may
        // overwrite the background. The share depends on the joint alpha, which therefore has to
        // come first.
        to[kAlphaByte] = JointAlpha(alpha, back[kAlphaByte]);
        share = ForegroundShare(alpha, to[kAlphaByte]);
      }
      for (size_t i = 0; i < kAlphaByte; ++i) to[i] = Ixo2::Mix255(fore[i], back[i], share);
    }
  }
}

// The saturating add does the work of the scalar clamp. The cover is a parameter of its own so
// that BlendWithCover_SSE2 can take it from other pixels than the colour.
template <class V>
V AddUncovered(V fore, V back, V cover) {
  return AddSatU8(fore, ScalePixels(back, V::Splat32(255) - AlphaOf(cover)));
}

template <class V>
V MixPixels(V fore, V back, V share) {
  // Products of two bytes need 16 bits, so even and odd bytes are mixed apart, each with its own
  // copy of the share.
  const V both = InBothHalves(share);
  return JoinBytes(simd::Mix255(EvenBytes(fore), EvenBytes(back), both),
                   simd::Mix255(OddBytes(fore), OddBytes(back), both));
}

template <Blend kBlend, Division kDivision, class V>
V BlendPixels(V fore, V back) {
  if constexpr (kBlend == Blend::Premultiplied) {
    return AddUncovered(fore, back, fore);
  } else if constexpr (kBlend == Blend::StraightOverOpaque) {
    return MixPixels(fore, back, AlphaOf(fore));
  } else {
    const V joint = JointAlpha(AlphaOf(fore), AlphaOf(back));
    const V mixed = MixPixels(fore, back, ForegroundShare<kDivision>(AlphaOf(fore), joint));
    // The mix has treated the alpha byte like a colour; that value is masked out and replaced by
    // the joint alpha.
    return (mixed & V::Splat32(~kAlphaBits)) | ShiftLeft32(joint, 24);
  }
}

template <class Vector, Blend kBlend, size_t kBackBytes, Division kDivision = Division::Exact>
void BlendVectors(BlendLines lines) {
  WithVector<Vector>([=]<class V>() {
    constexpr uint32_t kGroup = kRgbGroup<V>;
    // The top byte of a 24-bit background pixel is arbitrary after loading. That does no harm, as
    // the blends used with 3 bytes never read the background's alpha and StorePixels drops the
    // byte.
    const auto blend = [](const uint8_t* fore, const uint8_t* back, uint8_t* to) {
      StorePixels<kBackBytes>(to, BlendPixels<kBlend, kDivision>(V::Load(fore), LoadPixels<V, kBackBytes>(back)));
    };
    // The lines advance at different rates: with SSE2 and a 24-bit background, one group takes 16
    // foreground bytes but 12 background and 12 result bytes.
    ForEachGroup<kGroup>(lines.pixels, blend, In<4 * kGroup>{lines.foreground.color},
                         In<kBackBytes * kGroup>{lines.background.color}, Out<kBackBytes * kGroup>{lines.result.color});
  });
}

template <class Vector>
void ExpandVectors(BlendLines lines) {
  WithVector<Vector>([=]<class V>() {
    constexpr uint32_t kGroup = kRgbGroup<V>;
    const auto expand = [](const uint8_t* from, uint8_t* to) {
      (LoadPixels<V, 3>(from) | V::Splat32(kAlphaBits)).Store(to);
    };
    ForEachGroup<kGroup>(lines.pixels, expand, In<3 * kGroup>{lines.foreground.color},
                         Out<4 * kGroup>{lines.result.color});
  });
}

}  // namespace

void RGB0_24_24(const BlendLines& lines) {
  std::memmove(lines.result.color, lines.foreground.color, size_t{3} * lines.pixels);
}

void RGB0_32_24_C(const BlendLines& lines) {
  for (size_t x = 0; x < lines.pixels; ++x) {
    const uint8_t* from = lines.foreground.color + 3 * x;
    // The first byte goes lowest, so bytes 10, 20, 30 (hex) become 0xFF302010 and lie in memory in
    // their old order, followed by the alpha.
    StoreUnaligned<uint32_t>(lines.result.color + 4 * x, from[0] | from[1] << 8 | from[2] << 16 | kAlphaBits);
  }
}

void RGB0_32_24_MMX(const BlendLines& lines) { ExpandVectors<MmxSse>(lines); }
void RGB0_32_24_SSE2(const BlendLines& lines) { ExpandVectors<Sse2>(lines); }

void RGB0_24_32_PREMUL_C(const BlendLines& lines) { BlendScalar<Blend::Premultiplied, 3>(lines); }
// The 24-bit results have no MMX kernel: StorePixels accepts only groups of four pixels for them,
// and an MMX register holds two.
void RGB0_24_32_PREMUL_SSE2(const BlendLines& lines) { BlendVectors<Sse2, Blend::Premultiplied, 3>(lines); }

void RGB0_32_32_PREMUL_C(const BlendLines& lines) { BlendScalar<Blend::Premultiplied, 4>(lines); }
void RGB0_32_32_PREMUL_MMX(const BlendLines& lines) { BlendVectors<MmxSse, Blend::Premultiplied, 4>(lines); }
void RGB0_32_32_PREMUL_SSE2(const BlendLines& lines) { BlendVectors<Sse2, Blend::Premultiplied, 4>(lines); }

void RGB0_24_32_C(const BlendLines& lines) { BlendScalar<Blend::StraightOverOpaque, 3>(lines); }
void RGB0_24_32_SSE2(const BlendLines& lines) { BlendVectors<Sse2, Blend::StraightOverOpaque, 3>(lines); }

void RGB0_32_32_C(const BlendLines& lines) { BlendScalar<Blend::StraightOverAlpha, 4>(lines); }
// Exact or estimated division affects the foreground's share alone; the joint alpha is computed
// alike in both vector kernels.
void RGB0_32_32_MMX(const BlendLines& lines) {
  BlendVectors<MmxSse, Blend::StraightOverAlpha, 4, Division::Exact>(lines);
}
void RGB0_32_32_SSE2(const BlendLines& lines) {
  BlendVectors<Sse2, Blend::StraightOverAlpha, 4, Division::Estimated>(lines);
}

// Here `foreground.alpha` points to whole 32-bit pixels, not to one byte per pixel. Only their top
// bytes count, and they decide how much background remains.
void BlendWithCover_SSE2(const BlendLines& lines) {
  using Pixels = In<Sse2::kBytes>;
  const auto blend = [](const uint8_t* fore, const uint8_t* cover, const uint8_t* back, uint8_t* to) {
    AddUncovered(Sse2::Load(fore), Sse2::Load(back), Sse2::Load(cover)).Store(to);
  };
  ForEachGroup<kRgbGroup<Sse2>>(lines.pixels, blend, Pixels{lines.foreground.color}, Pixels{lines.foreground.alpha},
                                Pixels{lines.background.color}, Out<Sse2::kBytes>{lines.result.color});
}

}  // namespace Ixo2::Mixup2
