/*
 * Checks the views of a chroma-key call, turns the keyer's angles and gains into vector
 * components, and runs the kernel that fits the pixel layout, style and processor. The setters
 * store clamped values, which Do reads anew on each call. Do validates before it touches a plane,
 * then gathers planes and settings into one job. After the kernel, the alpha plane of a 4:2:2:4
 * output is made opaque if there was a background.
 */
#include "ixo2/chroma_keyer.h"

#include <cmath>
#include <numbers>

#include "image/view_checks.h"
#include "ixo2/compositor.h"
#include "key/chroma_rows.h"
#include "runtime/arithmetic.h"
#include "runtime/processor_level.h"
#include "runtime/styles.h"

namespace Ixo2 {
namespace {

using namespace keying;
using Style = ProcessingStyleEnum;

// The background and the key may be null.
struct KeyerViews {
  const ImageView& foreground;
  const ImageView* background;
  const ImageView& out;
  const ImageView* key;

  bool AllPictures(bool (*test)(const ImageView&)) const {
    return test(foreground) && test(out) && (!background || test(*background));
  }
  bool All(bool (*test)(const ImageView&)) const { return AllPictures(test) && (!key || test(*key)); }

  // `out` stands in for an absent view, which thus sets no bound of its own.
  Size CommonSize() const {
    return Ixo2::CommonSize(foreground, out, background ? *background : out, key ? *key : out);
  }

