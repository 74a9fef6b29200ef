/*
 * Checks DoFilterSSF, which moves a sample toward the mean of the window around it, and moves it
 * further the less the window deviates compared with a noise level. A Request gathers the
 * parameters, Filter turns it and the pictures into the call, and Model works out the expected
 * bytes from the same request. Other tests use values computed by hand, or follow the noise
 * measurement of the measuring variant, which can serve as the level of later calls. That
 * measurement lives in the NoiseReduction object, so the history test keeps one object across its
 * calls.
 */
#include <algorithm>
#include <array>
#include <limits>

#include "filter/words.h"
#include "ixo2/noise_reduction.h"

namespace Ixo2::test {
namespace {

using AlphaControl = NoiseReduction::AlphaControlEnum;
using Levels = std::array<float, 4>;

constexpr uint32_t k4444 = NoiseReduction::kMode4444;
constexpr uint32_t k422 = NoiseReduction::kMode422;
constexpr uint32_t kMeasuring = NoiseReduction::kVariantMeasuring;

// Tests name just the fields they change. Designated initializers must keep the order of
// declaration, so weights comes after gain.
struct Request {
  uint32_t mode = k422;
  uint32_t variant = kMeasuring;
  int windowX = 3, windowY = 3, windowT = 1;
  AlphaControl control = AlphaControl::PerChannel;
  bool limit = false;
  double gain = 1;
  double* weights = nullptr;

  // True for the one kernel that takes its channels as U, Y, V and whose results the model rounds
  // to float.
  bool Measures() const { return mode == k422 && variant == kMeasuring; }
};

// A call that is to succeed needs request.windowT pictures in frames. They must share one pitch,
// as just that of the first is passed on.
Status Filter(NoiseReduction& filter, const std::vector<Picture>& frames, Picture& target, uint32_t width,
              const Request& request) {
  std::vector<uint32_t*> words;
  for (const Picture& frame : frames) words.push_back(WordsOf(frame));
  return filter.DoFilterSSF(words.data(), WordsOf(target), width, target.Rows(), PitchOf(frames[0]), PitchOf(target),
                            request.weights, request.windowX, request.windowY, request.windowT, request.control,
                            request.limit, request.gain, request.mode, request.variant);
}

NoiseReduction WithLevels(Levels levels) {
  NoiseReduction filter;
  filter.SetBaseNoiseLevel(levels.data());
  return filter;
}

Levels Measured(const NoiseReduction& filter) {
  Levels levels;
  filter.GetMeasuredNoiseLevel(levels.data());
  return levels;
}

// The filter, one sample at a time.
struct Model {
  const std::vector<Picture>& frames;
  int width, height;
  Levels levels;
  Request request;

  // Offset of a channel's sample for pixel x within its row. In 4:2:2, two pixels share U at 0 and
  // V at 2 and have Y at 1 and 3; luma is channel 1 for the measuring kernel and channel 0 for the
  // others. Pixel 5 belongs to pair 2, so its Y is at 8 + 3 = 11.
  int ByteOf(int x, int channel) const {
    if (request.mode == k4444) return 4 * x + channel;
    const int luma = request.Measures() ? 1 : 0;
    return x / 2 * 4 + (channel == luma ? 1 + x % 2 * 2 : (channel == 2 ? 2 : 0));
  }
  // Rounds an intermediate result to float for the measuring kernel. In double, a value close to a
  // rounding limit could end up as a different byte.
  double Stored(double value) const { return request.Measures() ? static_cast<float>(value) : value; }

  // Collects the window over all frames. Beyond the edges, mode 4444 counts zeros while 4:2:2
  // repeats the nearest sample. Chroma is collected once per pixel, not per pair: around x = 2, a
  // window 3 wide takes pair 0 once and pair 1 twice.
  std::vector<int> Window(int x, int y, int channel) const {
    std::vector<int> samples;
    for (const Picture& frame : frames) {
      for (int row = y - request.windowY / 2; row <= y + request.windowY / 2; ++row) {
        for (int column = x - request.windowX / 2; column <= x + request.windowX / 2; ++column) {
          const int nearRow = std::clamp(row, 0, height - 1), nearColumn = std::clamp(column, 0, width - 1);
          const bool isZero = request.mode == k4444 && (row != nearRow || column != nearColumn);
          samples.push_back(isZero ? 0 : frame.Row(nearRow)[ByteOf(nearColumn, channel)]);
        }
      }
    }
    return samples;
  }

