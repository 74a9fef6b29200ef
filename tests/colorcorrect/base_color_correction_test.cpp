/*
 * Checks the colour correction that one settings record describes, with a fresh
 * BaseColorCorrection for each call. Some tests compare a full record with its parts run in turn,
 * others give exact bytes for one setting or look for pixels that must stay untouched. The
 * refusals also fix an order of checks: record size comes before missing memory, missing memory
 * before a mismatch in picture size, format before the shortcut for an empty record, and that
 * shortcut before the field.
 */
#include <algorithm>

#include "fixtures.h"

namespace Ixo2::colorcorrect {
namespace {

using namespace BaseCC2;

Status Correct(ImageView source, ImageView target, const tagBASECOLORCORRINFO& info) {
  return BaseColorCorrection().Do(source, target, info, ProcessingStyleEnum::Best);
}

TEST(BaseColorCorrection, OneRecordEqualsItsGroupsOneAfterAnother) {
  tagBASECOLORCORRINFO all = FullRecord();
  tagBASECOLORCORRINFO luma = EmptyRecord(), chroma = EmptyRecord(), rgb = all, clip = EmptyRecord();
  luma.nBrightness = all.nBrightness;
  luma.nContrast = all.nContrast;
  luma.nLumaWhite = all.nLumaWhite;
  luma.nLumaGamma = all.nLumaGamma;
  luma.nLumaBlack = all.nLumaBlack;
  chroma.nHue = all.nHue;
  chroma.nSaturation = all.nSaturation;
  rgb.nBrightness = rgb.nContrast = rgb.nLumaWhite = rgb.nLumaGamma = rgb.nLumaBlack = rgb.nHue = rgb.nSaturation = 0;
  // rgb was copied from all further up, so it does not pick up this assignment.
  all.wFlags = clip.wFlags = BCC_FLAG_CLIP_LUMA | BCC_FLAG_NARROW_CHROMA;

  for (const Level level : kAllLevels) {
    const ProcessorCap cap(level);
    const Picture source(formats::Uyvy(38, 5)), expected(formats::Uyvy(38, 5), kAligned);
    // The groups do not commute, since clamping and rounding lose information, so they must run in
    // this order: luma, chroma, RGB, limits.
    for (const auto& group : {luma, chroma, rgb, clip})
      ASSERT_EQ(Correct(expected.view(), expected.view(), group), kOk);
    for (const Storage& storage : {kTight, kAligned, kOddPitch}) {
      const Picture target(formats::Uyvy(38, 5), storage, 2), inPlace(formats::Uyvy(38, 5), storage);
      ASSERT_EQ(Correct(source.view(), target.view(), all), kOk);
      ASSERT_EQ(Correct(inPlace.view(), inPlace.view(), all), kOk);
      EXPECT_TRUE(SamePixels(target, expected)) << storage;
      EXPECT_TRUE(SamePixels(inPlace, expected)) << storage;
    }
  }
}

TEST(BaseColorCorrection, EachSettingAndFlagWorksAlone) {
  // Bytes stand as Cb, Y0, Cr, Y1. Brightness 40 takes luma 230 to 270, limited to 255; contrast
  // -255 takes 10 to 255 - 10 = 245; white -30 scales 128 by 225 / 255 to 113; gamma 50 acts as a
  // square root, 255 * sqrt(64 / 255) = 128; black 20 takes 128 to 20 + 128 * 235 / 255 = 138. Hue
  // -64 turns chroma by -45 degrees, so 127 above centre becomes 90 on both axes, and saturation
  // 64 stretches 72 above centre to 114.
  const struct {
    void (*set)(tagBASECOLORCORRINFO&);
    Bytes from, to;
  } cases[] = {
      {[](auto& r) { r.nBrightness = 40; }, {0, 10, 255, 230}, {0, 50, 255, 255}},
      {[](auto& r) { r.nContrast = -255; }, {0, 10, 255, 230}, {0, 245, 255, 25}},
      {[](auto& r) { r.nLumaWhite = -30; }, {0, 128, 255, 255}, {0, 113, 255, 225}},
      {[](auto& r) { r.nLumaGamma = 50; }, {0, 1, 255, 64}, {0, 16, 255, 128}},
      {[](auto& r) { r.nLumaBlack = 20; }, {0, 0, 255, 128}, {0, 20, 255, 138}},
      {[](auto& r) { r.nHue = -64; }, {255, 0, 128, 255}, {218, 0, 218, 255}},
      {[](auto& r) { r.nSaturation = 64; }, {200, 0, 240, 255}, {242, 0, 255, 255}},
      {[](auto& r) { r.wFlags = BCC_FLAG_STUDIO_RANGE; }, {0, 0, 255, 255}, {16, 16, 240, 235}},
      {[](auto& r) { r.wFlags = BCC_FLAG_CLIP_LUMA; }, {0, 0, 255, 255}, {16, 16, 240, 235}},
      {[](auto& r) { r.wFlags = BCC_FLAG_NARROW_CHROMA; }, {0, 0, 255, 255}, {44, 0, 212, 255}},
  };
  for (const auto& c : cases) {
    tagBASECOLORCORRINFO info = EmptyRecord();
    c.set(info);
    Picture picture(formats::Uyvy(2, 2));
    picture.Fill(c.from);
    ASSERT_EQ(Correct(picture.view(), picture.view(), info), kOk);
    // The last row is compared, so a correction that stopped after the first would fail.
    EXPECT_EQ(Bytes(picture.Row(1), picture.Row(1) + 4), c.to) << "case " << &c - cases;
  }
}

// Negative contrast mirrors luma about mid-grey, and half a turn mirrors chroma about 128: twice gives the start,
// except that chroma 0 comes back as 1.
TEST(BaseColorCorrection, MirrorsUndoThemselves) {
  tagBASECOLORCORRINFO negative = EmptyRecord(), halfTurn = EmptyRecord();
  negative.nContrast = -255;
  halfTurn.nHue = 256;
  for (const Level level : kLevels) {
    const ProcessorCap cap(level);
    for (const tagBASECOLORCORRINFO& info : {negative, halfTurn}) {
      const Picture source(formats::Uyvy(37, 4), kOddPitch), picture = source, expected = source;
      for (uint32_t row = 0; row < 4; ++row) {
        // Chroma sits at the even bytes. A 0 lies 128 below centre, its mirror 256 is limited to
        // 255, and that mirrors back to 1. For the contrast record the condition ends the loop at
        // once, because 255 - x loses nothing.
        for (uint32_t x = 0; info.nHue != 0 && x < expected.RowBytes(); x += 2) {
          expected.Row(row)[x] = std::max<uint8_t>(expected.Row(row)[x], 1);
        }
      }
      ASSERT_EQ(Correct(picture.view(), picture.view(), info), kOk);
      // Without this check a correction that did nothing would pass the final comparison.
      EXPECT_FALSE(SamePixels(picture, source));
      ASSERT_EQ(Correct(picture.view(), picture.view(), info), kOk);
      EXPECT_TRUE(SamePixels(picture, expected)) << "hue " << info.nHue << ", level " << static_cast<int>(level);
    }
  }
}

TEST(BaseColorCorrection, WritesTheStoredRowsOfTheSourcesFieldAndNothingElse) {
  const Picture source(formats::Uyvy(10, 5)), frame = source;
  ASSERT_EQ(Correct(frame.view(), frame.view(), FullRecord()), kOk);
  // Neither this rectangle nor the target's field has an effect: the expectation takes full rows,
  // chosen by the source's field.
  const Rectangle ignored(2, 1, 2, 2);
  for (const Storage& storage : kAllStorages) {
    for (const WhichFieldEnum field : {WhichFieldEnum::EvenLines, WhichFieldEnum::OddLines}) {
      const Picture target(formats::Yuv4224(16, 8), storage, 2), expected = target;
      for (uint32_t row = field == WhichFieldEnum::OddLines; row < 5; row += 2) {
        // Rows pair up in memory order. In a bottom-up target of 8 rows, source row 1 therefore
        // lands in picture row 7 - 1 = 6.
        std::copy_n(frame.Row(row), frame.RowBytes(),
                    expected.Row(storage.origin == OriginEnum::BottomUp ? 7 - row : row));
      }
      ASSERT_EQ(Correct(source.View(ignored, field), target.View(ignored, WhichFieldEnum::FirstField), FullRecord()),
                kOk);
      EXPECT_TRUE(SamePixels(target, expected)) << storage;
    }
  }
}

TEST(BaseColorCorrection, WritesNothingForARecordThatAsksForNothing) {
  const Picture source(formats::Uyvy(4, 2)), target(formats::Uyvy(4, 2), kTight, 2), before = target;
  const ImageView temporal = source.View({0, 0, 4, 2}, WhichFieldEnum::FirstField);
  // The two bytes after the record count as part of it once dwSize covers them; the 1 then makes
  // the record look non-empty.
  struct {
    tagBASECOLORCORRINFO info = EmptyRecord();
    uint8_t more[2] = {0, 1};
  } longer;
  EXPECT_EQ(Correct(temporal, target.view(), longer.info), kOk);
  // With the further bytes it passes that first test, but still sets up no stage.
  longer.info.dwSize = sizeof longer;
  EXPECT_EQ(Correct(temporal, target.view(), longer.info), BaseColorCorrection::kUnsupportedField);
  EXPECT_EQ(Correct(source.view(), target.view(), longer.info), kOk);

  tagBASECOLORCORRINFO unknownFlag = EmptyRecord();
  // The next bit after the narrow-chroma flag selects no stage, so the target must stay as it was.
  unknownFlag.wFlags = BCC_FLAG_NARROW_CHROMA << 1;
  EXPECT_EQ(Correct(source.view(), target.view(), unknownFlag), kOk);
  EXPECT_TRUE(SamePixels(target, before));
}

TEST(BaseColorCorrection, RefusesOtherFormatsOnEitherSide) {
  const Picture good(formats::Uyvy(4, 2)), goodBefore = good;
  for (const ImageDescriptor& descriptor :
       {formats::Bgra(4, 2), formats::Yuv4444(4, 2), formats::Yuy2(4, 2), formats::Yuv422P(4, 2),
        formats::Yuv422PB(4, 2), WithDepth(formats::Uyvy(4, 2), AggregateBitsPerChannelEnum::Bits10),
        WithDepth(formats::Uyvy(4, 2), AggregateBitsPerChannelEnum::Bits16)}) {
    const Picture bad(descriptor), badBefore = bad;
    EXPECT_EQ(Correct(bad.view(), good.view(), FullRecord()), kUnsupportedFormat);
    EXPECT_EQ(Correct(good.view(), bad.view(), FullRecord()), kUnsupportedFormat);
    EXPECT_EQ(Correct(good.view(), bad.view(), EmptyRecord()), kUnsupportedFormat);
    EXPECT_TRUE(SamePixels(bad, badBefore));
  }
  EXPECT_TRUE(SamePixels(good, goodBefore));
}

TEST(BaseColorCorrection, RefusesWhatItCannotWalk) {
  const Picture target(formats::Uyvy(4, 2)), before = target;
  const Picture wider(formats::Uyvy(6, 2)), taller(formats::Uyvy(4, 3)), oneLine(formats::Uyvy(4, 1));
  Image invalid(nullptr, 8, formats::Uyvy(4, 2), 1, 1), withoutMemory(formats::Uyvy(4, 2), 1, 16);
  const struct {
    ImageView source;
    Status status;
  } cases[] = {
      {ImageView(), kMissingMemory},
      {&invalid, kMissingMemory},
      {&withoutMemory, kMissingMemory},
      {oneLine.view(), kMissingMemory},
      {wider.view(), kUnsupportedFormat},
      {taller.view(), kUnsupportedFormat},
      {before.View({0, 0, 4, 2}, WhichFieldEnum::SecondField), BaseColorCorrection::kUnsupportedField},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Correct(c.source, target.view(), FullRecord()), c.status) << "case " << &c - cases;
    // Missing memory is reported whichever side has it. The larger sources are left out of the
    // swap, since a target may be larger than its source, as the 16 by 8 one above is.
    if (c.status == kMissingMemory) {
      EXPECT_EQ(Correct(target.view(), c.source, FullRecord()), kMissingMemory) << "case " << &c - cases;
    }
  }
  tagBASECOLORCORRINFO tooShort = FullRecord();
  --tooShort.dwSize;
  EXPECT_EQ(Correct(ImageView(), target.view(), tooShort), kUnsupportedFormat);
  EXPECT_TRUE(SamePixels(target, before));
}

}  // namespace
}  // namespace Ixo2::colorcorrect
