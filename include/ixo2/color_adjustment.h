#pragma once

#include "ixo2/cpu_capabilities.h"
#include "ixo2/enums.h"
#include "ixo2/export.h"
#include "ixo2/image_view.h"
#include "ixo2/status.h"

namespace Ixo2 {

/// Changes the contrast, brightness, luma gamma, hue and saturation of a picture, in that order.
///
/// The work is done on luma and chroma. RGB goes to BT.601 YCbCr and back, so even the neutral settings, which a new
/// object has, may move an RGB sample by 2. Alpha is copied. Setters clamp their argument, and take NaN for 0.
class IXO2_API ColorAdjustment {
 public:
  ColorAdjustment();

  /// -1 to 1, in full scales: 1 adds 255 to luma.
  void SetBrightness(double brightness);
  /// The gain of luma about code 16: 0 to 128 - 1/256.
  void SetContrast(double contrast);
  /// The gain of chroma about code 128: 0 to 128 - 1/256.
  void SetSaturation(double saturation);
  /// Turns the chroma plane from Cr towards Cb: -180 to 180 degrees. Pi is taken as 3.14159265, so a right angle is
  /// a hair short, and ScalarFloat, which truncates, may then land a code beside the axis: (100, 150) turns by 90 to
  /// (149, 156).
  void SetHue(double degrees);
  /// The exponent of luma / 255: 0 or more. It acts on 4:2:2 only.
  void SetYgamma(double gamma);

  /// These three have no effect.
  void SetContrastCenter(double center);
  void SetHueOffset(double first, double second);
  void SetMMXonlyStyle(bool mmxOnly) { mmxOnly_ = mmxOnly; }

  /// Adjusts the size that the views have in common, in place if wanted. Both images have the same packed 8-bit layout.
  ///
  /// ScalarFloat takes RGB 4:4:4(:4), YCbCr 4:4:4:4 in either order, and 4:2:2 in the order Cb, Y0, Cr, Y1 without an
  /// alpha plane, whatever their levels, standard and shaping. It limits the samples after every step.
  ///
  /// IntegerSimd takes full-range RGB 4:4:4(:4) and BT.601 YCbCr 4:4:4:4, with straight alpha. It limits the samples
  /// once, at the end, so the two styles differ widely where a step clips: with contrast 2 and brightness -0.5, luma
  /// 250 becomes 255 here and 128 there. A processor with no more than plain MMX gives the results of ScalarFloat.
  ///
  /// kMissingMemory: no valid image, or no memory.
  /// kUnsupportedPacking: a planar image, or formats that ScalarFloat does not take.
  /// kUnsupportedFormat: formats that IntegerSimd does not take, or the style ScalarFixed or FloatSimd.
  /// kUnknownStyle: any other style, Best among them.
  Status Do(ImageView& source, ImageView& destination, ProcessingStyleEnum style);

 private:
  // One path for each style.
  Status ColorAdjustmentFlp(ImageView& source, ImageView& destination);
  Status ColorAdjustmentFP(ImageView& source, ImageView& destination);
  Status ColorAdjustmentInt_MMXorSIMD(ImageView& source, ImageView& destination);
  Status ColorAdjustmentFlp_SIMD(ImageView& source, ImageView& destination);

  static const CPUcapabilities CPUinstructionSet;

  double brightness_ = 0;
  double contrast_ = 1;
  double saturation_ = 1;
  double hue_ = 0;
  double yGamma_ = 1;
  bool mmxOnly_ = false;
  // How far below 128 the gains stop, so that their 8.8 fixed-point forms fit a signed 16-bit lane.
  double contrastMargin_ = 1.0 / 256;
  double saturationMargin_ = 1.0 / 256;
};

}  // namespace Ixo2
