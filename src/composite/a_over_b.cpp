/*
 * Lays a foreground over a background, either in 4:2:2 with the alphas in a plane of their own or
 * in BGRA with A's alpha scaled by a fade. Each public method tests images, formats and memory
 * before it builds operands, so a refused call writes nothing. The 4:2:2 path has one scalar
 * kernel and then fills the destination's alpha plane. The BGRA path chooses among four kernels,
 * by what B says of its alpha and by whether SSE2 may be used.
 */
#include "composite/fronts.h"
#include "composite/mix.h"
#include "image/video_levels.h"

// In this file source 0 is the foreground, A, and source 1 the background, B.
namespace Ixo2 {
namespace composite {
namespace {

using namespace simd;

// sum / 255 to the nearest, but a negative quotient rounds towards zero.
constexpr int32_t Div255Round(int32_t sum) { return (2 * sum / 255 + 1) >> 1; }

// The control plane is A's alpha.
void AoverBYUV4224_C(const Operands& planes) {
  MapControlledWords<2>(planes, [](uint32_t a, uint32_t b, const uint8_t* alphas) {
    return WordOf([&](uint32_t k) {
      const int32_t offset = k % 2 == 0 ? kChromaZero : kLumaZero;
      // The two pixels of a pair share their chroma, which goes with the first pixel's alpha. Only
      // the second luma takes the second alpha.
      const int32_t alpha = alphas[k == kUyvySecondLuma];
      return Div255Round((ByteOf(a, k) - offset) * alpha + (ByteOf(b, k) - offset) * (255 - alpha));
    });
  });
}

// `fade` is in 256ths.
constexpr uint32_t FadedAlpha(uint32_t pixel, uint32_t fade) { return (AlphaOf(pixel) * fade + 128) >> 8; }

template <class V>
V FadedAlphas(V pixels, uint32_t fade) {
  // With a fade of at most 256 the sum reaches 255 * 256 + 128 = 65408, which fits 16 bits only as
  // an unsigned number, so the shift has to be the logical one. Alpha 200 at fade 128 gives 25728
  // >> 8 = 100.
  return ShiftRightU16(MulLow16(AlphasOf(pixels), V::Splat16(static_cast<int>(fade))) + V::Splat16(128), 8);
}

void FadeAoverB_C(const Operands& planes, uint32_t fade) {
  MapWords(planes, [fade](uint32_t a, uint32_t b) { return MixWord(b, a, FadedAlpha(a, fade)); });
}

void FadeAoverB_SSE2(const Operands& planes, uint32_t fade) {
  WithVector<Sse2>(
      [=]<class V>() { MapVectors<V>(planes, [fade](V a, V b) { return MixWords(b, a, FadedAlphas(a, fade)); }); });
}

// Each pixel is made opaque and laid over what is below it, B over nothing: the mix then yields the alpha as well.
void FadeAoverPremultipliedB_C(const Operands& planes, uint32_t fade) {
  MapWords(planes, [fade](uint32_t a, uint32_t b) {
    // The inner mix multiplies B by its own alpha, and the opaque alpha byte becomes that alpha on
    // the way. With B's alpha at 128 and A's faded alpha at 128, the outer mix brings the alpha
    // byte from 128 to about 192.
    return MixWord(MixWord(0, b | kAlphaBits, AlphaOf(b)), a | kAlphaBits, FadedAlpha(a, fade));
  });
}

void FadeAoverPremultipliedB_SSE2(const Operands& planes, uint32_t fade) {
  WithVector<Sse2>([=]<class V>() {
    MapVectors<V>(planes, [fade](V a, V b) {
      const V opaque = V::Splat32(kAlphaBits);
      return MixWords(MixWords(V::Zero(), b | opaque, AlphasOf(b)), a | opaque, FadedAlphas(a, fade));
    });
  });
}

bool IsLayer4224(const ImageView& view, ShapedEnum shaping) {
  const Image& image = *view.GetImage();
  // A deep alpha plane is refused because the kernel reads one byte for each alpha.
  return Is4224(view) && IsInPairs(view) && !HasDeepAlphaPlane(view) && image.GetNumberOfChannels() == 4 &&
         image.GetPixelShaping() == shaping;
}

bool IsBgra(const ImageView& view, ShapedEnum shaping) {
  const Image& image = *view.GetImage();
  return IsPacked8Bit(view, 4) && image.GetColorSpace() == ColorSpaceEnum::Rgb && image.GetPixelShaping() == shaping;
}

}  // namespace
}  // namespace composite

using namespace composite;

Status IxoCompositor::AoverB(ImageView& a, ImageView& b, ImageView& destination, ProcessingStyleEnum) {
  using enum ShapedEnum;
  // This has to come first: the format tests read through the image pointers without asking.
  if (!HaveImages(a, b, destination)) return kMissingMemory;
  if (!IsLayer4224(a, Straight) || !IsLayer4224(b, ShapedSecondForm) || !IsLayer4224(destination, ShapedSecondForm)) {
    return kUnsupportedFormat;
  }
  if (!HaveMemory(a, b, destination) || !HasAlphaPlane(a) || !HasAlphaPlane(b) || !HasAlphaPlane(destination)) {
    return kMissingMemory;
  }
  const Size pixels = CommonSize(a, b, destination);
  const WordRegion region = WordsOf(destination, pixels);
  // A word holds two pixels, hence two alpha samples to each word.
  RunOnWords(ColorOperands(a, b, destination, region.words, PlaneOf(a, kAlphaChannel)), region.last,
             {.sampleBytes = 1, .samplesPerWord = 2}, AoverBYUV4224_C);
  FillRows(PlaneOf(destination, kAlphaChannel), pixels, kOpaque);
  return kOk;
}

Status IxoCompositor::CompositeUnshapedAoverBwithFadeOfA(ImageView& a, ImageView& b, ImageView& destination,
                                                         double fade, ProcessingStyleEnum style) {
  using enum ShapedEnum;
  if (!HaveImages(a, b, destination)) return kMissingMemory;
  if (!IsBgra(a, Straight) || !IsBgra(b, Straight) || !IsBgra(destination, Shaped)) return kUnsupportedFormat;
  if (!HaveMemory(a, b, destination)) return kMissingMemory;

  // The style only decides between vector and scalar code here; no value is refused.
  const bool sse2 =
      IsAnyOf(style, Style::IntegerSimd, Style::FloatSimd, Style::Best) && CPUinstructionSet.IsSSE2supported();
  // An opaque B needs no multiplication by its own alpha, so one mix is enough.
  const auto kernel = b.GetImage()->GetAlphaChannelDescription() == AlphaDescriptionEnum::Opaque
                          ? (sse2 ? FadeAoverB_SSE2 : FadeAoverB_C)
                          : (sse2 ? FadeAoverPremultipliedB_SSE2 : FadeAoverPremultipliedB_C);
  kernel(ColorOperands(a, b, destination, CommonSize(a, b, destination)), ToWeight(fade, 256));
  return kOk;
}

}  // namespace Ixo2
