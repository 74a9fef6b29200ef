/*
 * Blends lines of packed 4:2:2, whose foreground alpha lies in a line of its own, over backgrounds
 * with or without an alpha plane. A Form constant fixes the kind of blend at compile time for the
 * scalar and the vector template, and the named kernels instantiate them. Samples are weighed
 * relative to black or to the background, because black is not zero in this format. BlendSpan422
 * lets such a kernel work on a span that begins or ends inside a pair, by blending the lone pixels
 * aside.
 */
#include <array>
#include <cstring>

#include "image/plane.h"
#include "overlay/alpha_math.h"
#include "overlay/blend_kernels.h"
#include "overlay/yuv_samples.h"

namespace Ixo2::Mixup2 {
namespace {

using namespace simd;

// The level about which a straight mix is rounded. The two can differ by one, as Div255 is not symmetric about 0.
enum class Pivot { Black, Background };

// Passed by reference as a template argument, so each form must be a constant with static storage.
// `alphaPlane` speaks for background and result together. The pivot matters to straight blends
// only, and the division only to vector kernels that compute a share over a background alpha.
struct Form {
  Blend blend;
  bool alphaPlane;
  Pivot pivot = Pivot::Black;
  Division division = Division::Estimated;
};

constexpr Form kPremultiplied16{Blend::Premultiplied, false};
constexpr Form kPremultiplied24{Blend::Premultiplied, true};
constexpr Form kStraight16{Blend::StraightOverOpaque, false};
constexpr Form kStraight24{Blend::StraightOverAlpha, true};
constexpr Form kStraight24Exact{Blend::StraightOverAlpha, true, Pivot::Black, Division::Exact};
constexpr Form kStraight24ByDifference{Blend::StraightOverAlpha, true, Pivot::Background};

template <const Form& kForm>
uint8_t BlendSample(int32_t fore, int32_t back, int32_t share, int32_t zero) {
  // A premultiplied foreground already contains the black level, so just the background's distance
  // from black is added. With black at 16, foreground 50, background 116 and share 204, this is 50
  // + 100 * 51 / 255 = 70.
  if (kForm.blend == Blend::Premultiplied) return ClampToByte(fore + Ixo2::Div255((back - zero) * (255 - share)));
  const int32_t pivot = kForm.pivot == Pivot::Black ? zero : back;
  // The weights add up to 255, so the result lies between the two samples and needs no clamp.
  // Foreground 200 over background 100 with share 51 gives 100 + 100 * 51 / 255 = 120 about the
  // background, and 16 + (184 * 51 + 84 * 204) / 255 = 120 about a black of 16.
  return static_cast<uint8_t>(pivot + Ixo2::Div255((fore - pivot) * share + (back - pivot) * (255 - share)));
}

template <const Form& kForm>
void BlendScalar(BlendLines lines) {
  for (size_t x = 0; x < lines.pixels; ++x) {
    uint8_t share = lines.foreground.alpha[x];
    // Without an alpha plane the background and result alphas may be null, so they are touched
    // only inside this branch. The foreground's alpha line is needed in every form.
    if constexpr (kForm.alphaPlane) {
      const uint8_t joint = JointAlpha(share, lines.background.alpha[x]);
      lines.result.alpha[x] = joint;
      // A premultiplied blend keeps the foreground's own alpha as its share; the joint alpha is
      // only stored.
      if (kForm.blend == Blend::StraightOverAlpha) share = ForegroundShare(share, joint);
    }
    ForEachSampleOf(x, [&](size_t i, int32_t zero) {
      lines.result.color[i] = BlendSample<kForm>(lines.foreground.color[i], lines.background.color[i], share, zero);
    });
  }
}

// What the foreground leaves of the background may lie on either side of black, and the sum saturates at both ends.
template <class V>
V AddUncovered(V fore, V back, V alpha) {
  // Chroma lies in the low byte of each 16-bit lane and luma in the high byte, and the black
  // levels are laid out to match.
  const V black = V::Splat16(kChromaZero | kLumaZero << 8), uncovered = ScalePairs(back, V::Splat16(255) - alpha);
  // The signed distance is split into a part above black and a part below it, one of which is 0
  // for each byte. With black at 128, foreground 120 and a scaled background of 100, nothing is
  // added and 28 is taken away, which leaves 92.
  return SubSatU8(AddSatU8(fore, SubSatU8(uncovered, black)), SubSatU8(black, uncovered));
}

template <class V>
V MixAboutBlack(V fore, V back, V share) {
  const auto product = [](V a, V b, V weight, int32_t zero) {
    // As the weights add up to 255, the two products together reach at most 255 * 255 = 65025 and
    // fit an unsigned 16-bit lane.
    return MulLow16(a, weight) + MulLow16(b, V::Splat16(255) - weight) - V::Splat16(255 * zero);
  };
  // Both chroma samples of a pair take the even pixel's share, while each luma takes its own, as
  // in the scalar code.
  return PairsAboutBlack(product(EvenBytes(fore), EvenBytes(back), OfEvenPixels(share), kChromaZero),
                         product(OddBytes(fore), OddBytes(back), share, kLumaZero));
}

template <class V>
V MixAboutBackground(V fore, V back, V share) {
  // The product keeps only its low 16 bits: a difference of -255 at weight 255 is -65025 and wraps
  // to 511. A change here must allow for that wrap.
  const auto mix = [](V a, V b, V weight) { return AddDiv255High(b, MulLow16(a - b, weight)); };
  // The mixed samples arrive in the high bytes. OddBytes moves the chroma down to its place, and
  // the luma is already in its own.
  return JoinSamples(OddBytes(mix(EvenBytes(fore), EvenBytes(back), OfEvenPixels(share))),
                     mix(OddBytes(fore), OddBytes(back), share));
}

template <const Form& kForm, class V>
V BlendPairs(V fore, V back, V share) {
  if constexpr (kForm.blend == Blend::Premultiplied) return AddUncovered(fore, back, share);
  return kForm.pivot == Pivot::Black ? MixAboutBlack(fore, back, share) : MixAboutBackground(fore, back, share);
}

template <const Form& kForm, class V>
V ShareOverAlpha(V alpha, V joint) {
  if constexpr (kForm.blend == Blend::Premultiplied) return alpha;
  // The shares are computed in 32-bit lanes, half a vector at a time, and packed again in the same
  // order. Values up to 255 pass the signed pack unchanged.
  return PackS16(ForegroundShare<kForm.division>(WidenLow16(alpha), WidenLow16(joint)),
                 ForegroundShare<kForm.division>(WidenHigh16(alpha), WidenHigh16(joint)));
}

template <class Vector, const Form& kForm>
void BlendVectors(BlendLines lines) {
  WithVector<Vector>([=]<class V>() {
    constexpr uint32_t kGroup = kYuvGroup<V>;
    const InPairs<V::kBytes> foreLine{lines.foreground.color}, backLine{lines.background.color};
    const In<kGroup> foreAlphaLine{lines.foreground.alpha};
    const OutPairs<V::kBytes> resultLine{lines.result.color};
    if constexpr (kForm.alphaPlane) {
      const auto blend = [](const uint8_t* fore, const uint8_t* foreAlpha, const uint8_t* back,
                            const uint8_t* backAlpha, uint8_t* to, uint8_t* toAlpha) {
        // Everything is loaded before the first store, so a result that overwrites its background
        // still blends the old values.
        const V alpha = LoadAlphas<V>(foreAlpha), joint = JointAlpha(alpha, LoadAlphas<V>(backAlpha));
        BlendPairs<kForm>(V::Load(fore), V::Load(back), ShareOverAlpha<kForm>(alpha, joint)).Store(to);
        // Packing the vector with itself puts the alphas in both halves, and storing one half
        // writes one byte per pixel.
        PackU8(joint, joint).StoreHalf(toAlpha);
      };
      ForEachGroup<kGroup>(lines.pixels, blend, foreLine, foreAlphaLine, backLine, In<kGroup>{lines.background.alpha},
                           resultLine, Out<kGroup>{lines.result.alpha});
    } else {
      const auto blend = [](const uint8_t* fore, const uint8_t* foreAlpha, const uint8_t* back, uint8_t* to) {
        BlendPairs<kForm>(V::Load(fore), V::Load(back), LoadAlphas<V>(foreAlpha)).Store(to);
      };
      ForEachGroup<kGroup>(lines.pixels, blend, foreLine, foreAlphaLine, backLine, resultLine);
    }
  });
}

template <class Byte>
BasicLine<Byte> Skip(BasicLine<Byte> line, size_t evenPixels) {
  // Two bytes per pixel is right only for an even count; an odd one would start on the wrong
  // chroma sample. A missing alpha line stays null.
  return {line.color + 2 * evenPixels, line.alpha ? line.alpha + evenPixels : nullptr};
}

// Some pixels of the lines, from the start of a pair.
BlendLines Part(const BlendLines& lines, uint32_t x, uint32_t pixels) {
  return {Skip(lines.foreground, x), Skip(lines.background, x), Skip(lines.result, x), pixels};
}

// Blends the pixel's whole pair aside, all of it with that pixel's alphas, and keeps what the pixel owns.
void BlendLonePixel(BlendKernel kernel, const BlendLines& lines, const PairSpan& span, uint32_t x) {
  // Doubling the alpha gives the kernel a complete pair without reading the alpha of the partner,
  // which lies outside the span.
  const auto alphaTwice = [x](ConstLine line) {
    const uint8_t alpha = line.alpha ? line.alpha[x] : 0;
    return std::array{alpha, alpha};
  };
  const auto foreAlphas = alphaTwice(lines.foreground), backAlphas = alphaTwice(lines.background);
  uint8_t pair[4] = {}, alphas[2] = {};
  // The result goes to a local pair, since the kernel writes all four bytes and the partner's must
  // survive. Reading the whole pair of colours is fine, as lines hold whole pairs.
  kernel({{lines.foreground.color + span.PairOffset(x), foreAlphas.data()},
          {lines.background.color + span.PairOffset(x), backAlphas.data()},
          {pair, alphas},
          2});
  span.PutPixel(lines.result.color, x, pair);
  // Both alphas were blended from the same inputs, so the first serves for an even and an odd
  // pixel alike.
  if (lines.result.alpha) lines.result.alpha[x] = alphas[0];
}

}  // namespace

void YUV0_16_16(const BlendLines& lines) {
  CopyRows422({lines.foreground.color}, {lines.result.color}, {lines.pixels, 1});
}

// Treats the foreground as opaque: its colours replace the background, which is not read. The
// result must have an alpha line.
void YUV0_24_16(const BlendLines& lines) {
  YUV0_16_16(lines);
  std::memset(lines.result.alpha, 255, lines.pixels);
}

void YUV0_16_24_PREMUL_C(const BlendLines& lines) { BlendScalar<kPremultiplied16>(lines); }
void YUV0_16_24_PREMUL_SSE(const BlendLines& lines) { BlendVectors<MmxSse, kPremultiplied16>(lines); }
void YUV0_16_24_PREMUL_SSE2(const BlendLines& lines) { BlendVectors<Sse2, kPremultiplied16>(lines); }

void YUV0_24_24_PREMUL_C(const BlendLines& lines) { BlendScalar<kPremultiplied24>(lines); }
void YUV0_24_24_PREMUL_SSE(const BlendLines& lines) { BlendVectors<MmxSse, kPremultiplied24>(lines); }
void YUV0_24_24_PREMUL_SSE2(const BlendLines& lines) { BlendVectors<Sse2, kPremultiplied24>(lines); }

void YUV0_16_24_C(const BlendLines& lines) { BlendScalar<kStraight16>(lines); }
void YUV0_16_24_SSE(const BlendLines& lines) { BlendVectors<MmxSse, kStraight16>(lines); }
void YUV0_16_24_SSE2(const BlendLines& lines) { BlendVectors<Sse2, kStraight16>(lines); }

// Mixes about the background like the SSE kernel below, whereas the SSE2 kernel mixes about black;
// rounding can therefore differ by one between them.
void YUV0_24_24_C(const BlendLines& lines) { BlendScalar<kStraight24ByDifference>(lines); }
void YUV0_24_24_SSE(const BlendLines& lines) { BlendVectors<MmxSse, kStraight24ByDifference>(lines); }

// Whole groups estimate the quotient; the last, partial one divides.
void YUV0_24_24_SSE2(const BlendLines& lines) {
  // With 21 pixels and groups of 8, the first 16 use the estimate and the last 5 the exact
  // division. The cut falls on a multiple of the group, and so at the start of a pair, as Part
  // requires.
  const uint32_t inGroups = lines.pixels - lines.pixels % kYuvGroup<Sse2>;
  BlendVectors<Sse2, kStraight24>(Part(lines, 0, inGroups));
  BlendVectors<Sse2, kStraight24Exact>(Part(lines, inGroups, lines.pixels - inGroups));
}

// The scalar counterpart to YUV0_24_24_SSE2 in its choice of pivot.
void BlendAboutBlack_C(const BlendLines& lines) { BlendScalar<kStraight24>(lines); }

// The lines start at the pair of the first pixel, and `lines.pixels` is not read, because the span
// sets the extent. From begin 1 to end 7, pixel 1 is blended alone, pixels 2 to 5 go to the kernel
// directly, and pixel 6 is blended alone.
void BlendSpan422(BlendKernel kernel, const BlendLines& lines, const PairSpan& span) {
  span.Split([&](uint32_t x, uint32_t pixels) { kernel(Part(lines, x, pixels)); },
             [&](uint32_t x) { BlendLonePixel(kernel, lines, span, x); });
}

}  // namespace Ixo2::Mixup2