  // Mean absolute difference from a value. Samples are not negative, so from = 0 gives their
  // ordinary mean, which is how Mean uses it. Multiplying by a rounded reciprocal can differ from
  // a division in the last digit of a float, so the order of operations matters.
  double Distance(const std::vector<int>& samples, int from) const {
    double sum = 0;
    for (const int sample : samples) sum += std::abs(sample - from);
    return Stored(sum * Stored(1.0 / static_cast<double>(samples.size())));
  }
  int Mean(const std::vector<int>& samples) const { return static_cast<int>(Distance(samples, 0) + 0.5); }
  // The deviation is taken from the mean rounded to a whole code, not from the exact one. Outside
  // the measuring kernel it is itself rounded to a whole code.
  double Deviation(int x, int y, int channel) const {
    const std::vector<int> samples = Window(x, y, channel);
    const double deviation = Distance(samples, Mean(samples));
    return request.Measures() ? deviation : static_cast<int>(deviation + 0.5);
  }

  // Says how far each channel goes toward its mean: 0 leaves the full share to the center before
  // the gain, 1 takes the mean. Smallest, Largest and WeightedSum replace the three factors by a
  // common one.
  std::array<double, 3> Factors(int x, int y) const {
    // For the kernels without a weighted sum, this setting falls through to the separate factors
    // at the end.
    const bool sums = request.control == AlphaControl::WeightedSum && request.mode == k422 &&
                      request.variant >= NoiseReduction::kVariantWeighted;
    std::array<double, 3> own, weighted;
    for (int c = 0; c < 3; ++c) {
      // A window that deviates no more than the level gives 1, one that deviates twice as much
      // gives 0.5. Level 0 is handled apart because a flat window would lead to 0 / 0.
      own[c] = levels[c] == 0 ? 0 : Stored(levels[c] / std::max<double>(Deviation(x, y, c), levels[c]));
      // The weights do not enter own, so they have no effect under PerChannel.
      weighted[c] = own[c] * (request.weights ? request.weights[c] : (sums ? (c == 0 ? 0.2 : 0.4) : 1));
    }
    const auto all = [&](double factor) {
      own.fill(Stored(std::clamp(factor, 0.0, 1.0)));
      return own;
    };
    if (request.control == AlphaControl::Smallest) return all(std::ranges::min(weighted));
    if (request.control == AlphaControl::Largest) return all(std::ranges::max(weighted));
    return sums ? all(weighted[0] + weighted[1] + weighted[2]) : own;
  }

