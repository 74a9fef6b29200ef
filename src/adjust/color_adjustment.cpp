/*
 * Applies brightness, contrast, saturation, hue and luma gamma to a picture by choosing a kernel
 * for the two views. The setters only store limited values. Do first rules out views that no
 * kernel can walk, and then the style picks the double-precision or the integer path. Both paths
 * look the views up in one table of layouts and build a fresh Adjustment from the stored settings,
 * so a changed setting takes effect at the next call. 4:2:2 has no row in that table and is
 * handled by the double-precision path alone.
 */
#include "ixo2/color_adjustment.h"

#include <algorithm>

#include "adjust/color_kernels.h"
#include "convert/pixel_format.h"
#include "image/view_checks.h"
#include "runtime/arithmetic.h"
#include "runtime/processor_level.h"

namespace Ixo2 {
namespace {

using namespace adjust;

// The fixed-point kernels keep twice the gain, with 8 fraction bits, in 16-bit lanes. A gain of
// 128 would give 2 * 128 * 256 = 65536, which wraps to 0, so the setters stop a margin below it.
constexpr double kGainLimit = 128;

// The layouts in which every pixel has all of its samples.
struct PixelLayout {
  ComponentOrderEnum order;
  uint32_t bytesPerPixel;
  PixelFormatCode integerFormat;  // The one format of this layout that the integer path takes.
  decltype(&ColorAdjustBGRA_C) scalarKernel;
  decltype(&ColorAdjustBGRA_MMX) vectorKernel;
};

// Component order alone does not identify a row: the first two share Bgra and differ only in their
// 4 or 3 bytes per pixel.
constexpr PixelLayout kPixelLayouts[] = {
    {ComponentOrderEnum::Bgra, 4, PixelFormatCode::Bgra, ColorAdjustBGRA_C, ColorAdjustBGRA_MMX},
    {ComponentOrderEnum::Bgra, 3, PixelFormatCode::Rgb24, ColorAdjustRGB24_C, ColorAdjustRGB24_MMX},
    {ComponentOrderEnum::CbYCrA, 4, PixelFormatCode::Yuv4444, ColorAdjustYUV4444_C, ColorAdjustYUV4444_MMX},
    {ComponentOrderEnum::YCbCrA, 4, PixelFormatCode::YCbCrA, ColorAdjustYCbCrA_C, ColorAdjustYCbCrA_MMX},
};

// Dereferences the image, so it may run only after the memory check in Do.
const PixelLayout* PixelLayoutOf(const ImageView& view) {
  for (const PixelLayout& layout : kPixelLayouts) {
    if (view.GetImage()->GetComponentOrder() == layout.order && IsPacked8Bit(view, layout.bytesPerPixel)) {
      return &layout;
    }
  }
  return nullptr;
}

// Null unless both views have the same one.
const PixelLayout* CommonPixelLayout(const ImageView& source, const ImageView& target) {
  const PixelLayout* layout = PixelLayoutOf(source);
  // Both pointers lead into the same table, so equal addresses mean equal layouts. Two unknown
  // layouts also compare equal, as null, and null is then the answer.
  return layout == PixelLayoutOf(target) ? layout : nullptr;
}

bool IsUyvyWithoutAlpha(const ImageView& view) {
  return IsUyvy(view) && view.GetImage()->GetChannelSampling() == AggregateChannelSamplingEnum::Sampling422;
}

}  // namespace

IXO2_BUILT_AT_LOAD const CPUcapabilities ColorAdjustment::CPUinstructionSet;

ColorAdjustment::ColorAdjustment() = default;

// NaN has to go before the clamp, which would let it through because every comparison with NaN is
// false.
void ColorAdjustment::SetBrightness(double brightness) { brightness_ = std::clamp(ZeroIfNaN(brightness), -1.0, 1.0); }

void ColorAdjustment::SetContrast(double contrast) {
  contrast_ = ClampOrLow(contrast, 0.0, kGainLimit - contrastMargin_);
}

void ColorAdjustment::SetSaturation(double saturation) {
  saturation_ = ClampOrLow(saturation, 0.0, kGainLimit - saturationMargin_);
}

void ColorAdjustment::SetHue(double degrees) { hue_ = std::clamp(ZeroIfNaN(degrees), -180.0, 180.0); }

// There is no upper limit. A gamma of 0 turns every luma into 255, as pow(x, 0) is 1 even for an x
// of 0.
void ColorAdjustment::SetYgamma(double gamma) { yGamma_ = std::max(ZeroIfNaN(gamma), 0.0); }

void ColorAdjustment::SetContrastCenter(double) {}

void ColorAdjustment::SetHueOffset(double, double) {}

Status ColorAdjustment::Do(ImageView& source, ImageView& destination, ProcessingStyleEnum style) {
  // The source is judged before the destination, and packing before memory, so an image that is
  // not packed gives kUnsupportedPacking even if it has no memory either.
  for (const ImageView* view : {&source, &destination}) {
    const Image* image = view->GetImage();
    if (image && image->GetPixelPacking() != PixelPackingEnum::Packed) return kUnsupportedPacking;
    if (!HasMemory(*view)) return kMissingMemory;
  }
  switch (style) {
    case ProcessingStyleEnum::ScalarFloat: return ColorAdjustmentFlp(source, destination);
    case ProcessingStyleEnum::ScalarFixed: return ColorAdjustmentFP(source, destination);
    case ProcessingStyleEnum::IntegerSimd: return ColorAdjustmentInt_MMXorSIMD(source, destination);
    case ProcessingStyleEnum::FloatSimd: return ColorAdjustmentFlp_SIMD(source, destination);
    default: return kUnknownStyle;
  }
}

// The gamma acts on 4:2:2 only; the layouts of the table are adjusted without it. Views that match
// neither branch give kUnsupportedPacking, where the integer path answers kUnsupportedFormat.
Status ColorAdjustment::ColorAdjustmentFlp(ImageView& source, ImageView& destination) {
  const Adjustment adjustment(brightness_, contrast_, saturation_, hue_);
  if (const PixelLayout* layout = CommonPixelLayout(source, destination)) {
    layout->scalarKernel(PlaneOf(source), PlaneOf(destination), CommonSize(source, destination), adjustment);
    return kOk;
  }
  if (!IsUyvyWithoutAlpha(source) || !IsUyvyWithoutAlpha(destination)) return kUnsupportedPacking;
  // With a gamma of 1 the extra table step would return each luma unchanged, so skipping it does
  // not alter the result.
  if (yGamma_ == 1) {
    ColorAdjustUYVY_C(PairPlanesOf(source, destination), adjustment);
  } else {
    ColorAdjustUYVYGamma_C(PairPlanesOf(source, destination), adjustment, yGamma_);
  }
  return kOk;
}

Status ColorAdjustment::ColorAdjustmentInt_MMXorSIMD(ImageView& source, ImageView& destination) {
  const PixelLayout* layout = CommonPixelLayout(source, destination);
  if (!layout || convert::GetPixelFormatCode(source.GetImage()) != layout->integerFormat ||
      convert::GetPixelFormatCode(destination.GetImage()) != layout->integerFormat) {
    return kUnsupportedFormat;
  }
  // The format test comes first, so the set of accepted formats does not depend on the processor.
  // Only the rounding may differ after this fallback.
  if (!CPUinstructionSet.IsSSE_MMXsupported()) return ColorAdjustmentFlp(source, destination);

  const Adjustment adjustment(brightness_, contrast_, saturation_, hue_);
  const Size size = CommonSize(source, destination);
  // This kernel fixes its registers at SSE2, whereas the others are handed the widest that the
  // processor has. The choice affects speed, not the bytes.
  if (layout->integerFormat == PixelFormatCode::Yuv4444 && CPUinstructionSet.IsSSE2supported()) {
    ColorAdjustYUV4444_SSE2(PlaneOf(source), PlaneOf(destination), size, adjustment);
  } else {
    layout->vectorKernel(PlaneOf(source), PlaneOf(destination), size, adjustment,
                         simd::WidestRegisters(CPUinstructionSet));
  }
  return kOk;
}

Status ColorAdjustment::ColorAdjustmentFP(ImageView&, ImageView&) { return kUnsupportedFormat; }

Status ColorAdjustment::ColorAdjustmentFlp_SIMD(ImageView&, ImageView&) { return kUnsupportedFormat; }

}  // namespace Ixo2
