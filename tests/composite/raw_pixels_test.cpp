/*
 * Checks operations that treat pictures as plain rows of words or bytes: a shift by part of a
 * pixel, a map of differences, and probes that read words and report or store their OR. The shift
 * and the map take raw pointers and pitches, the probes take views. Where a style or processor
 * level is refused, the output must stay as it was.
 */
#include <cmath>

#include "scene.h"

namespace Ixo2::test {
namespace {

using namespace formats;

TEST(SubPixelShift, BlendsWithTheRightNeighbourInPlace) {
  // The fraction weighs the pixel itself and the rest goes to its right neighbour: 0.25 gives 100
  // / 4 + 200 * 3 / 4 = 175. The last pixel blends with zero. Fractions are held to 0 to 1, with
  // NaN as 0, and at 1 the 200 still comes out as 199.
  const std::pair<double, Bytes> kCases[] = {
      {0.25, {175, 88, 13}}, {0.5, {150, 125, 25}}, {3, {100, 199, 50}}, {-1, {200, 50, 0}}, {NAN, {200, 50, 0}}};
  const auto grey = [](const Bytes& levels) {
    Bytes bytes;
    for (const uint8_t level : levels) bytes.insert(bytes.end(), 4, level);
    return Filled(Bgra(3, 2), bytes);
  };
  for (const auto& [fraction, expected] : kCases) {
    const Picture picture = grey({100, 200, 50});
    uint32_t* pixels = Words(picture.view());
    // Source and destination are the same, so a pixel must be read as a neighbour before it is
    // overwritten. The pitch of 12 is three pixels of four bytes.
    ASSERT_EQ(IxoCompositor().XSubPixelPosition(pixels, pixels, 3, 2, 12, 12, fraction, Number(Style::ScalarFixed)),
              kOk);
    EXPECT_TRUE(SamePixels(picture, grey(expected))) << fraction;
  }
}

TEST(DifferenceMap, SumsThreeBytesUpTo255) {
  ForEachScene({Bgra, Bgra, Key}, {Style::ScalarFixed, Style::IntegerSimd}, [](Scene& s, Style style) {
    const Status status = IxoCompositor().SumOfAbsDiffs(
        Words(s.source0), Words(s.source1), static_cast<uint8_t*>(s.target.GetMemoryPointer(0)), s.width, s.height,
        s.source0.GetPitch(0), s.source1.GetPitch(0), s.target.GetPitch(0), Number(style));
    const bool refused = style == Style::IntegerSimd && ProcessorLevelCap() < CPUinstructionSetEnum::MmxSse;
    ASSERT_EQ(status, refused ? kUnknownStyle : kOk);
    s.Expect([&](const Sample& sample) {
      // The sample's words are those of a row of bytes.
      const uint32_t pixel = 12 * sample.word + 4 * sample.index;
      // The target has one byte per pixel, but word0 has already moved on by 4 * word. Pixel 5 is
      // word 1, index 1: its bytes start at 20, which is 16 past word0. The fourth byte is left
      // out of the sum.
      int sum = 0;
      for (uint32_t i = pixel; i < pixel + 3; ++i) sum += std::abs(sample.word0[i] - sample.word1[i]);
      return refused ? sample.former : std::min(sum, 255);
    });
  });
}

TEST(Probes, WriteTheOrOfBothSourcesWithSse2) {
  ForEachScene(Bgra, [](Scene& scene) {
    const bool sse2 = ProcessorLevelCap() == CPUinstructionSetEnum::Sse2;
    ASSERT_EQ(IxoCompositor().ReadTwoSourcesWriteDst(scene.source0, scene.source1, scene.target, Style::Best),
              sse2 ? kOk : kUnknownStyle);
    scene.Expect([&](const Sample& s) { return sse2 ? s.source0 | s.source1 : s.former; });
  });
}

TEST(Probes, ReportEveryFourthWordOfABlockAndAllAfterIt) {
  const Picture marked = Filled(Bgra(19, 2), {0}), smaller = Filled(Bgra(18, 2), {0, 0, 0, 0x80});
  // Word x of row 1 has just bit x set, so the result shows which words were read.
  for (uint32_t x = 0; x < 19; ++x) marked.Row(1)[4 * x + x / 8] = 1 << x % 8;
  uint32_t result = 0;
  ASSERT_EQ(IxoCompositor().ReadOnlySingleSource(marked.view(), result, Style::IntegerSimd), kOk);
  // Bits 0, 4, 8 and 12 come from the block of 16 words, bits 16 to 18 from the three words after
  // it.
  EXPECT_EQ(result, 0x00071111u);
  ASSERT_EQ(IxoCompositor().ReadOnlyTwoSources(marked.view(), smaller.view(), result, Style::Best), kOk);
  // The common width is 18, so bit 18 is gone. That also shows the result is replaced, not added
  // to. The top bit comes from the second picture.
  EXPECT_EQ(result, 0x80031111u);
  EXPECT_EQ(IxoCompositor().ReadOnlySingleSource(marked.view(), result, Style::ScalarFixed), kUnknownStyle);
  EXPECT_EQ(result, 0x80031111u);
}

}  // namespace
}  // namespace Ixo2::test
