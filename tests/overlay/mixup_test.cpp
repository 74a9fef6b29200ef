/*
 * Compares Mixup's Do and Center with a model that works out one pixel at a time. Scenes draws
 * random pictures and views, Placed maps a pixel of the result back to a pixel of an input, and
 * Paint draws the expected picture into a copy, on the lines of the chosen field. The library then
 * runs under a processor cap and whole pictures are compared, so a write outside the region or
 * field fails too. Further tests pin down rounding, empty regions, 4:2:2 edges, field passes and
 * refusals.
 */
#include "ixo2/mixup.h"

#include <limits>
#include <optional>
#include <random>

#include "model.h"
#include "support/processor_cap.h"

namespace Ixo2::test {
namespace {

using MixupPosition2::Mixup;
using Level = CPUinstructionSetEnum;
using enum WhichFieldEnum;

Status Do(ImageView foreground, ImageView background, ImageView result) {
  return Mixup().Do(foreground, background, result, ProcessingStyleEnum::Best);
}

Status Center(ImageView source, ImageView result) {
  // The style is a bare number cast to the enum, and the tests still expect kOk, so Center must
  // not refuse a call over its style.
  return Mixup().Center(source, result, static_cast<ProcessingStyleEnum>(77));
}

int RightOf(const Rectangle& rect) { return rect.getLeft() + rect.getWidth(); }
int BottomOf(const Rectangle& rect) { return rect.getTop() + rect.getHeight(); }

int LinesToField(int y, WhichFieldEnum field) { return field != Frame && (y % 2 != 0) != (field == OddLines) ? 1 : 0; }

// An input, centred on the result.
struct Placed {
  Placed(const Picture& pixels, const ImageView& view, const ImageView& result, bool evenLeft)
      : picture(pixels), field(result.GetFieldOfInterest()) {
    // The cast comes before the division, so a negative difference is halved as a signed number,
    // towards zero: 4 - 9 = -5 gives -2.
    dx = static_cast<int>(result.GetImage()->GetWidth() - picture.image().GetWidth()) / 2;
    dy = static_cast<int>(result.GetImage()->GetHeight() - picture.image().GetHeight()) / 2;
    // An odd offset goes one to the left, 3 to 2 and -3 to -4. In 4:2:2 this keeps the even
    // pixels, which hold the chroma, on even columns.
    if (evenLeft && dx % 2 != 0) --dx;
    const Rectangle own = view.GetRegionOfInterest();
    region = {own.getLeft() + dx, own.getTop() + dy, own.getWidth(), own.getHeight()};
    shown = region.intersection(result.GetRegionOfInterest());
  }

  // What shows at a pixel of the result, from lines above `bottom`.
  std::optional<Pixel> At(int x, int y, bool ownFields, int bottom) const {
    if (x < shown.getLeft() || x >= RightOf(shown) || y < shown.getTop() || y >= BottomOf(shown)) return std::nullopt;
    if (ownFields) y += LinesToField(shown.getTop() - dy, field) - LinesToField(shown.getTop(), field);
    return y < bottom ? std::optional(GetPixel(picture, x - dx, y - dy)) : std::nullopt;
  }
  // Takes the bottom of the whole region, not of the shown part, so a line shifted down by one may
  // still come from just below the result's region.
  Pixel OnBlack(int x, int y) const { return At(x, y, true, BottomOf(region)).value_or(Black(IsYuv(picture))); }

