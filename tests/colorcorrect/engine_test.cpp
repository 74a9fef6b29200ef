/*
 * Checks how the engine turns a settings record into a chain of correction stages and runs pixels
 * through it. The fixture sets up single stages with the record's values, and the expected result
 * is these stages applied one after another, so the tests show the choice and order of stages
 * rather than their arithmetic. Stages stay in an engine from one setup to the next, which makes
 * the order of calls matter. Further tests cover refusals, buffer use, idle stages and the header
 * trace.
 */
#include <gmock/gmock.h>

#include <new>
#include <vector>

#include "fixtures.h"

namespace Ixo2::colorcorrect {
namespace {

using namespace BaseCC2;

// The formula keeps pointers, so the stages must outlive it.
Formula OneAfterAnother(const std::vector<const CCorrectionStage*>& stages) {
  return [stages](Samples pair) {
    for (const CCorrectionStage* stage : stages) pair = Applied(*stage, pair);
    return pair;
  };
}

PackedForm ProcessOf(CColorCorrectionEngine& engine) {
  // Binds the engine's address, so the form sees later setups of the same engine.
  return std::bind_front(&CColorCorrectionEngine::Process, &engine);
}

// The stages that FullRecord can call for, with studio range.
class Engine : public testing::Test {
 protected:
  static constexpr Levels kLumaLevels{8, 15, -10};
  static constexpr BrightnessContrast kTone{5, 20};
  static constexpr std::array<Levels, 3> kRgbLevels{{{13, 12, 11}, {-16, -15, -14}, {19, -18, 17}}};

  Engine() {
    info.wFlags = BCC_FLAG_STUDIO_RANGE;
    levels.Setup(kLumaLevels, true, true);
    tone.Setup(kTone, true, true);
    levelsAndTone.Setup(kLumaLevels, kTone, true, true);
    hue.Setup(info.nHue, true, true);
    saturation.Setup(info.nSaturation, true, true);
    hueAndSaturation.Setup(info.nHue, info.nSaturation, true, true);
    rgb.Setup(kRgbLevels[kRed], kRgbLevels[kGreen], kRgbLevels[kBlue], true);
    clip.Setup(true, false, true, true);
  }

  template <Primary... kChannels>
  static tagBASECOLORCORRINFO RecordOf() {
    // The pack assigns just the channels named in the template list; luma, hue and flags stay as
    // EmptyRecord leaves them.
    std::array<Levels, 3> used;
    ((used[kChannels] = kRgbLevels[kChannels]), ...);
    tagBASECOLORCORRINFO record = EmptyRecord();
    record.nRedBlack = used[kRed].black;
    record.nRedGamma = used[kRed].gamma;
    record.nRedWhite = used[kRed].white;
    record.nGreenBlack = used[kGreen].black;
    record.nGreenGamma = used[kGreen].gamma;
    record.nGreenWhite = used[kGreen].white;
    record.nBlueBlack = used[kBlue].black;
    record.nBlueGamma = used[kBlue].gamma;
    record.nBlueWhite = used[kBlue].white;
    return record;
  }

  template <Primary... kChannels>
  static void ExpectOneRgbStage() {
    CChannelLevelsStage<kChannels...> stage;
    // A fresh engine is needed because stages of earlier setups would run as well.
    CColorCorrectionEngine fresh;
    EXPECT_EQ(fresh.Setup(RecordOf<kChannels...>(), true), stage.Setup(kRgbLevels[kChannels]..., true));
    EXPECT_TRUE(FollowsFormula(ProcessOf(fresh), OneAfterAnother({&stage})));
  }

