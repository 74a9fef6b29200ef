/*
 * Checks the arguments of a temporal and a window filter, fills in default weights and hands the
 * work to the filter kernels. The window filter also works with a history of three noise levels.
 * SetBaseNoiseLevel fills that history, MeanNoiseLevels averages it for each run, and a measuring
 * run can push its result onto it, which then affects the runs that follow.
 */
#include "ixo2/noise_reduction.h"

#include <algorithm>

#include "filter/arguments.h"
#include "filter/temporal_filter.h"
#include "filter/window_filter.h"
#include "runtime/arithmetic.h"

namespace Ixo2 {
namespace {

using namespace filter;
using Weights = std::array<double, 3>;

constexpr Weights kEqualWeights = {1, 1, 1};
// Together these make 1, so three equal samples average to their own value.
constexpr Weights kThirds = {1.0 / 3, 1.0 / 3, 1.0 / 3};
constexpr Weights kWeightsOfSum = {0.2, 0.4, 0.4};

// Indexed by the caller's variant number, so the order matters. The measuring variant is called
// separately because it returns levels.
constexpr std::array kRoundingVariants = {SSFFilter_Variant0, SSFFilter_Variant1, SSFFilter_Variant2};

Weights WeightsOr(const double* weights, const Weights& otherwise) {
  return weights ? Weights{weights[0], weights[1], weights[2]} : otherwise;
}

// Odd sizes give the window a centre sample, and the test also refuses 0, which makes the division
// by depth valid. Dividing the limit avoids a product of three factors that could overflow 64
// bits, and gives the same answer for whole numbers.
bool IsValidWindow(uint32_t width, uint32_t height, uint32_t depth) {
  if (width % 2 == 0 || height % 2 == 0 || depth % 2 == 0) return false;
  return uint64_t{width} * height <= NoiseReduction::kMaxWindowSamples / depth;
}

}  // namespace

void NoiseReduction::GetMeasuredNoiseLevel(float* levels) const {
  if (levels) std::copy(measuredNoiseLevel_.begin(), measuredNoiseLevel_.end(), levels);
}

void NoiseReduction::SetBaseNoiseLevel(float* levels) {
  if (!levels) return;
  Levels base = {};
  // A level of 255 or more, or NaN, fails the comparison and becomes 0.
  for (size_t i = 0; i < 3; ++i) base[i] = levels[i] < 255 ? levels[i] : 0;
  // Filling the whole history makes the mean equal the new base at once, with no trace of earlier
  // measurements.
  noiseLevelHistory_.fill(base);
}

std::array<uint8_t, 3> NoiseReduction::MeanNoiseLevels() const {
  Channels levels;
  for (size_t i = 0; i < levels.size(); ++i) {
    double sum = 0;
    for (const Levels& past : noiseLevelHistory_) sum += past[i];
    // Adding 0.5 before the cut rounds to the nearest: levels of 2, 3 and 5 have a mean of 3.33,
    // and 3.83 is cut to 3.
    levels[i] = TruncateToByte(static_cast<float>(sum / 3) + 0.5);
  }
  return levels;
}

Status NoiseReduction::DoFilterSAT(uint32_t* frameA, uint32_t* frameB, uint32_t* frameC, uint32_t* destination,
                                   uint32_t width, uint32_t height, int32_t sourcePitch, int32_t destinationPitch,
                                   uint8_t lowThreshold, uint8_t highThreshold, double* averageWeights,
                                   double* differenceWeights, uint32_t) {
  if (!destination || !frameA || !frameB || !frameC) return kBadArgument;
  const TemporalSettings settings{lowThreshold, highThreshold, WeightsOr(averageWeights, kThirds),
                                  WeightsOr(differenceWeights, kEqualWeights)};
  SATFilterKernel_C(PlaneOfWords(frameA, sourcePitch), PlaneOfWords(frameB, sourcePitch),
                    PlaneOfWords(frameC, sourcePitch), PlaneOfWords(destination, destinationPitch), {width, height},
                    settings);
  return kOk;
}

Status NoiseReduction::DoFilterSSF(uint32_t** frames, uint32_t* destination, uint32_t width, uint32_t height,
                                   int32_t sourcePitch, int32_t destinationPitch, double* channelWeights,
                                   uint32_t windowX, uint32_t windowY, uint32_t windowT, AlphaControlEnum alphaControl,
                                   bool limitToNoiseLevel, double centreGain, uint32_t mode, uint32_t variant) {
  if (mode != kMode4444 && (mode != kMode422 || variant > kVariantMeasuring)) return kBadArgument;
  if (!frames || !destination) return kBadArgument;
  if (!IsValidWindow(windowX, windowY, windowT)) return kBadWindow;
  // The window has to be checked first, because windowT says how many frame pointers are read
  // here.
  if (std::find(frames, frames + windowT, nullptr) != frames + windowT) return kBadArgument;

  const Weights weights =
      WeightsOr(channelWeights, alphaControl == AlphaControlEnum::WeightedSum ? kWeightsOfSum : kEqualWeights);
  // The mean noise level is taken before the filter runs, so a measurement made by this run counts
  // only from the next one.
  WindowFilterJob job{.frames = {},
                      .target = PlaneOfWords(destination, destinationPitch),
                      .size = {width, height},
                      .window = {windowX, windowY},
                      .smoothing = {MeanNoiseLevels(), weights, alphaControl, limitToNoiseLevel, centreGain}};
  for (uint32_t t = 0; t < windowT; ++t) job.frames.push_back(PlaneOfWords(frames[t], sourcePitch));

  if (mode == kMode4444) {
    SSFWindowFilter_C(job);
  } else if (variant != kVariantMeasuring) {
    kRoundingVariants[variant](job);
  } else {
    const std::array<float, 3> measured = SSFFilter_Variant3(job);
    measuredNoiseLevel_ = {measured[0], measured[1], measured[2], 0};
    if (automaticNoiseLevelAdjustment_) {
      // The newest level goes in front and the oldest drops out. With a base of 3 throughout, a
      // measured 9 moves the mean to (9 + 3 + 3) / 3 = 5.
      noiseLevelHistory_ = {measuredNoiseLevel_, noiseLevelHistory_[0], noiseLevelHistory_[1]};
    }
  }
  return kOk;
}

Status NoiseReduction::DoFilterPureMedian(uint32_t*, uint32_t*, uint32_t, uint32_t, uint32_t, uint32_t, uint32_t,
                                          uint32_t, uint32_t) {
  return kOk;
}

}  // namespace Ixo2
