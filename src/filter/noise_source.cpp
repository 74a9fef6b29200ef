/*
 * Disturbs an image with Gaussian noise, uniform noise or random bit errors. Each method checks
 * its arguments and passes a function for a single byte to ChangeBytes, which applies it to all
 * four bytes of each pixel. The random draws come from the platform's generator, which ChangeBytes
 * first seeds anew if the same noise is wanted on each call.
 */
#include "ixo2/noise_source.h"

#include <cmath>
#include <ctime>

#include "filter/arguments.h"
#include "platform/platform.h"
#include "runtime/arithmetic.h"

namespace Ixo2 {
namespace {

using filter::PlaneOfWords;
using platform::kRandomMax;
using platform::Random;

constexpr uint32_t kSameSeed = 2;

// The Box-Muller transform.
double Gaussian(double variance) {
  constexpr double kHalfTurn = 3.14159265;
  constexpr double kAngleStep = 0.00019175345011749627;  // A turn over kRandomMax.
  // Dividing by a little more than the largest draw keeps the logarithm finite.
  const double radius = std::sqrt(-2 * variance * std::log(1 - Random() / 32767.1));
  // The angle runs from minus to plus half a turn. The largest draw leaves a logarithm of about
  // -12.7, so the noise stays within about 5.04 standard deviations.
  return std::cos(Random() * kAngleStep - kHalfTurn) * radius;
}

// Adding 0.5 rounds to the nearest: a byte of 100 with noise of 2.7 gives 103.2, which is cut to
// 103.
uint8_t AddNoise(uint8_t byte, double noise) { return TruncateToByte(noise + byte + 0.5); }

// Visits the bytes in a fixed order, which decides the draws that each gets.
template <class Change>
void ChangeBytes(ConstPlane source, Plane target, Size size, bool sameSeed, Change change) {
  // Comes before the test for an empty size, so even an empty image restarts the sequence.
  if (sameSeed) platform::SeedRandom(kSameSeed);
  if (size.IsEmpty()) return;
  for (uint32_t y = 0; y < size.height; ++y) {
    for (size_t i = 0; i < size_t{size.width} * 4; ++i) target.Row(y)[i] = change(source.Row(y)[i]);
  }
}

}  // namespace

// The time counts in whole seconds, so objects made within the same second start the same
// sequence.
NoiseSource::NoiseSource() { platform::SeedRandom(static_cast<uint32_t>(std::time(nullptr))); }

Status NoiseSource::AddGaussian(uint32_t* source, uint32_t* destination, uint32_t width, uint32_t height,
                                int32_t sourcePitch, int32_t destinationPitch, double variance, double mean) {
  if (!source || !destination) return kNullPointer;
  // Written as a negation so that a NaN variance is refused too. A negative one would have no
  // square root.
  if (!(variance >= 0) || std::isnan(mean)) return kBadParameter;
  ChangeBytes(PlaneOfWords(source, sourcePitch), PlaneOfWords(destination, destinationPitch), {width, height},
              sameRandomSeed_, [=](uint8_t byte) { return AddNoise(byte, Gaussian(variance) + mean); });
  return kOk;
}

Status NoiseSource::AddUniform(uint32_t* source, uint32_t* destination, uint32_t width, uint32_t height,
                               int32_t sourcePitch, int32_t destinationPitch, double low, double high) {
  if (!source || !destination) return kNullPointer;
  // The span is limited as well as the ends: -200 to 100 is refused, because it covers 300. NaN
  // fails the comparisons.
  if (!(low >= -255 && low <= high && high <= 255 && high - low <= 255)) return kBadParameter;
  ChangeBytes(PlaneOfWords(source, sourcePitch), PlaneOfWords(destination, destinationPitch), {width, height},
              sameRandomSeed_,
              [=](uint8_t byte) { return AddNoise(byte, (high - low) * (Random() / double{kRandomMax}) + low); });
  return kOk;
}

Status NoiseSource::UniformBitErrors(uint32_t* source, uint32_t* destination, uint32_t width, uint32_t height,
                                     int32_t sourcePitch, int32_t destinationPitch, double probability) {
  if (!source || !destination) return kNullPointer;
  if (!(probability >= 0 && probability <= 1)) return kBadParameter;
  // Draws up to and including this one flip a bit. A probability of 0 needs -1, since a draw of 0
  // would otherwise still flip. A probability of 0.5 gives 16384, and 1 gives kRandomMax, which
  // all draws satisfy.
  const int largestFlippingDraw = probability == 0 ? -1 : static_cast<int>(kRandomMax * probability + 0.5);
  ChangeBytes(PlaneOfWords(source, sourcePitch), PlaneOfWords(destination, destinationPitch), {width, height},
              sameRandomSeed_, [=](uint8_t byte) {
                // Each bit takes its own draw, so a byte uses eight whether or not any bit flips.
                for (int bit = 0; bit < 8; ++bit) byte ^= (Random() <= largestFlippingDraw) << bit;
                return byte;
              });
  return kOk;
}

}  // namespace Ixo2