  // Must be called from left to right within a row, since an even pixel in 4:2:2 also writes the Y
  // of its right neighbor.
  void Write(Picture& target, int x, int y) const {
    const uint8_t* center = frames[frames.size() / 2].Row(y);
    const std::array<double, 3> factors = Factors(x, y);
    for (int c = 0; c < 3; ++c) {
      const int i = ByteOf(x, c);
      if (request.mode == k422 && x % 2 == 1 && i % 2 == 0) continue;
      // The share of the center sample is cut off at 1 but has no lower bound: a factor of 0.5 and
      // a gain of -4 give -2, which pushes the result beyond the mean, away from the center.
      const double share = std::min(Stored((1 - factors[c]) * request.gain), 1.0);
      double value = std::clamp(center[i] * share + Mean(Window(x, y, c)) * (1 - share) + 0.5, 0.0, 255.0);
      if (request.limit) value = std::clamp<double>(value, center[i] - levels[c], center[i] + levels[c]);
      target.Row(y)[i] = static_cast<uint8_t>(value);
    }
    if (request.mode == k4444) target.Row(y)[4 * x + 3] = center[4 * x + 3];
    // Pixel x + 1 overwrites this copy if there is one. At width 7 there is none for the last
    // pair, so byte 15 repeats byte 13.
    if (request.mode == k422 && x % 2 == 0) target.Row(y)[2 * x + 3] = target.Row(y)[2 * x + 1];
  }
};

TEST(WindowFilter, EveryModeAndVariantFollowsTheRule) {
  // Whole numbers, because the model does not round levels, whereas 2.5 acts as 3 in the worked
  // examples. The 0 makes the common factor 0 under Smallest.
  constexpr Levels kLevels = {30, 55, 0};
  double weights[] = {0.7, 1.2, 2};
  // The last window has 15 * 13 * 3 = 585 samples. It is larger than the picture, and its sums can
  // reach 149175, more than 16 bits hold.
  const Request shapes[] = {{.windowX = 1, .windowY = 1},
                            {.windowT = 3, .limit = true},
                            {.windowX = 5, .control = AlphaControl::Smallest, .gain = 0.6},
                            {.windowY = 1, .control = AlphaControl::Largest, .gain = 2.5, .weights = weights},
                            {.control = AlphaControl::WeightedSum},
                            {.control = AlphaControl::WeightedSum, .gain = -4, .weights = weights},
                            {.windowX = 15, .windowY = 13, .windowT = 3}};
  // Mode 4444 must accept a variant of 99, while an unknown variant is refused in 4:2:2.
  const std::pair<uint32_t, uint32_t> kernels[] = {{k4444, 99},
                                                   {k422, NoiseReduction::kVariantPlain},
                                                   {k422, NoiseReduction::kVariantInteger},
                                                   {k422, NoiseReduction::kVariantWeighted},
                                                   {k422, kMeasuring}};
  for (Request request : shapes) {
    for (const auto& kernel : kernels) {
      for (const auto& [storage, width] : {std::pair{kOddPitch, 7}, std::pair{kBottomUp, 6}}) {
        std::tie(request.mode, request.variant) = kernel;
        const ImageDescriptor descriptor = (request.mode == k422 ? formats::Uyvy : formats::Bgra)(width, 4);
        std::vector<Picture> frames;
        for (int t = 0; t < request.windowT; ++t) frames.emplace_back(descriptor, storage, t);
        Picture target(descriptor, kTight, 9), expected(descriptor, kTight, 9);
        const Model model{frames, width, 4, kLevels, request};
        // x rises within a row, as Write needs.
        for (int i = 0; i < width * 4; ++i) model.Write(expected, i % width, i / width);
        NoiseReduction filter = WithLevels(kLevels);
        ASSERT_EQ(Filter(filter, frames, target, width, request), kOk);
        EXPECT_TRUE(SamePixels(target, expected)) << "variant " << request.variant << ", window " << request.windowX
                                                  << ", coupling " << int(request.control) << ", " << storage;
      }
    }
  }
}

TEST(WindowFilter, WorkedExamples) {
  const auto centerOf = [](const Bytes& nine, Levels levels, const Request& request) {
    std::vector<Picture> frames{Picture((request.mode == k422 ? formats::Uyvy : formats::Bgra)(3, 3))};
    const auto byteOf = [&](int x) { return request.mode == k422 ? 2 * x + 1 : 4 * x; };
    for (int i = 0; i < 9; ++i) frames[0].Row(i / 3)[byteOf(i % 3)] = nine[i];
    Picture target = frames[0];
    NoiseReduction filter = WithLevels(levels);
    EXPECT_EQ(Filter(filter, frames, target, 3, request), kOk);
    return target.Row(1)[byteOf(1)];
  };
  const Bytes spike = {100, 100, 100, 100, 130, 100, 100, 100, 100};
  // The mean is 930 / 9, rounded to 103, and the deviation from it 51 / 9, rounded to 6. Level 2.5
  // acts as 3, so the factor is 3 / 6 and the result 130 * 0.5 + 103 * 0.5 + 0.5 = 117. An
  // unrounded 2.5 would give 119.
  EXPECT_EQ(centerOf(spike, {2.5}, {.mode = k4444}), 117);
  // The filter alone would give 117 again, but the limit holds the result within 3 codes of the
  // center.
  EXPECT_EQ(centerOf(spike, {3}, {.mode = k4444, .limit = true}), 127);
  // A level just below 255 still counts: the factor is 1, the result is the mean, and the limit is
  // too wide to matter. At 255 itself the sample stays as it was.
  EXPECT_EQ(centerOf(spike, {254.9f}, {.mode = k4444, .limit = true}), 103);
  for (const float noLevel : {255.0f, -3.0f, std::numeric_limits<float>::quiet_NaN()}) {
    EXPECT_EQ(centerOf(spike, {noLevel}, {.mode = k4444}), 130);
  }
  const Bytes grain = {100, 100, 100, 97, 108, 103, 96, 102, 98};
  // The sum 904 gives a mean of 100 and a deviation of 22 / 9 = 2.44. With level 2 the factor is
  // 0.82, and 108 * 0.18 + 100 * 0.82 + 0.5 = 101.95 is cut to 101. The plain variant rounds the
  // deviation to 2, so its factor is 1. Two levels are given because luma is channel 1 in one
  // variant and channel 0 in the other.
  EXPECT_EQ(centerOf(grain, {2, 2}, {}), 101);
  EXPECT_EQ(centerOf(grain, {2, 2}, {.variant = NoiseReduction::kVariantPlain}), 100);
}

TEST(WindowFilter, MeasuresOneWindowOfALargeEnoughFrame) {
  for (const auto& [width, height] : {std::pair{12, 12}, {15, 13}, {11, 12}, {12, 11}}) {
    const std::vector<Picture> frames{Picture(formats::Uyvy(width, height))};
    Picture target = frames[0];
    NoiseReduction filter;
    EXPECT_EQ(Measured(filter), Levels{});
    ASSERT_EQ(Filter(filter, frames, target, width, {}), kOk);
    const Model model{frames, width, height, {}, {}};
    for (int c = 0; c < 3; ++c) {
      // Below 12 pixels in either direction the result is 255. Otherwise the one window measured
      // is centered 6 pixels in from the right and bottom ends: at (6, 6) for 12 by 12 and at (9,
      // 7) for 15 by 13. The model rounds to float here, so an exact comparison holds.
      EXPECT_EQ(Measured(filter)[c], std::min(width, height) < 12 ? 255 : model.Deviation(width - 6, height - 6, c));
    }
  }
}

TEST(WindowFilter, MeasurementsReplaceTheHistoryOneByOne) {
  const std::vector<Picture> frames{Picture(formats::Uyvy(12, 12))};
  Picture target = frames[0], expected = frames[0];
  NoiseReduction filter;
  ASSERT_EQ(Filter(filter, frames, target, 12, {}), kOk);
  const Levels measured = Measured(filter);
  filter.AutomaticNoiseLevelAdjustment(true);
  // The level is the average of the last three measurements, with those not yet made counting as
  // 0. A pass uses the level before adding its own measurement, and the pass made before the
  // switch does not count. As the frame stays the same, a measurement of 6 would give the levels
  // 0, 2, 4, 6 and 6.
  for (const float entries : {0.0f, 1.0f, 2.0f, 3.0f, 3.0f}) {
    // Neither a refusal nor another variant moves the history.
    EXPECT_EQ(Filter(filter, frames, target, 12, {.windowX = 2}), NoiseReduction::kBadWindow);
    EXPECT_EQ(Filter(filter, frames, target, 12, {.variant = NoiseReduction::kVariantPlain}), kOk);
    // A second filter with the expected levels set by hand gives the picture to compare with, so
    // the test does not need to read the level in use.
    NoiseReduction fixed =
        WithLevels({measured[0] * entries / 3, measured[1] * entries / 3, measured[2] * entries / 3});
    ASSERT_EQ(Filter(fixed, frames, expected, 12, {}), kOk);
    ASSERT_EQ(Filter(filter, frames, target, 12, {}), kOk);
    EXPECT_TRUE(SamePixels(target, expected)) << entries;
  }
}

TEST(WindowFilter, RefusalsWriteNothing) {
  const std::vector<Picture> frames{Picture(formats::Uyvy(4, 4))};
  const Picture before(formats::Uyvy(4, 4), kTight, 2);
  Picture target = before;
  NoiseReduction filter = WithLevels({9, 9, 9});
  for (const Request& request : {Request{.mode = k422 + 1}, Request{.variant = kMeasuring + 1}}) {
    EXPECT_EQ(Filter(filter, frames, target, 4, request), NoiseReduction::kBadArgument);
  }
  // 65537 * 65537 is 131073 in 32 bits, an odd and harmless-looking count, so the product alone
  // cannot reveal the overflow. The sizes of -1 are odd as well and must fail for their sign.
  for (const Request& request :
       {Request{.windowY = 4}, Request{.windowT = 0}, Request{.windowX = 65537, .windowY = 65537},
        Request{.windowX = -1, .windowY = -1, .windowT = -1}}) {
    EXPECT_EQ(Filter(filter, frames, target, 4, request), NoiseReduction::kBadWindow);
  }
  // Just the last of three frames is null, so looking at the first or the center one is not
  // enough.
  uint32_t* withNull[] = {WordsOf(frames[0]), WordsOf(frames[0]), nullptr};
  for (uint32_t** words : {+withNull, static_cast<uint32_t**>(nullptr)}) {
    EXPECT_EQ(filter.DoFilterSSF(words, WordsOf(target), 4, 4, 8, 8, nullptr, 3, 3, 3, AlphaControl::PerChannel, false,
                                 1, k422, kMeasuring),
              NoiseReduction::kBadArgument);
  }
  // The refused calls must not leave a measurement behind either.
  EXPECT_EQ(Measured(filter), Levels{});
  EXPECT_TRUE(SamePixels(target, before));
}

}  // namespace
}  // namespace Ixo2::test
