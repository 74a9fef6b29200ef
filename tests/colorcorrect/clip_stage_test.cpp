/*
 * Checks the stage that limits samples to legal ranges, with bounds for each byte of a pair
 * serving as both case data and reference formula. The stage runs in packed, planar and
 * planar-to-packed form; the last also converts the layout, so samples must be written even if
 * their channel is not limited. Separate tests cover layout pairs that are refused and the table
 * for soft clipping.
 */
#include <algorithm>

#include "fixtures.h"

namespace Ixo2::colorcorrect {
namespace {

struct Case {
  bool clip, narrow, studio;
  Samples lowest, highest;

  Samples operator()(Samples p) const {
    for (int i = 0; i < 4; ++i) p[i] = std::clamp(p[i], lowest[i], highest[i]);
    return p;
  }
};

// Bounds stand as Cb, Y0, Cr, Y1. Narrowing alone holds chroma to 44 to 212 and leaves luma free;
// studio range adds 16 to 235 for luma.
constexpr Case kCases[] = {{true, false, false, {16, 16, 16, 16}, {240, 235, 240, 235}},
                           {false, true, false, {44, 0, 44, 0}, {212, 255, 212, 255}},
                           {false, true, true, {44, 16, 44, 16}, {212, 235, 212, 235}}};

TEST(LegalRangeClipStage, LimitsEveryLayoutInEveryForm) {
  for (const Level level : kLevels) {
    const ProcessorCap cap(level);
    for (const Case& c : kCases) {
      CLegalRangeClipStage stage;
      ASSERT_EQ(stage.Setup(c.clip, c.narrow, true, c.studio), kOk);
      EXPECT_TRUE(FollowsFormula(stage, c, kUnaligned));
      EXPECT_TRUE(FollowsFormulaInPlanes([&](auto& header, auto to, auto from,
                                             auto field) { return stage.ApplyPlanes(header, to, header, from, field); },
                                         c, false));

      Picture planar(formats::Yuv422P(22, 4)), packed(formats::Uyvy(22, 4), kOddPitch), expected = packed;
      // The target pointer is row 0 although the field is the odd rows, so the stage itself steps
      // to row 1. Rows 0 and 2 must keep their bytes.
      ASSERT_EQ(
          stage.ApplyPlanes(HeaderOf(packed), {packed.Row(0)}, HeaderOf(planar), SourceOf(planar), Field::OddRows),
          kOk);
      for (const uint32_t row : {1, 3}) {
        for (int i = 0; i < 11; ++i) {
          const uint8_t* luma = planar.Row(row) + 2 * i;
          std::ranges::copy(c({planar.Row(row, 1)[i], luma[0], planar.Row(row, 2)[i], luma[1]}),
                            expected.Row(row) + 4 * i);
        }
      }
      EXPECT_TRUE(SamePixels(packed, expected));
    }
  }
}

TEST(LegalRangeClipStage, WritesLumaOfWholePixelsEvenWhenItIsNotClipped) {
  Header from = Packed422Header(2, 1);
  from.dwYUVHSubSampling = kSubSamplingPacked444;
  from.biBitCount = 24;
  Header to = from;
  to.biBitCount = 32;
  const Bytes source = {1, 2, 255, 250, 100, 0};
  for (const bool clip : {false, true}) {
    CLegalRangeClipStage stage;
    stage.Setup(clip, true, true, false);
    // The fill of 9 shows that the fourth byte of a 32-bit pixel is left alone. Luma 1 and 250
    // must arrive even when luma is not clipped, because the target does not hold them yet.
    Bytes target(8, 9);
    EXPECT_EQ(stage.Apply(to, target.data(), from, source.data(), Field::Frame), kOk);
    EXPECT_EQ(target, clip ? (Bytes{16, 44, 212, 9, 235, 100, 44, 9}) : (Bytes{1, 44, 212, 9, 250, 100, 44, 9}));
  }
}

TEST(LegalRangeClipStage, RefusesLayoutsWithoutAKernel) {
  const Header packed = Packed422Header(2, 1);
  Header planar = packed, packed444 = packed, withAlpha = packed;
  planar.biPlanes = kPlanesPlanar;
  packed444.dwYUVHSubSampling = kSubSamplingPacked444;
  withAlpha.biPlanes = kPlanesPackedWithAlpha;
  CLegalRangeClipStage stage;
  stage.Setup(true, false, true, false);
  // Empty plane sets are enough, as the layout pair is refused before a pixel is touched.
  EXPECT_EQ(stage.ApplyPlanes(planar, {}, packed, {}, Field::Frame), kErrorConversionFailed);
  EXPECT_EQ(stage.ApplyPlanes(packed444, {}, planar, {}, Field::Frame), kErrorConversionFailed);
  EXPECT_EQ(stage.ApplyPlanes(packed, {}, withAlpha, {}, Field::Frame), kErrorConversionFailed);
}

TEST(LegalRangeClipStage, BuildsSoftClipTables) {
  CLegalRangeClipStage::SoftClipTable table;
  const auto outputs = [&](std::vector<int32_t> inputs) {
    for (int32_t& x : inputs) x = table[512 + x];
    return inputs;
  };
  // Parabolas over 32 and 40 inputs.
  CLegalRangeClipStage::BuildSoftClipTable(table, 0, 16, 255, 235, 255);
  // The low end follows 16 + x * x / 64, so 16 gives 20, 24 gives 25, and 32 meets the identity.
  // The high end follows 235 - d * d / 80 with d = 255 - x: 235 gives 230, and 245 gives 233.75,
  // rounded to 234.
  EXPECT_EQ(outputs({-512, 0, 16, 24, 32, 128, 215, 235, 245, 255, 511}),
            (std::vector{16, 16, 20, 25, 32, 128, 215, 230, 234, 235, 235}));
  // No knees.
  CLegalRangeClipStage::BuildSoftClipTable(table, 16, 16, 235, 240, 100);
  // The low bound already equals its output, and the high output lies above its input, so there is
  // nothing to ease: 234 stays and 235 jumps to 240.
  EXPECT_EQ(outputs({0, 16, 17, 234, 235, 300}), (std::vector{16, 16, 17, 234, 240, 240}));
  // Knees that lie partly, and wholly, outside the table.
  CLegalRangeClipStage::BuildSoftClipTable(table, -1000, -500, INT32_MAX, 1000, 0);
  EXPECT_EQ(outputs({-512, -500, -499, 511}), (std::vector{-500, -500, -499, 511}));
}

}  // namespace
}  // namespace Ixo2::colorcorrect
