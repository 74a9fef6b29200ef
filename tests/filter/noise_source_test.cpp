/*
 * Checks the three noise operations of NoiseSource, mostly by working out their output again byte
 * by byte. Run applies an operation from source_ to target_, and ExpectEachByte applies a simple
 * function to the source bytes and compares. Both sides draw from the one random generator of the
 * platform. The operations restart it from seed 2 by default, so a test must seed it again after
 * Run and before its own draws.
 */
#include "ixo2/noise_source.h"

#include <algorithm>
#include <limits>

#include "filter/words.h"
#include "platform/platform.h"

namespace Ixo2::test {
namespace {

class NoiseSourceTest : public testing::Test {
 protected:
  template <class Operation, class... Parameters>
  Status Run(Operation operation, Parameters... parameters) {
    return (noise_.*operation)(WordsOf(source_), WordsOf(target_), 63, 64, PitchOf(source_), PitchOf(target_),
                               parameters...);
  }

  // Calls change once per byte in picture order, which lets a change draw random numbers in step
  // with the operation. The cast drops the fraction, so a change that returns a double must add
  // 0.5 itself to round.
  template <class Change>
  void ExpectEachByte(Change change) {
    Bytes expected = source_.Pixels();
    for (uint8_t& byte : expected) byte = static_cast<uint8_t>(change(byte));
    EXPECT_EQ(target_.Pixels(), expected);
  }

  NoiseSource noise_;
  Picture source_{formats::Bgra(63, 64), kOddPitch};
  Picture target_{formats::Bgra(63, 64), kBottomUp, 2};
};

TEST_F(NoiseSourceTest, NoiseWithoutSpreadIsExact) {
  ASSERT_EQ(Run(&NoiseSource::AddUniform, 10, 10), kOk);
  ExpectEachByte([](int byte) { return std::min(byte + 10, 255); });
  // With a variance of 0 just the mean is left: 100 - 7.4 = 92.6 rounds to 93, which is 100 - 7.
  ASSERT_EQ(Run(&NoiseSource::AddGaussian, 0, -7.4), kOk);
  ExpectEachByte([](int byte) { return std::max(byte - 7, 0); });
  ASSERT_EQ(Run(&NoiseSource::UniformBitErrors, 1), kOk);
  ExpectEachByte([](int byte) { return ~byte; });
  ASSERT_EQ(Run(&NoiseSource::UniformBitErrors, 0), kOk);
  ExpectEachByte([](int byte) { return byte; });
}

TEST_F(NoiseSourceTest, DrawsFollowTheBytesFromAFixedSeed) {
  ASSERT_EQ(Run(&NoiseSource::AddUniform, -20, 30), kOk);
  platform::SeedRandom(2);
  // The range from -20 to 30 is 50 wide: draw 0 gives byte - 20 and draw 32767 gives byte + 30.
  // After the clamp the sum is at most 255.5, which the cast cuts to 255.
  ExpectEachByte([](int byte) { return std::clamp(byte + 50 * platform::Random() / 32767.0 - 20, 0.0, 255.0) + 0.5; });

  ASSERT_EQ(Run(&NoiseSource::UniformBitErrors, 0.25), kOk);
  platform::SeedRandom(2);
  ExpectEachByte([](int byte) {
    // 0.25 * 32767 is 8191.75, rounded to 8192. Bits are drawn from the lowest up, eight draws a
    // byte.
    for (int bit = 1; bit < 256; bit *= 2) byte ^= platform::Random() <= 8192 ? bit : 0;
    return byte;
  });

  // Flipping nothing uses up as many draws.
  const int next = platform::Random();
  // Starts from the seed again. The generator ends where the model's loop left it only if this run
  // also makes eight draws a byte.
  ASSERT_EQ(Run(&NoiseSource::UniformBitErrors, 0), kOk);
  EXPECT_EQ(platform::Random(), next);
}

TEST_F(NoiseSourceTest, GaussianHasTheMeanAndVarianceAskedFor) {
  // With a mean of 5 the results center on 133, which is 122 codes or about 12 standard deviations
  // away from clipping at 255.
  source_.Fill({128});
  ASSERT_EQ(Run(&NoiseSource::AddGaussian, 100, 5), kOk);
  const Bytes bytes = target_.Pixels();
  double sum = 0, squares = 0;
  for (const int byte : bytes) {
    sum += byte;
    squares += (byte - 133) * (byte - 133);
  }
  // Over 63 * 64 * 4 = 16128 bytes the standard error of the mean is about 10 / 127 = 0.08, well
  // inside 0.3.
  EXPECT_NEAR(sum / static_cast<double>(bytes.size()), 133, 0.3);
  EXPECT_NEAR(squares / static_cast<double>(bytes.size()), 100, 4);

  noise_.EnableSameRandomSeed(false);
  ASSERT_EQ(Run(&NoiseSource::AddGaussian, 100, 5), kOk);
  EXPECT_NE(target_.Pixels(), bytes);
}

TEST_F(NoiseSourceTest, RefusalsWriteNothing) {
  constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
  const Picture before = target_;
  // The calls in the list all run before the first check. The range from -128 to 128 is refused
  // for its width of 256, the next two for a bound of -256 or 256.
  for (const Status status :
       {Run(&NoiseSource::AddGaussian, -1, 0), Run(&NoiseSource::AddGaussian, kNaN, 0),
        Run(&NoiseSource::AddGaussian, 1, kNaN), Run(&NoiseSource::AddUniform, -128, 128),
        Run(&NoiseSource::AddUniform, -256, -250), Run(&NoiseSource::AddUniform, 250, 256),
        Run(&NoiseSource::AddUniform, 1, 0), Run(&NoiseSource::AddUniform, 0, kNaN),
        Run(&NoiseSource::UniformBitErrors, 1.0000001), Run(&NoiseSource::UniformBitErrors, -0.0000001),
        Run(&NoiseSource::UniformBitErrors, kNaN)}) {
    EXPECT_EQ(status, NoiseSource::kBadParameter);
  }
  EXPECT_EQ(noise_.AddUniform(nullptr, WordsOf(target_), 1, 1, 4, 4, 0, 1), NoiseSource::kNullPointer);
  EXPECT_TRUE(SamePixels(target_, before));
}

}  // namespace
}  // namespace Ixo2::test
