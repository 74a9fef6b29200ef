#pragma once

#include <cstdint>

#include "ixo2/cpu_capabilities.h"
#include "ixo2/enums.h"
#include "ixo2/export.h"
#include "ixo2/image_view.h"
#include "ixo2/status.h"

namespace Ixo2 {

/// Pulls a key from the chroma of 8-bit YCbCr.
///
/// The raw key, 0 to 1, says how deep a colour lies inside a wedge of hues around the key hue. It drives spill
/// suppression and, after inversion, offset and gain, becomes the key: the weight of the FOREGROUND. The key is high on
/// the key colour, so to replace a blue or green screen, invert it after post-processing.
///
/// Angles are in degrees, from the +Cb axis towards +Cr. Setters clamp; NaN counts as the lower bound. Outside
/// ScalarFixed, the narrowest wedge is about 1.1459 degrees: a smaller acceptance angle acts as that. It is
/// 2 atan(0.01), 1.14588 degrees, in double and single precision, and 1.14590 degrees in the fixed point of 4:4:4:4
/// (below).
class IXO2_API ChromaKeyerYUV {
 public:
  ChromaKeyerYUV();

  void SetHueAngle(double degrees);               ///< 0 to 360; at first 0.
  void SetAcceptanceAngle(double degrees);        ///< The wedge's full angle, 1 to 179; at first 20.
  void SetSaturationMinimum(double saturation);   ///< The least chroma along the hue that keys, 0 to 1; at first 0.
  void SetSpillSuppressionAngle(double degrees);  ///< The hue that is taken away, 0 to 360; at first 20.
  void SetSpillSuppressionGain(double gain);      ///< 0 to 256; at first 1.
  void SetKeyOffset(double offset);               ///< -1 to 1; at first 0.
  void SetKeyGain(double gain);                   ///< 0 to 256; at first 1.
  void SetInvertKeyBeforePostProcessing(bool invert);
  void SetInvertKeyAfterPostProcessing(bool invert);
  /// Splits the view below its first `height` rows. One side is keyed, and the other shows the key as a grey matte.
  /// At first all rows are keyed.
  void SetSplitScreenHeight(uint32_t height, bool keyAboveSplit);
  /// Has no effect.
  void SetMMXonlyStyle(bool mmxOnly);

  /// Writes the foreground with its spill suppressed, laid over the background if there is one, and the key if there is
  /// a view for it. It covers the smallest width and height among the views, and a refused call writes nothing.
  /// `out` may be the foreground or the background.
  ///
  /// The pictures are all packed Cb, Y, Cr, A, or all packed Cb, Y0, Cr, Y1 with or without an 8-bit alpha plane. The
  /// key is an 8-bit key image. In 4:2:2 there is one key per pair; an odd last pixel gets its luma and both chroma
  /// samples. A 4:2:2 view with an odd left edge starts one pixel further left, alpha plane and all, as ImageView says,
  /// but a key view does not: with one rectangle for all the views, the key then lies one pixel right of its pixels.
  /// An even left edge keeps them in step.
  ///
  /// Alpha: over a background the result is opaque (an alpha plane is filled over all of `out`'s region; 4:4:4:4 matte
  /// rows keep the foreground's alpha). Without one, 4:4:4:4 keeps the foreground's alpha and an alpha plane stays as
  /// it was. A foreground's alpha plane scales the key, unless it is described as Opaque or None. Without a background,
  /// matte rows write 255 to the key image.
  ///
  /// Any style is taken, but THE SAME SETTINGS DO NOT GIVE THE SAME KEY IN ALL:
  /// - In ScalarFixed, acceptance angles up to 90.22 act as 90, the saturation minimum counts about double, and the
  ///   foreground's alpha plane is ignored.
  /// - 4:2:2 in IntegerSimd, FloatSimd and Best works in single precision if the processor has SSE. That is within 2
  ///   codes of double precision, except right at the saturation minimum. Its matte rows ignore the alpha plane.
  /// - 4:4:4:4 in every style but ScalarFixed applies the gain before the offset; everywhere else the offset comes
  ///   first. With a key view, no background and SSE2 it works in fixed point, and then removes about TWICE the spill;
  ///   the key ends at 254 with gain 1, and narrow wedges are coarse.
  ///
  /// kMissingMemory: a view without a valid image, or a plane without memory. kUnsupportedFormat: any other format.
  /// kUnsupportedPacking: a picture's pitch is no multiple of 4, in 4:4:4:4 or in ScalarFixed.
  Status Do(ImageView& foreground, ImageView* background, ImageView& out, ImageView* key, ProcessingStyleEnum style);

 private:
  static const CPUcapabilities CPUinstructionSet;

  double hueAngle_ = 0;
  double acceptanceAngle_ = 20;
  double saturationMinimum_ = 0;
  double spillSuppressionAngle_ = 20;
  double spillSuppressionGain_ = 1;
  double keyOffset_ = 0;
  double keyGain_ = 1;
  bool invertKeyBeforePostProcessing_ = false;
  bool invertKeyAfterPostProcessing_ = false;
  uint32_t splitScreenHeight_ = 0xFFFFFFFF;
  bool keyAboveSplit_ = true;
  bool mmxOnlyStyle_ = false;
};

/// Offers no keying: it only holds its flag.
class IXO2_API KeyerRGB {
 public:
  void SetMMXonlyStyle(bool mmxOnly);

 private:
  static const CPUcapabilities CPUinstructionSet;

  bool mmxOnlyStyle_ = false;
};

}  // namespace Ixo2
