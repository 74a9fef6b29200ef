/*
 * Checks DoFilterSAT, which mixes three frames of UYVY, against a model that computes one byte at
 * a time. FilteredByte is that model: little motion gives the weighted mean of the frames, much
 * motion gives the byte of the center frame, and between the two limits they are blended. The
 * first test compares whole pictures over several settings, storages and widths; the others pin
 * down rounding, default weights, NaN and null input.
 */
#include <algorithm>
#include <array>
#include <limits>

#include "filter/words.h"
#include "ixo2/noise_reduction.h"

namespace Ixo2::test {
namespace {

// average has one weight for each frame, difference one for each of U, Y and V. The value of low
// may exceed high.
struct Settings {
  uint8_t low, high;
  std::array<double, 3> average, difference;
};

// The pointers lead to the same four bytes U Y0 V Y1 in the three frames, with b as the center,
// and i picks the byte to compute.
int FilteredByte(const uint8_t* a, const uint8_t* b, const uint8_t* c, int i, const Settings& settings) {
  double largest = -1e9;
  for (int k = 0; k < 4; ++k) {
    // Y1 has its motion to itself, under the weight of Y, while U, Y0 and V share the largest of
    // their three.
    if ((k == 3) != (i == 3)) continue;
    const double weight = settings.difference[k == 3 ? 1 : k];
    largest = std::max({largest, weight * std::abs(b[k] - a[k]), weight * std::abs(b[k] - c[k])});
  }
  // A weight of 1e300 would give a value that does not fit an int, hence the cap before the cast.
  const int motion = static_cast<int>(std::min(largest, 1e9));
  const auto& weights = settings.average;
  const double mean = std::clamp(a[i] * weights[0] + b[i] * weights[1] + c[i] * weights[2], 0.0, 255.0);
  // Testing low first decides the settings with high below low: for 12 and 3, motion 12 gives the
  // mean and 13 the center byte. The two tests together also keep the divisor below from being
  // zero.
  if (motion <= settings.low) return static_cast<int>(mean + 0.5);
  if (motion >= settings.high) return b[i];
  const double t = static_cast<double>(motion - settings.low) / (settings.high - settings.low);
  return static_cast<int>(mean * (1 - t) + b[i] * t + 0.5);
}

TEST(TemporalFilter, BlendsTheMeanAndTheCenterFrameByMotion) {
  Settings cases[] = {{4, 20, {1.0 / 3, 1.0 / 3, 1.0 / 3}, {1, 1, 1}},
                      {10, 10, {0.25, 0.5, 0.25}, {0.5, 1.5, 0}},
                      {0, 255, {2, -1.5, 1}, {3, 9, -1}},
                      {12, 3, {-1, 0.2, 0.1}, {1, 1, 1}},
                      {255, 255, {0.1, 0.2, 0.7}, {0, 1e300, 0}}};
  for (Settings& settings : cases) {
    for (const Storage& storage : kAllStorages) {
      for (const uint32_t width : {1, 64, 71}) {
        const auto frame = [&](uint32_t seed) { return GrainyScene(formats::Uyvy(width, 3), storage, seed, 24); };
        const Picture a = frame(1), c = frame(3);
        Picture b = frame(2), target(formats::Uyvy(width, 3), kOddPitch, 4);
        // b comes last because filtering onto it overwrites the center frame. The expected bytes
        // are worked out before that call.
        for (Picture* to : {&target, &b}) {
          Picture expected = *to;
          for (uint32_t y = 0; y < 3; ++y) {
            // Width 71 gives 143 bytes: the last pair ends after V, and its Y1 must keep what the
            // target had.
            for (uint32_t i = 0; i < 2 * width + width % 2; ++i) {
              const uint32_t pair = i - i % 4;
              expected.Row(y)[i] = FilteredByte(a.Row(y) + pair, b.Row(y) + pair, c.Row(y) + pair, i % 4, settings);
            }
          }
          ASSERT_EQ(NoiseReduction().DoFilterSAT(WordsOf(a), WordsOf(b), WordsOf(c), WordsOf(*to), width, 3, PitchOf(a),
                                                 PitchOf(*to), settings.low, settings.high, settings.average.data(),
                                                 settings.difference.data(), 0),
                    kOk);
          EXPECT_TRUE(SamePixels(*to, expected)) << "low " << +settings.low << ", width " << width << ", " << storage;
        }
      }
    }
  }
}

// A third of each frame adds up to a little less or more than the value, and the rounding must make up for it.
TEST(TemporalFilter, ThreeEqualFramesGiveTheFrame) {
  // Every value in every byte of a pair.
  Picture frame(formats::Uyvy(128, 4)), target(formats::Uyvy(128, 4), kTight, 2);
  for (uint32_t y = 0; y < 4; ++y) {
    // Shifting by one a row takes a value through all four positions of a pair: 7 stands at bytes
    // 7, 6, 5 and 4.
    for (uint32_t i = 0; i < 256; ++i) frame.Row(y)[i] = static_cast<uint8_t>(i + y);
  }
  uint32_t* words = WordsOf(frame);
  ASSERT_EQ(NoiseReduction().DoFilterSAT(words, words, words, WordsOf(target), 128, 4, PitchOf(frame), PitchOf(target),
                                         0, 0, nullptr, nullptr, 0),
            kOk);
  EXPECT_TRUE(SamePixels(target, frame));
}

TEST(TemporalFilter, DefaultWeightsNaNAndNullFrames) {
  uint32_t still = 0x50806480, moved = 0x50806E80, result = 0;  // Y0 is 100 and 110.
  const auto run = [&](uint32_t* center, double* weights) {
    return NoiseReduction().DoFilterSAT(&still, center, &still, &result, 2, 1, 4, 4, 4, 20, weights, weights, 0);
  };
  EXPECT_EQ(run(nullptr, nullptr), NoiseReduction::kBadArgument);
  EXPECT_EQ(result, 0u);
  EXPECT_EQ(run(&moved, nullptr), kOk);
  // Motion 10 lies (10 - 4) / 16 = 0.375 of the way from low to high. The mean is 103.33, and
  // 103.33 * 0.625 + 110 * 0.375 = 105.83 is stored as 106, or 0x6A.
  EXPECT_EQ(result, 0x50806A80u);
  double weights[] = {1, std::numeric_limits<double>::quiet_NaN(), 1};
  EXPECT_EQ(run(&moved, weights), kOk);
  // A NaN mean is stored as 0. FilteredByte cannot predict this, since converting NaN to int is
  // undefined.
  EXPECT_EQ(result, 0u);
}

}  // namespace
}  // namespace Ixo2::test