  // A reference, so the picture must outlive this object.
  const Picture& picture;
  WhichFieldEnum field;
  int dx, dy;
  Rectangle region, shown;
};

template <class PixelAt>
void Paint(const Picture& picture, const ImageView& view, PixelAt pixelAt) {
  const Rectangle region = view.GetRegionOfInterest();
  for (int y = region.getTop(); y < BottomOf(region); ++y) {
    if (LinesToField(y, view.GetFieldOfInterest()) != 0) continue;
    for (int x = region.getLeft(); x < RightOf(region); ++x) SetPixel(picture, x, y, pixelAt(x, y));
  }
}

// Runs Do, and compares the whole result with the model. The result may be the background.
void ExpectOverlay(const Picture& fore, ImageView foreView, const Picture& back, ImageView backView,
                   const Picture& result, ImageView resultView, Level level) {
  const Picture foreBefore(fore), backBefore(back), foreInput(fore), backInput(back);
  const bool inPlace = &back == &result, bothHaveAlpha = HasAlpha(fore) && HasAlpha(back), yuv = IsYuv(back);
  // When the alpha forms differ, the straight input is premultiplied. This happens on the copies,
  // so the library still gets the pictures as they came.
  if (bothHaveAlpha && IsShaped(fore) != IsShaped(back)) Premultiply(IsShaped(fore) ? backInput : foreInput);
  // In place, the result's view also serves as the background's, and backView has no influence on
  // the expected picture.
  const Placed over(foreInput, foreView, resultView, true),
      under(backInput, inPlace ? resultView : backView, resultView, yuv);

  const int width = over.shown.getWidth();
  // The kernels round differently, so the model must know which one serves the visible width. At
  // Sse2, RGB of width 8 is wide, 6 is narrow and 7 is neither; YCbCr of width 9 is wide, 6 is
  // narrow and 3 is neither.
  const bool wide = level >= Level::Sse2 && (yuv ? width >= 8 : width % 4 == 0);
  const bool narrow = !wide && level >= Level::Sse && (yuv ? width >= 4 : width % 2 == 0);
  const bool straightOverAlpha = bothHaveAlpha && !IsShaped(foreInput);
  // Vector kernels round the foreground's share where the scalar one cuts it off. Alpha 100 over
  // 200 has a joint alpha of 100 + 122 = 222, and 25500 / 222 = 114.86 becomes 115 or 114.
  const Formula formula{yuv, IsShaped(foreInput), straightOverAlpha && (wide || narrow),
                        straightOverAlpha && yuv && !wide};
  const bool estimates = straightOverAlpha && (wide || (narrow && yuv));

  // In place, the conversion is expected over the whole background, even outside the region and
  // field. A separate result keeps its old pixels there.
  const Picture expected(inPlace ? backInput : result);
  const bool interlaced = fore.image().GetFieldPacking() == FieldPackingEnum::Interleaved;
  Paint(expected, resultView, [&](int x, int y) {
    const auto top = over.At(x, y, interlaced, BottomOf(over.shown));
    Pixel below = under.OnBlack(x, y);
    // Outside its view the background reads as black with alpha 0. Left so, a straight foreground
    // of alpha 128 would get a share of 255 and hide the black completely; with 255 here its share
    // is 128.
    if (!HasAlpha(back)) below[kAlpha] = 255;
    return top ? Over(*top, below, formula) : below;
  });
  // Read before Do runs, because Do may change the shaping of the result.
  const ShapedEnum shaping =
      IsShaped(back) ? ShapedEnum::Shaped : (HasAlpha(fore) ? fore : result).image().GetPixelShaping();

  const ProcessorCap cap(level);
  ASSERT_EQ(Do(foreView, backView, resultView), kOk);
  ASSERT_TRUE(SamePixels(result, expected, estimates ? 1 : 0));
  EXPECT_EQ(result.image().GetPixelShaping(), shaping);
  EXPECT_TRUE(SamePixels(fore, foreBefore));
  if (!inPlace) {
    EXPECT_TRUE(SamePixels(back, backBefore));
  }
}

// Small pictures and views of every awkward kind.
class Scenes {
 public:
  int Below(int limit) { return static_cast<int>(random_() % limit); }
  Level AnyLevel() { return kAllLevels[Below(std::size(kAllLevels))]; }
  WhichFieldEnum AnyField() { return std::array{Frame, EvenLines, OddLines}[Below(3)]; }

