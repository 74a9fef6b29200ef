/*
 * Checks CrossDissolve against arithmetic written out here: sums in 256ths, in 255ths or in
 * floating point, chosen by style and processor level. Scenes of noise compare the whole target
 * with a formula run per byte, while single pictures pin down the ends of the ratio, the rounding
 * at one half and the area covered. Two further kernels are called directly. The ratio is the
 * weight of source 0, so 1 yields source 0 and 0 yields source 1.
 */
#include "composite/dissolve.h"

#include <cmath>

#include "runtime/styles.h"
#include "scene.h"

namespace Ixo2::test {
namespace {

using namespace formats;

// 77 256ths, or 77 255ths.
constexpr double kRatio = 0.302;

// The weights add up to 256 and the 128 rounds to nearest: 255 over 0 gives (19635 + 128) >> 8 =
// 77.
int In256ths(const Sample& s) { return (s.source0 * 77 + s.source1 * 179 + 128) >> 8; }

Formula DissolveIn(Style style) {
  return [style](const Sample& s) {
    // The alpha plane is mixed in 256ths whatever the style, even where the pixels use floating
    // point.
    if (s.inAlphaPlane || style == Style::ScalarFixed) return In256ths(s);
    if (style == Style::ScalarFloat || style == Style::Reference) {
      return static_cast<int>((1 - kRatio) * s.source1 + kRatio * s.source0 + 0.5);
    }
    // The cap is read when the formula runs, so it must run inside the scene's check, while that
    // processor level is in force.
    return ProcessorLevelCap() == CPUinstructionSetEnum::Sse2 ? In256ths(s) : RoundedMix(s.source1, s.source0, 77);
  };
}

TEST(Dissolve, EachStyleHasItsArithmetic) {
  for (const Cast& cast : {Cast(Bgra), Cast(Yuy2), Cast(Yuv4224), Cast(Uyvy, Yuv4224, Yuv4224),
                           Cast(Yuv4224, Uyvy, Yuv4224), Cast(Uyvy, Uyvy, Yuv4224), Cast(Yuv4224, Yuv4224, Uyvy)}) {
    ForEachScene(cast, kAllStyles, [](Scene& scene, Style style) {
      ASSERT_EQ(IxoCompositor().CrossDissolve(scene.source0, scene.source1, scene.target, kRatio, style), kOk);
      scene.Expect(DissolveIn(style));
    });
  }
}

TEST(Dissolve, VectorsAgreeWithScalarsAtEveryWeight) {
  const Picture source0(Bgra(67, 4)), source1(Bgra(67, 4), kTight, 2), scalar(Bgra(67, 4)), vector(Bgra(67, 4));
  // The first pixels set 255 against 0 in each channel, both ways round, so the extremes meet at
  // each weight whatever the noise holds.
  StoreUnaligned<uint32_t>(source0.Row(0), 0xFF0000FF);
  StoreUnaligned<uint32_t>(source1.Row(0), 0x00FFFF00);
  for (int weight = 0; weight <= 256; ++weight) {
    IxoCompositor().CrossDissolve(source0.view(), source1.view(), scalar.view(), weight / 256.0, Style::ScalarFixed);
    IxoCompositor().CrossDissolve(source0.view(), source1.view(), vector.view(), weight / 256.0, Style::Best);
    ASSERT_TRUE(SamePixels(vector, scalar)) << weight;
  }
}

TEST(Dissolve, RawEndsAreExact) {
  for (const double ratio : {1.0, 1e300, 0.0, -2.0, double{NAN}}) {
    ForEachScene(Bgra, {Style::ScalarFloat, Style::ScalarFixed, Style::IntegerSimd}, [&](Scene& s, Style style) {
      ASSERT_EQ(IxoCompositor().CrossDissolve(Words(s.source0), Words(s.source1), Words(s.target), s.width, s.height,
                                              s.source0.GetPitch(0), s.source1.GetPitch(0), s.target.GetPitch(0), ratio,
                                              Number(style)),
                kOk);
      // NaN > 0 is false, so NaN is expected to give source 1, as 0 and -2 do.
      s.Expect([&](const Sample& sample) { return ratio > 0 ? sample.source0 : sample.source1; });
    });
  }
}

TEST(Dissolve, HalfwayRoundsUpExceptIn255ths) {
  const Picture dark = Filled(Bgra(1, 1), {0, 255, 0, 255}), light = Filled(Bgra(1, 1), {255, 0, 255, 0});
  const Picture target(Bgra(1, 1));
  for (const auto level : kAllLevels) {
    const ProcessorCap cap(level);
    for (const Style style : kAllStyles) {
      ASSERT_EQ(IxoCompositor().CrossDissolve(dark.view(), light.view(), target.view(), 0.5, style), kOk);
      const bool in255ths =
          IsAnyOf(style, Style::IntegerSimd, Style::FloatSimd, Style::Best) && level != CPUinstructionSetEnum::Sse2;
      // In 255ths source 0 weighs 128 and leaves 127 to source 1, so its 255 becomes 127. In
      // 256ths both weigh 128, and both 255s become 128.
      const uint8_t up = in255ths ? 127 : 128;
      EXPECT_EQ(target.Pixels(), (Bytes{up, 128, up, 128})) << Number(style);
    }
  }
}

TEST(Dissolve, CoversOnlyTheSmallestView) {
  const Picture narrow(Bgra(3, 9), kTight, 2), low(Bgra(9, 2), kTight, 3), target(Bgra(9, 9)), before(target);
  ASSERT_EQ(IxoCompositor().CrossDissolve(narrow.view(), low.view(), target.view(), 1, Style::Best), kOk);
  EXPECT_TRUE(UnchangedOutside(target.View({0, 0, 3, 2}), target, before));
  // Byte 11 ends the third pixel, the far corner of the 3 by 2 area that the views share.
  EXPECT_EQ(target.Row(1)[11], narrow.Row(1)[11]);
}

TEST(Dissolve, SpareKernelsTakeAnyWidth) {
  for (const auto kernel : {composite::CrossDissolve32Prefetch_SSE2, composite::CrossDissolve32Buffered_SSE2}) {
    for (const int width : {0, 3, 1024, 2055}) {
      // Starting at pixel 1 with an odd pitch varies the alignment of the rows. Width 0 must leave
      // the target as it was.
      const Scene s(Bgra, {1, 0, width, 2}, WhichFieldEnum::Frame, kOddPitch);
      kernel({PlaneOf(s.source0), PlaneOf(s.source1), {}, PlaneOf(s.target), CommonSize(s.target)}, kRatio);
      s.Expect(In256ths);
    }
  }
}

}  // namespace
}  // namespace Ixo2::test