  tagBASECOLORCORRINFO info = FullRecord();
  CColorCorrectionEngine engine;
  CLumaLevelsStage levels;
  CBrightnessContrastStage tone;
  CBrightnessContrastLevelsStage levelsAndTone;
  CHueStage hue;
  CSaturationStage saturation;
  CHueSaturationStage hueAndSaturation;
  CRGBLevelsStage rgb;
  CLegalRangeClipStage clip;
};

TEST_F(Engine, ChainsTheFusedStagesWhereverTheDestinationLies) {
  // Luma comes first, then chroma, RGB and the limits; one fused stage covers levels with tone and
  // another hue with saturation.
  ASSERT_EQ(engine.Setup(info, true), kOk);
  for (const Storage& storage : {kAligned, kUnaligned, kOddPitch}) {
    EXPECT_TRUE(
        FollowsFormula(ProcessOf(engine), OneAfterAnother({&levelsAndTone, &hueAndSaturation, &rgb, &clip}), storage));
  }
}

TEST_F(Engine, ChainsTheSeparateStagesInBothLayouts) {
  const ProcessorCap cap(Level::Scalar);  // Where packed and planar forms agree.
  // Levels and tone stay apart here, as do hue and saturation, which gives six stages where Setup
  // makes four. Both layouts run from this one setup.
  ASSERT_EQ(engine.SetupSeparate(info, true), kOk);
  const Formula formula = OneAfterAnother({&levels, &tone, &hue, &saturation, &rgb, &clip});
  EXPECT_TRUE(FollowsFormula(ProcessOf(engine), formula));
  EXPECT_TRUE(FollowsFormulaInPlanes(std::bind_front(&CColorCorrectionEngine::ProcessPlanar, &engine), formula, false));
}

TEST_F(Engine, PicksOneStageForTheChannelsInUse) {
  ExpectOneRgbStage<kRed>();
  ExpectOneRgbStage<kGreen>();
  ExpectOneRgbStage<kBlue>();
  ExpectOneRgbStage<kRed, kGreen>();
  ExpectOneRgbStage<kRed, kBlue>();
  ExpectOneRgbStage<kGreen, kBlue>();
}

TEST_F(Engine, KeepsTheStagesOfEarlierSetups) {
  CRedLevelsStage red;
  CBlueLevelsStage blue;
  red.Setup(kRgbLevels[kRed], true);
  blue.Setup(kRgbLevels[kBlue], true);
  engine.Setup(RecordOf<kRed>(), true);
  engine.Setup(RecordOf<kBlue>(), true);
  // An empty record removes nothing, so both earlier stages still run. Blue runs before red
  // although red was set up first: the engine's own order decides.
  engine.Setup(EmptyRecord(), true);
  EXPECT_TRUE(FollowsFormula(ProcessOf(engine), OneAfterAnother({&blue, &red})));

  // The stage for all three channels displaces the others.
  const auto setupAndProcess = [&](const Header& header, uint8_t* dst, const Header& srcHeader, const uint8_t* src,
                                   Field field) {
    // SetupAndProcess takes one header for both sides, so the source must be laid out like the
    // target; srcHeader itself is not passed on.
    EXPECT_EQ(header.dwUser1, srcHeader.dwUser1);
    return engine.SetupAndProcess(RecordOf<kRed, kGreen, kBlue>(), header, dst, src, field);
  };
  EXPECT_TRUE(FollowsFormula(setupAndProcess, OneAfterAnother({&rgb}), kOddPitch));
}

TEST_F(Engine, RefusesWithoutTouchingAPixel) {
  const Header header = Packed422Header(4, 2);
  // 65536 * 32768 pixels of 2 bytes come to 2^32 bytes, which no longer fits in 32 bits.
  Header planar = header, huge = Packed422Header(1 << 16, 1 << 15);
  planar.biPlanes = kPlanesPlanar;
  huge.dwAlignment = 1;
  tagBASECOLORCORRINFO tooShort = info;
  --tooShort.dwSize;

  EXPECT_EQ(engine.Setup(tooShort, true), kErrorInvalidArgument);
  EXPECT_EQ(engine.SetupSeparate(tooShort, true), kErrorInvalidArgument);
  EXPECT_EQ(engine.SetupAndProcess(tooShort, header, nullptr, nullptr, Field::Frame), kErrorInvalidArgument);
  // No stage is set up at this point, and three ways of processing give three different answers to
  // that. These calls must come before Setup(info), whose stages would stay.
  EXPECT_EQ(engine.SetupSeparate(EmptyRecord(), true), kOk);
  EXPECT_EQ(engine.SetupAndProcess(EmptyRecord(), header, nullptr, nullptr, Field::Frame), kOk);
  EXPECT_EQ(engine.Process(header, nullptr, header, nullptr, Field::Frame), kErrorUnspecifiedError);
  EXPECT_EQ(engine.ProcessPlanar(planar, {}, {}, Field::Frame), kErrorNotInitialized);

  engine.Setup(info, true);
  EXPECT_EQ(engine.ProcessPlanar(Header{}, {}, {}, Field::Frame), kErrorFormatNotSupported);
  // The pixel pointers are null, so the status has to be decided before the first access.
  EXPECT_EQ(engine.Process(planar, nullptr, header, nullptr, Field::Frame), kErrorUnknownFormat);
  EXPECT_EQ(engine.Process(header, nullptr, planar, nullptr, Field::Frame), kErrorUnknownFormat);
  EXPECT_EQ(engine.Process(header, nullptr, huge, nullptr, Field::Frame), kErrorConversionFailed);
  EXPECT_EQ(engine.Process(huge, nullptr, huge, nullptr, Field::Frame), kErrorOutOfMemory);
  EXPECT_EQ(engine.CopyLines(header, nullptr, huge, nullptr, Field::Frame), kErrorConversionFailed);
}

TEST_F(Engine, AllocatesOnlyForAnUnalignedDestination) {
  struct : CColorCorrectionEngine {
    // Throwing here turns a request for a buffer into a visible failure, so a call that returns
    // kOk did without one.
    void* Alloc(size_t) override { throw std::bad_alloc(); }
  } starved;
  starved.Setup(info, true);
  const Picture aligned(formats::Uyvy(6, 2), kAligned), unaligned(formats::Uyvy(6, 2), kUnaligned), before = unaligned;
  // The unaligned side is the source here, which needs no buffer; swapped below, it is the
  // destination, and the exception leaves before a pixel is written.
  EXPECT_EQ(starved.Process(HeaderOf(aligned), aligned.Row(0), HeaderOf(unaligned), unaligned.Row(0), Field::Frame),
            kOk);
  EXPECT_THROW(starved.Process(HeaderOf(unaligned), unaligned.Row(0), HeaderOf(aligned), aligned.Row(0), Field::Frame),
               std::bad_alloc);
  EXPECT_TRUE(SamePixels(unaligned, before));
}

template <class Stage, class... Zeros>
void ExpectIdleUntilItHasSettings(Zeros... zeros) {
  const Header header = Packed422Header(2, 1);
  Stage stage;
  // Apply answers differently before Setup and after a Setup with neutral values, and needs no
  // pixels in either state, as the null pointers show.
  EXPECT_EQ(stage.Apply(header, nullptr, header, nullptr, Field::Frame), kErrorNotInitialized);
  stage.Setup(zeros...);
  EXPECT_EQ(stage.Apply(header, nullptr, header, nullptr, Field::Frame), kErrorNothingToDo);
}

TEST(CorrectionStages, AreIdleUntilTheyHaveSettings) {
  ExpectIdleUntilItHasSettings<CLumaLevelsStage>(Levels{}, true, true);
  ExpectIdleUntilItHasSettings<CBrightnessContrastStage>(BrightnessContrast{}, true, true);
  ExpectIdleUntilItHasSettings<CBrightnessContrastLevelsStage>(Levels{}, BrightnessContrast{}, true, true);
  ExpectIdleUntilItHasSettings<CHueSaturationStage>(0, 0, true, true);
  ExpectIdleUntilItHasSettings<CRedBlueLevelsStage>(Levels{}, Levels{}, true);
  ExpectIdleUntilItHasSettings<CLegalRangeClipStage>(false, false, true, false);
}

#ifndef _WIN32  // There the trace goes to the debugger.
TEST(HeaderDump, WritesTheTitleAsItStands) {
  testing::internal::CaptureStderr();
  // The title holds a percent sign: used as a format string, %s would ask for an argument that is
  // not there.
  DumpBitmapHeader(0, "100%s\n", Packed422Header(720, 576));
  EXPECT_THAT(testing::internal::GetCapturedStderr(),
              testing::AllOf(testing::StartsWith("100%s\nbiSize             = 160\nbiWidth            = 720\n"),
                             testing::EndsWith("dwYUVVSubSampling  = 0\nCompression RGB=0 BI_YUV=56555940\n")));
}
#endif

}  // namespace
}  // namespace Ixo2::colorcorrect