  Picture AnyPicture(const Format& format, const Picture* sizeOf = nullptr) {
    // A single line of this format is refused with kErrorObjectNotFound, as the refusals test has
    // it, while the scenes expect kOk.
    const int fewestLines = format.sampling == AggregateChannelSamplingEnum::Sampling4224 ? 2 : 1;
    const uint32_t width = sizeOf ? sizeOf->image().GetWidth() : 1 + Below(24);
    ImageDescriptor descriptor = format(width, sizeOf ? sizeOf->Rows() : fewestLines + Below(9));
    if (Below(2)) {
      const auto scan = Below(2) ? ScanStyleEnum::InterlacedEvenFirst : ScanStyleEnum::InterlacedOddFirst;
      descriptor = Interlaced(descriptor, scan);
    }
    descriptor.pixelShaping =
        std::array{ShapedEnum::Straight, ShapedEnum::Shaped, ShapedEnum::ShapedSecondForm}[Below(3)];
    const Storage storage = kAllStorages[Below(std::size(kAllStorages))];
    return Picture(descriptor, storage, random_());
  }

  ImageView AnyView(const Picture& picture) {
    const int width = picture.image().GetWidth(), height = picture.Rows();
    // Braces fix the order of the four draws from left to right. With parentheses the order, and
    // so the scenes, could change from one compiler to another.
    const Rectangle part{Below(width), Below(height), Below(width + 1), Below(height + 1)};
    const Rectangle region = Below(2) ? part : Rectangle(0, 0, width, height);
    return picture.View(region, AnyField());
  }

