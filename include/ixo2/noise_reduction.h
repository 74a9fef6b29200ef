#pragma once

#include <array>
#include <cstdint>

#include "ixo2/export.h"
#include "ixo2/status.h"

namespace Ixo2 {

/// Noise filters over several frames of 8-bit video. Widths count pixels; pitches are in bytes and may be negative.
/// 4:2:2 is packed as Cb, Y0, Cr, Y1, and a row of odd width must hold its last pair whole.
class IXO2_API NoiseReduction {
 public:
  static constexpr Status kBadArgument = -1;  ///< A null frame or destination, or an unknown mode or variant.
  static constexpr Status kBadWindow = -2;    ///< An even size, or more than kMaxWindowSamples.
  static constexpr uint32_t kMaxWindowSamples = INT32_MAX / 255;

  /// The modes of DoFilterSSF. kMode4444 filters bytes 0 to 2 of each pixel and copies byte 3. It takes samples beyond
  /// the frame for 0, so borders darken. kMode422 repeats the border.
  static constexpr uint32_t kMode4444 = 0;
  static constexpr uint32_t kMode422 = 2;

  /// The variants of kMode422. The first three have the channels Y, Cb, Cr and round the deviation to whole codes.
  /// Noise levels and channel weights follow a variant's channels: the first of each serves Y in these three, Cb in
  /// kVariantMeasuring, and byte 0 in kMode4444.
  static constexpr uint32_t kVariantPlain = 0;
  static constexpr uint32_t kVariantInteger = 1;   ///< Gives the same bytes as kVariantPlain.
  static constexpr uint32_t kVariantWeighted = 2;  ///< Also knows AlphaControlEnum::WeightedSum.
  /// Knows WeightedSum too, is the fastest, and measures the noise. Its channels are Cb, Y, Cr.
  static constexpr uint32_t kVariantMeasuring = 3;

  /// How the smoothing factors of the three channels are coupled. A coupled factor is limited to 0..1.
  enum class AlphaControlEnum : int32_t {
    Smallest = 0,     ///< All take the smallest product of weight and factor.
    Largest = 1,      ///< All take the largest.
    WeightedSum = 2,  ///< All take the sum of the products in kVariantWeighted and kVariantMeasuring, else PerChannel.
    PerChannel = 3,   ///< And any other value. The weights are not used.
  };

  /// Writes four floats: Cb, Y, Cr and 0. The three are mean absolute deviations, each from its mean rounded to a
  /// whole code, by which the last call of kVariantMeasuring set the smoothing factors of the pixel in column
  /// width - 6 and row height - 6. They cover that pixel's whole window, windowX x windowY pixels in each of the
  /// windowT frames; filtering in place, the window holds samples already filtered. A frame narrower or shorter than 12
  /// pixels measures 255. Other modes and variants, and calls that fail, leave the levels as they were. All are 0 at
  /// first.
  void GetMeasuredNoiseLevel(float* levels) const;
  /// Reads three floats, which replace the whole history of noise levels. 255 or more, and NaN, become 0.
  void SetBaseNoiseLevel(float* levels);
  /// DoFilterSSF steers by the mean of a history of three levels, rounded to whole codes, all 0 at first. While this is
  /// on, each measurement pushes out the oldest, for the calls that follow; the other variants then take Cb's level
  /// for Y.
  void AutomaticNoiseLevelAdjustment(bool enable) { automaticNoiseLevelAdjustment_ = enable; }

  /// A temporal filter for 4:2:2. Motion is the largest weighted difference between frameB and its neighbours; Cb, Y0
  /// and Cr share one value, and Y1 has its own. Up to `lowThreshold` a sample becomes the weighted mean of the three
  /// frames, from `highThreshold` on it is that of frameB, and in between a blend of the two. Where both hold, the
  /// mean wins.
  ///
  /// `averageWeights` are those of the three frames (null: a third each), `differenceWeights` those of Cb, Y and Cr
  /// (null: 1 each). `reserved` is ignored. The destination may be one of the frames. An odd width leaves the last
  /// pair's Y1 as it was. Returns kOk or kBadArgument.
  Status DoFilterSAT(uint32_t* frameA, uint32_t* frameB, uint32_t* frameC, uint32_t* destination, uint32_t width,
                     uint32_t height, int32_t sourcePitch, int32_t destinationPitch, uint8_t lowThreshold,
                     uint8_t highThreshold, double* averageWeights, double* differenceWeights, uint32_t reserved);

  /// Filters the middle one of `windowT` frames over a window of windowX x windowY pixels in each. Per channel, the
  /// smoothing factor F is the noise level over the window's mean absolute deviation, at most 1, and 0 for a level of
  /// 0. The result is the window's mean, with the sample itself mixed in by (1 - F) x `centreGain`, at most 1.
  ///
  /// `channelWeights` are three doubles for `alphaControl`; null means 0.2, 0.4, 0.4 for a weighted sum and else 1
  /// each. With `limitToNoiseLevel` no sample changes by more than its channel's level. kMode4444 ignores `variant`.
  ///
  /// An odd width of 4:2:2 repeats the last luma in the rest of its pair. Filtering in place gives other results, since
  /// later windows see filtered samples. Returns kOk, kBadArgument or kBadWindow, and throws std::bad_alloc without
  /// memory for the window.
  Status DoFilterSSF(uint32_t** frames, uint32_t* destination, uint32_t width, uint32_t height, int32_t sourcePitch,
                     int32_t destinationPitch, double* channelWeights, uint32_t windowX, uint32_t windowY,
                     uint32_t windowT, AlphaControlEnum alphaControl, bool limitToNoiseLevel, double centreGain,
                     uint32_t mode, uint32_t variant);

  /// Does nothing, not even copy, and returns kOk. There is no median filter.
  Status DoFilterPureMedian(uint32_t* source, uint32_t* destination, uint32_t, uint32_t, uint32_t, uint32_t, uint32_t,
                            uint32_t, uint32_t);

 private:
  using Levels = std::array<float, 4>;

  std::array<uint8_t, 3> MeanNoiseLevels() const;

  bool automaticNoiseLevelAdjustment_ = false;
  Levels measuredNoiseLevel_ = {};
  std::array<Levels, 3> noiseLevelHistory_ = {};  // The newest first.
};

}  // namespace Ixo2
