/*
 * Runs ChromaKeyerYUV over generated pictures and compares its output and key with a pixel by
 * pixel model built on the formulas of chroma_model.h. Which formula applies depends on the
 * format, the style, the views given, the processor level and the column, and ArithmeticAt holds
 * that choice. ForEachKernel walks the combinations and ExpectModel runs the keyer and the model
 * on equal copies, so a write outside the region shows up as well. The remaining tests use fixed
 * colours with known results, and calls that must be refused before the output changes.
 */
#include <cmath>

#include "chroma_model.h"
#include "image/view_checks.h"
#include "support/picture.h"
#include "support/processor_cap.h"

namespace Ixo2::test {
namespace {

using namespace formats;
using Style = ProcessingStyleEnum;
using Level = CPUinstructionSetEnum;

constexpr Style kStyles[] = {Style::ScalarFloat, Style::ScalarFixed, Style::Best};

// One way to call the keyer. Rows on one side of the split are keyed and the others show the
// matte: with split 3 and keyAboveSplit, rows 0 to 2 are keyed and row 3 on is matte.
struct Call {
  KeyerSettings settings;
  Style style;
  bool withBackground, withKey;
  uint32_t split;
  bool keyAboveSplit;
};

struct Views {
  ImageView foreground, background, out, key;
};

// Gives the formula that the keyer is expected to use at column x. Vector code takes groups of
// four pixels and the remainder goes another way: at width 79, columns 0 to 75 are grouped and 76
// to 78 are the tail. The processor level is read at the time of the call, so the model has to run
// under the same cap as the keyer.
Arithmetic ArithmeticAt(const Call& call, const Views& views, uint32_t x, bool matte) {
  const bool grouped = x < views.out.GetWidth() / 4 * 4;
  if (call.style == Style::ScalarFixed) return Arithmetic::Fixed7;
  if (IsUyvy(views.out)) {
    const bool single = call.style == Style::Best && ProcessorLevelCap() >= Level::Sse && grouped && !matte;
    return single ? Arithmetic::Single : Arithmetic::OffsetFirst;
  }
  if (!call.withKey || call.withBackground || ProcessorLevelCap() < Level::Sse2) return Arithmetic::GainFirst;
  return grouped ? Arithmetic::Fixed14 : Arithmetic::Fixed14Tail;
}

// Writes what the keyer should leave at one pixel of the expected pictures. In a paired format two
// pixels share a four byte word, Cb Y Cr Y, so x = 5 lies in the word at byte 8. The even pixel
// writes the chroma and the first luma, the odd one just its own luma, though both pull their key
// from the shared chroma.
void ModelPixel(const Call& call, const Views& views, uint32_t x, uint32_t y) {
  const bool inPairs = IsUyvy(views.out), matte = call.keyAboveSplit ? y >= call.split : y < call.split;
  const uint32_t word = inPairs ? x / 2 * 4 : x * 4;
  const uint8_t *from = PlaneOf(views.foreground).Row(y) + word, *below = PlaneOf(views.background).Row(y) + word;
  uint8_t* to = PlaneOf(views.out).Row(y) + word;

  const Arithmetic arithmetic = ArithmeticAt(call, views, x, matte);
  // Matte rows take the key without the foreground's alpha in this case, so -1 is passed, which
  // the formulas read as no alpha.
  const bool ignoresAlpha = matte && call.style == Style::Best && ProcessorLevelCap() >= Level::Sse;
  const int alpha =
      HasAlphaPlane(views.foreground) && !ignoresAlpha ? PlaneOf(views.foreground, kAlphaChannel).Row(y)[x] : -1;
  const ModelKey pulled = Pull(arithmetic, call.settings, from[0], from[2]);
  const int keyByte = KeyByte(arithmetic, pulled.key, alpha);
  // A matte row shows the key as grey: the key byte goes into luma and the neutral 128 into
  // chroma, even over a background.
  const auto put = [&](int i, int keyed, int inMatte) {
    if (call.withBackground) keyed = Composite(arithmetic, pulled.key, alpha, keyed, below[i]);
    to[i] = static_cast<uint8_t>(matte ? inMatte : keyed);
  };

  if (inPairs && x % 2 == 1) {
    put(3, from[3], keyByte);
  } else {
    put(0, pulled.cb, 128);
    put(1, from[1], keyByte);
    put(2, pulled.cr, 128);
  }
  if (!inPairs) to[3] = call.withBackground && !matte ? 255 : from[3];
  // Unlike the fourth byte of a 4:4:4 pixel, the alpha plane becomes opaque in matte rows too.
  if (call.withBackground && HasAlphaPlane(views.out)) PlaneOf(views.out, kAlphaChannel).Row(y)[x] = 255;
  if (call.withKey) PlaneOf(views.key).Row(y)[x] = static_cast<uint8_t>(matte && !call.withBackground ? 255 : keyByte);
}

struct Geometry {
  Rectangle region;
  WhichFieldEnum field;
  Storage storage;
};

// The pictures end exactly at the right and bottom edges of the region, so a kernel that runs too
// far leaves the row. Settings must lie within the keyer's limits, because the model does not
// clamp them.
void ExpectModel(const Call& call, const Format& format, const Geometry& geometry) {
  const Rectangle region = geometry.region;
  const uint32_t width = region.getLeft() + region.getWidth(), height = region.getTop() + region.getHeight();
  const Picture foreground(format(width, height), geometry.storage, 1), background(format(width, height), kTight, 2);
  const Picture out(format(width, height), geometry.storage, 3), key(Key(width, height), kOddPitch, 4);
  // These copies are taken before the keyer runs, so bytes that it should not touch keep their old
  // values on both sides.
  const Picture expectedOut(out), expectedKey(key);
  const auto view = [&](const Picture& picture) { return picture.View(region, geometry.field); };

  ChromaKeyerYUV keyer = call.settings.Keyer();
  keyer.SetSplitScreenHeight(call.split, call.keyAboveSplit);
  Views actual{view(foreground), view(background), view(out), view(key)};
  // Four byte pixels, and the fixed point style, need an output pitch divisible by 4. After a
  // refusal the model is skipped, and both outputs must still equal their copies.
  const bool refused = (!IsUyvy(actual.out) || call.style == Style::ScalarFixed) && actual.out.GetPitch(0) % 4 != 0;
  ASSERT_EQ(keyer.Do(actual.foreground, call.withBackground ? &actual.background : nullptr, actual.out,
                     call.withKey ? &actual.key : nullptr, call.style),
            refused ? kUnsupportedPacking : kOk);

  const Views model{actual.foreground, actual.background, view(expectedOut), view(expectedKey)};
  for (uint32_t y = 0; y < model.out.GetHeight() && !refused; ++y) {
    for (uint32_t x = 0; x < model.out.GetWidth(); ++x) ModelPixel(call, model, x, y);
  }
  EXPECT_TRUE(SamePixels(out, expectedOut));
  EXPECT_TRUE(SamePixels(key, expectedKey));
}

// Runs the check for each format, style and choice of views, at the processor levels where kernels change.
template <class Check>
void ForEachKernel(Check check) {
  for (const Level level : {Level::MmxSse, Level::Sse, Level::Sse2}) {
    const ProcessorCap cap(level);
    for (const Format& format : {Yuv4444, Uyvy, Yuv4224}) {
      for (const Style style : kStyles) {
        // The low bit of given adds the background and the high bit the key, so 3 passes both.
        // Checking for a failure here stops further combinations after the first bad one.
        for (int given = 0; given < 4 && !testing::Test::HasFailure(); ++given) {
          SCOPED_TRACE(testing::Message()
                       << format.name << ", style " << static_cast<int>(style) << ", views " << given);
          check(format, style, given % 2 == 1, given >= 2);
        }
      }
    }
  }
}

TEST(ChromaKeyer, EachKernelHasItsArithmetic) {
  // These settings push the arithmetic to its limits: gains of 256 and offsets of 1 and -1
  // saturate the key, and an acceptance of 1 degree gives a slope of about 114.6, above the
  // model's cap of 100.
  const KeyerSettings kSettings[] = {
      {.hue = 225, .acceptance = 140, .saturation = 0.15, .spillAngle = 200, .offset = -0.1, .gain = 1.7},
      {.hue = 100, .acceptance = 60, .spillGain = 0.6, .offset = 0.2, .gain = 0.8, .invertBefore = true},
      {.hue = 300,
       .acceptance = 179,
       .spillAngle = 180,
       .spillGain = 256,
       .offset = 1,
       .gain = 256,
       .invertAfter = true},
      {.hue = 45, .acceptance = 179, .spillAngle = 359.7, .spillGain = 256, .offset = -1, .gain = 256},
      {.acceptance = 1, .offset = 0.5},
  };
  ForEachKernel([&](const Format& format, Style style, bool withBackground, bool withKey) {
    for (const KeyerSettings& settings : kSettings) {
      ExpectModel({settings, style, withBackground, withKey, 3, true}, format,
                  {{0, 0, 79, 4}, WhichFieldEnum::Frame, kAligned});
    }
  });
}

TEST(ChromaKeyer, ChangesOnlyItsRegionAtAnyGeometry) {
  // The widths include one pixel, which is all tail, and zero, where nothing may change.
  const Geometry kGeometries[] = {
      {{0, 0, 1, 3}, WhichFieldEnum::Frame, kTight},        {{0, 0, 14, 1}, WhichFieldEnum::Frame, kTight},
      {{2, 1, 21, 5}, WhichFieldEnum::OddLines, kBottomUp}, {{4, 0, 12, 3}, WhichFieldEnum::Frame, kOddPitch},
      {{2, 0, 0, 2}, WhichFieldEnum::Frame, kTight},        {{0, 0, 271, 1}, WhichFieldEnum::Frame, kTight},
  };
  ForEachKernel([&](const Format& format, Style style, bool withBackground, bool withKey) {
    for (const Geometry& geometry : kGeometries) {
      // With three rows the split is 1, so row 0 is matte and the rest keyed. With a single row it
      // is 0 and no row is matte.
      const uint32_t split = geometry.region.getHeight() / 3;
      ExpectModel({{.acceptance = 170}, style, withBackground, withKey, split, false}, format, geometry);
    }
  });
}

TEST(ChromaKeyer, WorkedColours) {
  // Equal settings give different results because the order of gain and offset differs. With
  // offset 0.25, gain 2 and a raw key of 0, Uyvy in ScalarFloat yields (0 + 0.25) * 2 = 0.5, key
  // 128, while Yuv4444 in Best yields 0 * 2 + 0.25, key 64.
  const struct {
    Format format;
    Style style;
    KeyerSettings settings;
    Bytes chroma;
    Bytes expected;  // Cb, Cr, key.
  } kCases[] = {
      {Uyvy, Style::Reference, {}, {255, 128}, {136, 85, 253}},
      {Uyvy, Style::FloatSimd, {}, {255, 128}, {136, 85, 253}},
      {Uyvy, Style::ScalarFloat, {.offset = 0.25, .gain = 2}, {200, 160}, {200, 160, 128}},
      {Uyvy, Style::ScalarFixed, {}, {255, 128}, {136, 85, 254}},
      {Yuv4444, Style::ScalarFixed, {}, {200, 160}, {163, 147, 80}},
      {Yuv4444, Style::ScalarFixed, {.acceptance = 120, .spillGain = 0}, {200, 160}, {200, 160, 107}},
      {Yuv4444, Style::ScalarFixed, {.saturation = 0.5}, {255, 128}, {255, 128, 0}},
      {Yuv4444, Style::Best, {.offset = -0.5}, {228, 128}, {41, 60, 71}},
      {Yuv4444, Style::Best, {.offset = 0.25, .gain = 2}, {200, 160}, {200, 160, 64}},
      // Settings out of range are clamped, and NaN counts as the lower bound.
      {Uyvy, Style::ScalarFixed, {NAN, NAN, NAN, NAN, NAN, NAN, 1e9}, {255, 128}, {255, 128, 0}},
      {Uyvy, Style::ScalarFloat, {400, 0, -1, -1, 0.5, 0, 1}, {255, 128}, {192, 128, 253}},
  };
  for (const auto& [format, style, settings, chroma, expected] : kCases) {
    Picture picture(format(4, 1)), key(Key(4, 1));
    picture.Fill({chroma[0], 50, chroma[1], 60});
    // The picture is both foreground and output, so keying in place is covered here. Its luma
    // values 50 and 60 must come through unchanged.
    ASSERT_EQ(settings.Keyer().Do(picture.view(), nullptr, picture.view(), &key.view(), style), kOk);
    const Bytes pixels = picture.Pixels();
    EXPECT_EQ(Bytes(pixels.end() - 4, pixels.end()), (Bytes{expected[0], 50, expected[1], 60}));
    EXPECT_EQ(key.Pixels(), Bytes(4, expected[2]));
  }
}

TEST(ChromaKeyer, ANewKeyerKeysEveryRowAndFillsAllOfTheOutputsAlpha) {
  Picture foreground(Yuv4224(8, 3)), background(Uyvy(6, 2), kTight, 2), out(Yuv4224(8, 3), kBottomUp), key(Key(8, 3));
  foreground.Fill({255, 50, 128, 60});
  // Described as opaque, the alpha plane must not scale the key, which stays at the 253 expected
  // without alpha.
  foreground.image().SetAlphaChannelDescription(AlphaDescriptionEnum::Opaque);
  key.Fill({7});
  ASSERT_EQ(ChromaKeyerYUV().Do(foreground.view(), &background.view(), out.view(), &key.view(), Style::Best), kOk);
  EXPECT_EQ(out.Pixels(1), Bytes(24, 255));
  // Keying covers the area common to the views, here 6 by 2, so the last two key bytes keep their
  // 7. The output's alpha is nevertheless filled over its full 8 by 3.
  EXPECT_EQ(Bytes(key.Row(1), key.Row(1) + 8), (Bytes{253, 253, 253, 253, 253, 253, 7, 7}));
  EXPECT_EQ(key.Row(2)[0], 7);
  // A matte row would have 128 here. The tolerance leaves room for the background, which still has
  // a weight of about 1/128.
  EXPECT_NEAR(out.Row(1)[0], 136, 1);
}

TEST(ChromaKeyer, RefusesOtherFormatsInAnyRole) {
  const auto k16 = AggregateBitsPerChannelEnum::Bits16;
  const Picture out(Uyvy(8, 2)), before(out), good(Uyvy(8, 2), kTight, 2), deepKey(WithDepth(Key(8, 2), k16));
  ChromaKeyerYUV keyer;
  for (const auto& descriptor :
       {Yuv422P(8, 2), Yuy2(8, 2), WithDepth(Uyvy(8, 2), k16), Bgra(8, 2), YCbCrA(8, 2), Yuv4444(8, 2)}) {
    const Picture bad(descriptor);
    EXPECT_EQ(keyer.Do(bad.view(), nullptr, out.view(), nullptr, Style::Best), kUnsupportedFormat);
    EXPECT_EQ(keyer.Do(good.view(), &bad.view(), out.view(), nullptr, Style::Best), kUnsupportedFormat);
    EXPECT_EQ(keyer.Do(good.view(), nullptr, out.view(), &bad.view(), Style::Best), kUnsupportedFormat);
    // Yuv4444 is refused beside Uyvy because the views must agree in format, but it can be keyed
    // onto itself.
    const bool keyable = descriptor.colorSpace == Space::YCbCr && descriptor.componentOrder == Order::CbYCrA &&
                         descriptor.bitsPerChannel != k16;
    EXPECT_EQ(keyer.Do(bad.view(), nullptr, bad.view(), nullptr, Style::Best), keyable ? kOk : kUnsupportedFormat);
  }
  EXPECT_EQ(keyer.Do(good.view(), nullptr, out.view(), &deepKey.view(), Style::Best), kUnsupportedFormat);
  EXPECT_TRUE(SamePixels(out, before));
}

TEST(ChromaKeyer, RefusesMissingMemoryBeforeItWrites) {
  const Picture out(Uyvy(8, 2)), before(out), good(Uyvy(8, 2), kTight, 2);
  Image invalid(nullptr, 16, Uyvy(8, 2), 1, 1), emptyPicture(Uyvy(8, 2), 3, 2), emptyKey(Key(8, 2), 3, 2);
  ChromaKeyerYUV keyer;
  for (ImageView bad : {ImageView(), ImageView(&invalid), ImageView(&emptyPicture)}) {
    EXPECT_EQ(keyer.Do(bad, nullptr, out.view(), nullptr, Style::Best), kMissingMemory);
    EXPECT_EQ(keyer.Do(good.view(), &bad, out.view(), nullptr, Style::Best), kMissingMemory);
  }
  ImageView key(&emptyKey);
  EXPECT_EQ(keyer.Do(good.view(), nullptr, out.view(), &key, Style::Best), kMissingMemory);

  ChannelDescriptor alpha;
  alpha.SetAlpha(1, 8, 2, ScanStyleEnum::Progressive, FieldPackingEnum::Progressive, 8);
  // With a background the keyer also fills the output's alpha plane, so that plane's memory has to
  // be checked before the first pixel is written. The channel is added last because it alters the
  // output used by the calls above.
  out.image().AddChannel(alpha, 3, 2);
  EXPECT_EQ(keyer.Do(good.view(), &good.view(), out.view(), nullptr, Style::Best), kMissingMemory);
  EXPECT_TRUE(SamePixels(out, before));
}

}  // namespace
}  // namespace Ixo2::test
