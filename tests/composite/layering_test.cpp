/*
 * Checks the operations that lay one picture over another by alpha: AoverB on pairs with an alpha
 * plane, the fade of A over B, and the mixes by source 1's own fourth byte or by a separate matte.
 * Noise scenes compare the target with a formula per byte, then a table of single pixels gives
 * results that can be worked by hand. The formulas share RoundedMix, which blends in 255ths with
 * rounding, except for AoverB, whose result is signed.
 */
#include <cmath>

#include "scene.h"

namespace Ixo2::test {
namespace {

using namespace formats;

TEST(AoverB, WeighsWithoutTheOffsets) {
  // Source 1 and the target take the second shaped form, the one AoverB accepts.
  const ImageDescriptor shaped = Shaped(Yuv4224(0, 0), ShapedEnum::ShapedSecondForm);
  ForEachScene({Yuv4224(0, 0), shaped, shaped}, [](Scene& scene) {
    ASSERT_EQ(IxoCompositor().AoverB(scene.source0, scene.source1, scene.target, Style::Best), kOk);
    scene.Expect([](const Sample& s) {
      if (s.inAlphaPlane) return 255;
      // Odd bytes are luma with an offset of 16, even ones chroma with 128. The offset is taken
      // off the whole sum, so the result is signed and wraps when stored in a byte: chroma 100
      // under a clear A gives -28, or 0xE4.
      const int sum = s.source0 * s.alpha0 + s.source1 * (255 - s.alpha0) - 255 * (s.index % 2 ? 16 : 128);
      // The quotient is cut to halves before it is rounded, which matters below zero: a sum of
      // -383 is -1.502, becomes -1.5 and ends as -1, where plain rounding would give -2.
      return static_cast<int>(std::floor((std::trunc(2 * sum / 255.0) + 1) / 2));
    });
  });
}

TEST(FadedAoverB, PremultipliesUnlessBIsOpaque) {
  for (const bool opaque : {false, true}) {
    ForEachScene({Bgra(0, 0), Bgra(0, 0), Shaped(Bgra(0, 0))}, {Style::ScalarFloat, Style::Best},
                 [&](Scene& scene, Style style) {
                   // The mark is set on this scene's own image. Each scene is built afresh, so it
                   // does not carry over to the next.
                   if (opaque) scene.source1.GetImage()->SetAlphaChannelDescription(AlphaDescriptionEnum::Opaque);
                   ASSERT_EQ(IxoCompositor().CompositeUnshapedAoverBwithFadeOfA(scene.source0, scene.source1,
                                                                                scene.target, 0.7, style),
                             kOk);
                   scene.Expect([&](const Sample& s) {
                     // A's alpha is scaled by the fade first: 0.7 is 179 in 256ths.
                     const int alpha = (s.word0[3] * 179 + 128) >> 8;
                     if (opaque) return RoundedMix(s.source1, s.source0, alpha);
                     // The result's alpha mixes B's alpha towards 255, not towards A's own alpha,
                     // since A's alpha is already in the weight.
                     if (s.index == 3) return RoundedMix(s.source1, 255, alpha);
                     // B is multiplied by its own alpha and rounded before A is mixed in. The two
                     // roundings cannot be merged into one without changing some results.
                     return RoundedMix(RoundedMix(0, s.source1, s.word1[3]), s.source0, alpha);
                   });
                 });
  }
}

TEST(FadedAoverB, ClampsTheFade) {
  const Picture a = Filled(Bgra(1, 1), {200, 100, 50, 200}), b = Filled(Bgra(1, 1), {10, 20, 30, 128});
  const Picture target(Shaped(Bgra(1, 1)));
  // A fade of 7 acts as 1: A's alpha of 200 is the weight, and (5 * 55 + 200 * 200 + 127) / 255 =
  // 158, where 5 is B's 10 times 128 / 255. Fades of -1 and NaN act as 0 and leave B multiplied by
  // its alpha.
  const std::pair<double, Bytes> kCases[] = {{7, {158, 81, 42, 228}}, {-1, {5, 10, 15, 128}}, {NAN, {5, 10, 15, 128}}};
  for (const auto& [fade, expected] : kCases) {
    IxoCompositor().CompositeUnshapedAoverBwithFadeOfA(a.view(), b.view(), target.view(), fade, Style::Best);
    EXPECT_EQ(target.Pixels(), expected) << fade;
  }
}

TEST(AlphaMix, ByTheSecondSourcesAlpha) {
  for (const Format& format : {Bgra, Uyvy, Yuy2, Rgb24}) {
    SCOPED_TRACE(format.name);
    ForEachScene(format, {Style::ScalarFloat, Style::Best}, [&](Scene& scene, Style style) {
      ASSERT_EQ(IxoCompositor().CompositeTwoSources(scene.source0, scene.source1, scene.target, style), kOk);
      scene.Expect([&](const Sample& s) {
        // Rows of three-byte pixels may end inside a word, whose fourth byte lies beyond the row.
        // Those bytes keep source 0, and the byte is not read here either. At width 83, 249 bytes
        // make 62 words, and byte 248 is left over.
        const bool cutShort = format.sampling == Sampling::Sampling444 && s.word == scene.width * 3 / 4;
        return RoundedMix(s.source0, s.source1, cutShort ? 0 : s.word1[3]);
      });
    });
  }
}

// The matte is indexed by 32-bit word, not by pixel: a pair in Uyvy takes one matte byte, and in
// Rgb24 the bytes do not line up with pixels. A partial last word is blended too.
int ByMatte(const Sample& s) { return RoundedMix(s.source0, s.source1, s.matte[s.word]); }

TEST(AlphaMix, ByOneMatteBytePerWord) {
  for (const Format& format : {Bgra, Uyvy, Rgb24}) {
    SCOPED_TRACE(format.name);
    ForEachScene(format, {Style::Reference, Style::Best}, [](Scene& scene, Style style) {
      ASSERT_EQ(
          IxoCompositor().CompositeTwoSrcAndAlpha(scene.source0, scene.source1, scene.control, scene.target, style),
          kOk);
      scene.Expect(ByMatte);
    });
  }
}

TEST(AlphaMix, OnRawBuffers) {
  ForEachScene(Bgra, {Style::ScalarFixed, Style::IntegerSimd}, [](Scene& s, Style style) {
    ASSERT_EQ(
        IxoCompositor().CompositeTwoSrcAndAlpha(Words(s.source0), Words(s.source1), Words(s.control), Words(s.target),
                                                s.width, s.height, s.source0.GetPitch(0), s.source1.GetPitch(0),
                                                s.control.GetPitch(0), s.target.GetPitch(0), Number(style)),
        kOk);
    s.Expect(ByMatte);
  });
  // In place: the destination is source 0.
  ForEachScene(Bgra, [](Scene& s) {
    ASSERT_EQ(IxoCompositor().CompositeTwoSources(Words(s.target), Words(s.source1), Words(s.target), s.width, s.height,
                                                  s.target.GetPitch(0), s.source1.GetPitch(0), s.target.GetPitch(0),
                                                  Number(Style::IntegerSimd)),
              kOk);
    // The target was passed as source 0, so its bytes from before the call take that part.
    s.Expect([](const Sample& sample) { return RoundedMix(sample.former, sample.source1, sample.word1[3]); });
  });
}

TEST(Layering, WorkedNumbers) {
  const Picture a = Filled(Bgra(1, 1), {200, 100, 50, 255}), b = Filled(Bgra(1, 1), {10, 20, 30, 128});
  const Picture dark = Filled(Bgra(1, 1), {10, 20, 30, 40}), half = Filled(Bgra(1, 1), {200, 100, 50, 128});
  const Picture lowHigh = Filled(Bgra(1, 1), {0, 255, 0, 255}), highLow = Filled(Bgra(1, 1), {255, 0, 255, 0});
  const Picture matte = Filled(Key(1, 1), {128});
  // The mark goes on a copy, because the plain fade needs b without it.
  const Picture opaqueB(b), faded(Shaped(Bgra(1, 1))), mixed(Bgra(1, 1));
  opaqueB.image().SetAlphaChannelDescription(AlphaDescriptionEnum::Opaque);

  const ImageDescriptor shaped = Shaped(Yuv4224(2, 1), ShapedEnum::ShapedSecondForm);
  Picture opaqueA = Filled(Yuv4224(2, 1), {128, 16, 128, 16});
  const Picture videoB = Filled(shaped, {100, 235, 156, 16}), over(shaped);
  // Plane 1 is the alpha plane. The pixels of A are video black, which is zero once the offsets
  // are off.
  opaqueA.Fill({255}, 1);
  Picture clearA(opaqueA);
  clearA.Fill({0}, 1);

  const struct {
    const char* name;
    std::function<Status(Style)> run;
    // Several cases share a target, so the pixels are read through this reference straight after
    // the run, before another case overwrites them.
    const Picture& result;
    Bytes expected;
  } kCases[] = {
      {"fade",
       [&](Style s) {
         // First byte: B gives (10 * 128 + 127) / 255 = 5, then (5 * 127 + 200 * 128 + 127) / 255
         // = 103.
         return IxoCompositor().CompositeUnshapedAoverBwithFadeOfA(a.view(), b.view(), faded.view(), 0.5, s);
       },
       faded,
       {103, 55, 33, 192}},
      {"fade over opaque",
       [&](Style s) {
         // With B opaque its 10 is used as it is: (10 * 127 + 200 * 128 + 127) / 255 = 105.
         return IxoCompositor().CompositeUnshapedAoverBwithFadeOfA(a.view(), opaqueB.view(), faded.view(), 0.5, s);
       },
       faded,
       {105, 60, 40, 192}},
      {"own alpha",
       [&](Style s) { return IxoCompositor().CompositeTwoSources(dark.view(), half.view(), mixed.view(), s); },
       mixed,
       {105, 60, 40, 84}},
      {"matte",
       [&](Style s) {
         // A matte of 128 is just over half, so 0 to 255 gives 128 and 255 to 0 gives 127.
         return IxoCompositor().CompositeTwoSrcAndAlpha(lowHigh.view(), highLow.view(), matte.view(), mixed.view(), s);
       },
       mixed,
       {128, 127, 128, 127}},
      {"opaque over",
       [&](Style s) { return IxoCompositor().AoverB(opaqueA.view(), videoB.view(), over.view(), s); },
       over,
       {0, 0, 0, 0}},
      {"clear over",
       [&](Style s) { return IxoCompositor().AoverB(clearA.view(), videoB.view(), over.view(), s); },
       over,
       {0xE4, 219, 28, 0}},
  };
  for (const auto level : kAllLevels) {
    const ProcessorCap cap(level);
    for (const auto& [name, run, result, expected] : kCases) {
      for (const Style style : {Style::ScalarFixed, Style::Best}) {
        ASSERT_EQ(run(style), kOk) << name;
        EXPECT_EQ(result.Pixels(), expected) << name << ", style " << Number(style);
      }
    }
  }
}

}  // namespace
}  // namespace Ixo2::test