 private:
  // Has its default seed, so each run draws the same scenes and the traced scene number leads back
  // to a failure.
  std::mt19937 random_;
};

TEST(Mixup, CenterFollowsTheModelInAnyGeometry) {
  Scenes scenes;
  for (int scene = 0; scene < 1000; ++scene) {
    SCOPED_TRACE(scene);
    const Format format = kFormatPairs[scene % std::size(kFormatPairs)].background;
    const Picture source = scenes.AnyPicture(format), result = scenes.AnyPicture(format), expected(result);
    const ImageView sourceView = scenes.AnyView(source), resultView = scenes.AnyView(result);
    const Placed placed(source, sourceView, resultView, IsYuv(source));
    Paint(expected, resultView, [&](int x, int y) { return placed.OnBlack(x, y); });

    const ProcessorCap cap(scenes.AnyLevel());
    ASSERT_EQ(Center(sourceView, resultView), kOk);
    ASSERT_TRUE(SamePixels(result, expected));
    // Without alpha in the source the result keeps its own shaping, which is read from expected
    // because Paint leaves that mark alone.
    EXPECT_EQ(result.image().GetPixelShaping(), (HasAlpha(source) ? source : expected).image().GetPixelShaping());
  }
}

TEST(Mixup, DoFollowsTheModelInAnyGeometry) {
  Scenes scenes;
  // An ASSERT inside ExpectOverlay leaves just that helper, so the loop asks HasFailure in order
  // to stop at the first bad scene.
  for (int scene = 0; scene < 2400 && !HasFailure(); ++scene) {
    SCOPED_TRACE(scene);
    const FormatPair pair = kFormatPairs[scene % std::size(kFormatPairs)];
    const Picture fore = scenes.AnyPicture(pair.foreground), back = scenes.AnyPicture(pair.background);
    const Picture separate = scenes.AnyPicture(pair.background, scenes.Below(2) ? &back : nullptr);
    // About one scene in four works in place, with a result view drawn separately from the
    // background's.
    const Picture& result = scenes.Below(4) ? separate : back;
    const ImageView foreView = scenes.AnyView(fore), backView = scenes.AnyView(back),
                    resultView = scenes.AnyView(result);
    ExpectOverlay(fore, foreView, back, backView, result, resultView, scenes.AnyLevel());
  }
}

TEST(Mixup, EveryKernelFollowsItsFormulaAtEveryWidth) {
  for (const FormatPair& pair : kFormatPairs) {
    for (const ShapedEnum shaping : {ShapedEnum::Straight, ShapedEnum::Shaped}) {
      for (int width = 1; width <= 17; ++width) {
        SCOPED_TRACE(testing::Message() << pair.foreground.name << " over " << pair.background.name << ", " << width);
        const Picture fore(Shaped(pair.foreground(width, 24), shaping), kTight, 2);
        const Picture back(Shaped(pair.background(width, 24), shaping), kTight, 3), result(pair.background(width, 24));
        // Noise seldom has the ends of the range.
        for (int y = 0; y < 9; ++y) {
          if (HasAlpha(fore)) *SampleAt(fore, 0, y, kAlpha) = std::array<uint8_t, 3>{0, 1, 255}[y % 3];
          if (HasAlpha(back)) *SampleAt(back, 0, y, kAlpha) = std::array<uint8_t, 3>{0, 1, 255}[y / 3];
        }
        for (const Level level : kAllLevels) {
          // The view repeats the width because a 4:2:2 picture cannot be odd but a view of it can.
          ExpectOverlay(fore, fore.View({0, 0, width, 24}), back, back.view(), result, result.view(), level);
        }
      }
    }
  }
}

TEST(Mixup, OffsetsRoundTowardsZeroAndOddOnesMoveLeft) {
  const Picture fore(formats::Rgb24(1, 1)), wide(formats::Rgb24(9, 1)), result(formats::Rgb24(4, 1));
  // Center puts the single pixel at (4 - 1) / 2 = 1, while Do moves that odd offset to 0. The
  // background 9 wide gets -2, so pixel 1 of the result shows its pixel 3.
  ASSERT_EQ(Center(fore.view(), result.view()), kOk);
  EXPECT_EQ(GetPixel(result, 1, 0), GetPixel(fore, 0, 0));

  ASSERT_EQ(Do(fore.view(), wide.view(), result.view()), kOk);
  EXPECT_EQ(GetPixel(result, 0, 0), GetPixel(fore, 0, 0));
  EXPECT_EQ(GetPixel(result, 1, 0), GetPixel(wide, 3, 0));
}

TEST(Mixup, AnEmptyRegionShowsNothingHoweverFarOutItLies) {
  constexpr int32_t kFar = std::numeric_limits<int32_t>::max();
  // The centring offsets are 4 and 3, and adding either to kFar would overflow, so emptiness has
  // to be settled before a region is moved.
  for (const Rectangle& region : {Rectangle(0, kFar, 4, 0), Rectangle(kFar, 0, 0, 2)}) {
    const Picture small(formats::Rgb24(4, 2)), back(formats::Rgb24(12, 8), kTight, 2), result(formats::Rgb24(12, 8));
    ASSERT_EQ(Do(small.View(region), back.view(), result.view()), kOk);
    ASSERT_EQ(Center(small.view(), result.View(region, OddLines)), kOk);
    EXPECT_TRUE(SamePixels(result, back));
    ASSERT_EQ(Center(small.View(region), result.view()), kOk);
    EXPECT_EQ(result.Pixels(), Bytes(12 * 8 * 3, 0));
  }
}

TEST(Mixup, AnEdgeInsideAPairOfYuy2DividesItByThatOrder) {
  Picture fore(formats::Yuv4224(4, 2)), back(formats::Yuy2(4, 2)), result(formats::Yuy2(4, 2));
  fore.Fill({11, 12, 13, 14});
  fore.Fill({255, 0}, 1);
  back.Fill({21, 22, 23, 24});
  const ImageView first = back.View({0, 0, 1, 2}), three = result.View({0, 0, 3, 2});
  // The call under test is an argument, so it has run before this body starts. The refill at the
  // end prepares the next call: a 9 in an expected row is a byte that was not written.
  const auto expectRow = [&](Status status, const Bytes& row) {
    EXPECT_EQ(status, kOk);
    EXPECT_EQ(Bytes(result.Row(0), result.Row(0) + 8), row);
    result.Fill({9});
  };
  result.Fill({9});
  // The view ends inside the second pair. Pixel 2 owns bytes 4, 5 and 7 in Yuy2, and byte 6 is the
  // luma of pixel 3, which keeps its 9.
  expectRow(Center(back.view(), three), {21, 22, 23, 24, 21, 22, 9, 24});
  expectRow(Center(first, three), {21, 22, 128, 24, 128, 16, 9, 16});
  expectRow(Do(first, back.view(), three), {21, 22, 23, 24, 21, 22, 9, 24});
  expectRow(Do(fore.View({0, 0, 1, 2}), back.view(), three), {11, 12, 23, 14, 21, 22, 9, 24});
  expectRow(Do(fore.View({2, 0, 2, 2}), three, three), {9, 9, 9, 9, 11, 12, 9, 14});
}

TEST(Mixup, TwoFieldsInPlaceEqualOneFrameWhenAlphaFormsAreMixed) {
  for (const Format& format : {formats::Bgra, formats::Yuv4224}) {
    for (const bool shapedForeground : {false, true}) {
      const Picture fore(format(8, 5), kTight, 2), back(format(16, 11), kBottomUp), frame(format(16, 11));
      Premultiply(shapedForeground ? fore : back);
      ASSERT_EQ(Do(fore.view(), back.view(), frame.view()), kOk);

      Image twin = back.image();  // The same pixels, with a mark of its own.
      for (const WhichFieldEnum field : {EvenLines, OddLines}) {
        // The first pass already leaves the whole background premultiplied. If the second
        // converted it again, a sample of 200 with alpha 128 would go from 100 to 50 and no longer
        // match frame.
        ASSERT_EQ(Do(fore.view(), &twin, back.View({0, 0, 16, 11}, field)), kOk);
      }
      EXPECT_TRUE(SamePixels(back, frame)) << format.name << shapedForeground;
      EXPECT_TRUE(IsShaped(back));
    }
  }
}

TEST(Mixup, RefusalsChangeNeitherPixelsNorShaping) {
  const ImageDescriptor bgra = formats::Bgra(8, 4), uyvy = formats::Uyvy(8, 4), yuva = formats::Yuv4224(8, 4);
  ImageDescriptor separateFields = Interlaced(bgra);
  separateFields.fieldPacking = FieldPackingEnum::Separate;
  const struct {
    ImageDescriptor input, result;
    Status status;
    WhichFieldEnum field = Frame;
    // Do is expected to give the same status as Center unless a case names another one.
    Status ofDo = status;
  } cases[] = {
      {formats::Key(8, 4), bgra, Mixup::kUnsupportedColorSpace},
      {bgra, uyvy, Mixup::kFormatMismatch},
      {bgra, formats::Rgb24(8, 4), Mixup::kFormatMismatch},
      {formats::Yuv4224(6, 4), uyvy, Mixup::kFormatMismatch},
      {yuva, uyvy, Mixup::kFormatMismatch, Frame, Mixup::kAlphaPlaneMismatch},
      {formats::Yuv4444(8, 4), uyvy, kErrorFormatNotSupported},
      {formats::Yuv422P(8, 4), uyvy, kErrorFormatNotSupported},
      {uyvy, WithDepth(uyvy, AggregateBitsPerChannelEnum::Bits10), kErrorFormatNotSupported},
      {WithDepth(bgra, AggregateBitsPerChannelEnum::Bits16), bgra, kErrorFormatNotSupported},
      {separateFields, bgra, kErrorFormatNotSupported},
      {Interlaced(bgra, ScanStyleEnum::Progressive), bgra, kErrorFormatNotSupported},
      {formats::Yuv4224(8, 1), yuva, kErrorObjectNotFound},
      {bgra, bgra, kErrorUnknownFormat, FirstField},
  };
  for (const auto& refused : cases) {
    SCOPED_TRACE(&refused - cases);
    // The input is marked as shaped and the result is not, so a refused call that had already
    // copied the mark would show up below.
    const Picture input(Shaped(refused.input), kTight, 2), result(refused.result), before(result);
    EXPECT_EQ(Center(input.view(), result.View({0, 0, 8, 4}, refused.field)), refused.status);
    EXPECT_EQ(Do(input.view(), input.view(), result.View({0, 0, 8, 4}, refused.field)), refused.ofDo);
    EXPECT_TRUE(SamePixels(result, before));
    EXPECT_EQ(result.image().GetPixelShaping(), ShapedEnum::Straight);
  }

  const Picture picture(bgra);
  Image invalid(nullptr, 32, bgra, 1, 1);
  EXPECT_EQ(Do(picture.view(), ImageView(), picture.view()), kMissingMemory);
  EXPECT_EQ(Center(picture.view(), &invalid), kMissingMemory);
}

}  // namespace
}  // namespace Ixo2::test