  // Whether the job gets the foreground's alpha plane. An image described as None or Opaque is
  // keyed as if it had none, so that plane may lack memory. This dereferences the image, so Check
  // tests HasImage first.
  bool ReadsAlpha() const {
    const AlphaDescriptionEnum alpha = foreground.GetImage()->GetAlphaChannelDescription();
    return Is4224(foreground) && alpha != AlphaDescriptionEnum::None && alpha != AlphaDescriptionEnum::Opaque;
  }
  bool FillsAlpha() const { return background && Is4224(out); }
};

bool IsYuv4444(const ImageView& view) {
  return IsPacked8Bit(view, 4) && view.GetImage()->GetComponentOrder() == ComponentOrderEnum::CbYCrA && IsYCbCr(view);
}

bool IsKeyableUyvy(const ImageView& view) { return IsUyvy(view) && !HasDeepAlphaPlane(view); }
bool HasPitchOfWords(const ImageView& view) { return view.GetPitch(0) % 4 == 0; }

Status Check(const KeyerViews& views, Style style) {
  if (!views.All(HasImage)) return kMissingMemory;
  // All pictures must share one layout, which is why Do can choose the kernel from `out` alone.
  const bool inPairs = views.AllPictures(IsKeyableUyvy);
  if (!inPairs && !views.AllPictures(IsYuv4444)) return kUnsupportedFormat;
  if (views.key && !IsPacked8Bit(*views.key, 1)) return kUnsupportedFormat;
  if (!views.All(HasMemory)) return kMissingMemory;
  if (views.ReadsAlpha() && !HasAlphaPlane(views.foreground)) return kMissingMemory;
  if (views.FillsAlpha() && !HasAlphaPlane(views.out)) return kMissingMemory;
  // Pictures in 4:4:4:4, and 4:2:2 ones in fixed point, need a pitch divisible by 4: 1440 passes,
  // 1442 does not. The key's pitch is not tested.
  const bool takesAnyPitch = inPairs && style != Style::ScalarFixed;
  return takesAnyPitch || views.AllPictures(HasPitchOfWords) ? kOk : kUnsupportedPacking;
}

void KeyUyvy(const ChromaJob& job, Style style, const CPUcapabilities& processor) {
  if (style == Style::ScalarFixed) return ChromaKeyUYVYInt_C(job);
  const bool inVectors = IsAnyOf(style, Style::IntegerSimd, Style::FloatSimd, Style::Best);
  // The double-precision kernel is the fallback for other styles and for processors without SIMD.
  // It takes a job with or without a background, whereas the vector form has a kernel for each.
  if (!inVectors || !processor.IsSIMDsupported()) return ChromaKeyUYVY_C(job);
  (job.background.data ? ChromaKeyUYVYWithBackground_SIMD : ChromaKeyUYVY_SIMD)(job, simd::WidestRegisters(processor));
}

double Radians(double degrees) { return degrees * std::numbers::pi / 180; }

// The cotangent of half the angle: 90 degrees give 1, 179 give about 0.009, and 1 would give about
// 115, which is cut to 100.
double WedgeCotangent(double acceptanceAngle) {
  constexpr double kSteepest = 100;
  return std::clamp(std::tan(std::numbers::pi / 2 - Radians(acceptanceAngle) / 2), 0.0, kSteepest);
}

}  // namespace

IXO2_BUILT_AT_LOAD const CPUcapabilities KeyerRGB::CPUinstructionSet;
IXO2_BUILT_AT_LOAD const CPUcapabilities ChromaKeyerYUV::CPUinstructionSet;

void KeyerRGB::SetMMXonlyStyle(bool mmxOnly) { mmxOnlyStyle_ = mmxOnly; }

ChromaKeyerYUV::ChromaKeyerYUV() = default;

// Counted from the positive Cb axis towards positive Cr, so 90 degrees keys along Cr alone.
void ChromaKeyerYUV::SetHueAngle(double degrees) { hueAngle_ = ClampOrLow(degrees, 0.0, 360.0); }
void ChromaKeyerYUV::SetAcceptanceAngle(double degrees) { acceptanceAngle_ = ClampOrLow(degrees, 1.0, 179.0); }
void ChromaKeyerYUV::SetSaturationMinimum(double saturation) { saturationMinimum_ = ClampOrLow(saturation, 0.0, 1.0); }
void ChromaKeyerYUV::SetSpillSuppressionAngle(double degrees) {
  spillSuppressionAngle_ = ClampOrLow(degrees, 0.0, 360.0);
}
void ChromaKeyerYUV::SetSpillSuppressionGain(double gain) { spillSuppressionGain_ = ClampOrLow(gain, 0.0, 256.0); }
void ChromaKeyerYUV::SetKeyOffset(double offset) { keyOffset_ = ClampOrLow(offset, -1.0, 1.0); }
void ChromaKeyerYUV::SetKeyGain(double gain) { keyGain_ = ClampOrLow(gain, 0.0, 256.0); }
void ChromaKeyerYUV::SetInvertKeyBeforePostProcessing(bool invert) { invertKeyBeforePostProcessing_ = invert; }
void ChromaKeyerYUV::SetInvertKeyAfterPostProcessing(bool invert) { invertKeyAfterPostProcessing_ = invert; }
void ChromaKeyerYUV::SetMMXonlyStyle(bool mmxOnly) { mmxOnlyStyle_ = mmxOnly; }

// With `keyAboveSplit`, the rows before `height` are keyed and the others show the matte; without
// it, the reverse. So a height of 0 keys the whole picture if the flag is false, and shows only
// the matte if it is true.
void ChromaKeyerYUV::SetSplitScreenHeight(uint32_t height, bool keyAboveSplit) {
  splitScreenHeight_ = height;
  keyAboveSplit_ = keyAboveSplit;
}

Status ChromaKeyerYUV::Do(ImageView& foreground, ImageView* background, ImageView& out, ImageView* key,
                          ProcessingStyleEnum style) {
  const KeyerViews views{foreground, background, out, key};
  if (const Status status = Check(views, style)) return status;

  const ChromaSettings settings{
      .hueCos = std::cos(Radians(hueAngle_)),
      .hueSin = std::sin(Radians(hueAngle_)),
      .wedgeCotangent = WedgeCotangent(acceptanceAngle_),
      .saturationMinimum = saturationMinimum_,
      .spillCb = spillSuppressionGain_ * std::cos(Radians(spillSuppressionAngle_)),
      .spillCr = spillSuppressionGain_ * std::sin(Radians(spillSuppressionAngle_)),
      .offset = keyOffset_,
      .gain = keyGain_,
      .invertBefore = invertKeyBeforePostProcessing_,
      .invertAfter = invertKeyAfterPostProcessing_,
  };
  const ChromaJob job{
      .foreground = PlaneOf(foreground),
      .alpha = views.ReadsAlpha() ? PlaneOf(foreground, kAlphaChannel) : Plane{},
      .background = background ? PlaneOf(*background) : Plane{},
      .output = PlaneOf(out),
      .key = key ? PlaneOf(*key) : Plane{},
      .size = views.CommonSize(),
      .settings = settings,
      .splitRow = splitScreenHeight_,
      .keyAboveSplit = keyAboveSplit_,
  };
  if (IsUyvy(out)) {
    KeyUyvy(job, style, CPUinstructionSet);
  } else {
    (style == Style::ScalarFixed ? ChromaKeyYUV4444Int_C : ChromaKeyYUV4444_C)(job);
  }
  // The kernels write only the packed plane, so alpha is filled separately. If that fails, its
  // status is returned although the colour is already written.
  return views.FillsAlpha() ? IxoCompositor().FillAlpha(out, kOpaque, Style::Best) : kOk;
}

}  // namespace Ixo2
