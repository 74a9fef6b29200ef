/*
 * Turns a settings record into stages that are ready to run. The public entry points first check
 * the record's size and, except for Setup, whether it is all zero; SetupStages then sets up a
 * stage for each group of settings that is not zero. With `fuse` it prefers one combined stage for
 * two luma or two chroma groups. Stages that a record does not mention keep their earlier state.
 */
#include "colorcorrect/engine.h"

namespace Ixo2::colorcorrect {
namespace {

// A longer record is accepted; its extra bytes count only in IsDefault.
bool IsTooShort(const tagBASECOLORCORRINFO& info) { return info.dwSize < sizeof info; }

}  // namespace

bool CColorCorrectionEngine::IsDefault(const tagBASECOLORCORRINFO& info) {
  const auto* bytes = reinterpret_cast<const uint8_t*>(&info);
  // The loop trusts dwSize, so that many bytes must be readable, even past the end of the known
  // structure. A single flag is enough to make a record not default.
  for (size_t i = sizeof info.dwSize; i < info.dwSize; ++i) {
    if (bytes[i] != 0) return false;
  }
  return true;
}

Status CColorCorrectionEngine::Setup(const tagBASECOLORCORRINFO& info, bool buildTables) {
  // A default record still counts as a set-up here, although it makes no stage valid.
  return IsTooShort(info) ? kErrorInvalidArgument : SetupStages(info, buildTables, /*fuse=*/true);
}

Status CColorCorrectionEngine::SetupSeparate(const tagBASECOLORCORRINFO& info, bool buildTables) {
  if (IsTooShort(info)) return kErrorInvalidArgument;
  return IsDefault(info) ? kOk : SetupStages(info, buildTables, /*fuse=*/false);
}

Status CColorCorrectionEngine::SetupAndProcess(const tagBASECOLORCORRINFO& info, const Header& header, uint8_t* dst,
                                               const uint8_t* src, Field field) {
  if (IsTooShort(info)) return kErrorInvalidArgument;
  // This comes before Process, so stages from earlier set-ups do not run for a default record.
  if (IsDefault(info)) return kOk;
  if (const Status status = Setup(info, /*buildTables=*/true); status < 0) return status;
  return Process(header, dst, header, src, field);
}

// No stage's Setup can fail, so only the last result matters.
Status CColorCorrectionEngine::SetupStages(const tagBASECOLORCORRINFO& info, bool buildTables, bool fuse) {
  isSetUp_ = true;
  const bool studioRange = info.wFlags & BaseCC2::BCC_FLAG_STUDIO_RANGE;
  // Studio range alone is enough to bring in the clip stage, even if all other settings are 0.
  const bool clipLuma = studioRange || (info.wFlags & BaseCC2::BCC_FLAG_CLIP_LUMA);
  const bool narrowChroma = info.wFlags & BaseCC2::BCC_FLAG_NARROW_CHROMA;

  const Levels levels{info.nLumaBlack, info.nLumaGamma, info.nLumaWhite};
  const BrightnessContrast tone{info.nBrightness, info.nContrast};
  const bool hasLevels = !CLumaLevelsStage::AreAllZero(levels);
  const bool hasTone = !CBrightnessContrastStage::AreAllZero(tone);
  // Fusing needs both groups: with levels but no brightness or contrast, lumaLevels_ is used
  // whatever `fuse` says.
  if (fuse && hasLevels && hasTone) {
    brightnessContrastLevels_.Setup(levels, tone, buildTables, studioRange);
  } else {
    if (hasLevels) lumaLevels_.Setup(levels, buildTables, studioRange);
    if (hasTone) brightnessContrast_.Setup(tone, buildTables, studioRange);
  }

  const bool hasHue = !CHueStage::AreAllZero(info.nHue);
  const bool hasSaturation = !CSaturationStage::AreAllZero(info.nSaturation);
  if (fuse && hasHue && hasSaturation) {
    hueSaturation_.Setup(info.nHue, info.nSaturation, buildTables, studioRange);
  } else {
    if (hasHue) hue_.Setup(info.nHue, buildTables, studioRange);
    if (hasSaturation) saturation_.Setup(info.nSaturation, buildTables, studioRange);
  }

  // This has to be a statement of its own: the RGB stage must be set up even when the clip's
  // result is the one returned. A record with only luma or chroma settings gets kOk from here.
  const Status rgbResult = SetupRgbStage({info.nRedBlack, info.nRedGamma, info.nRedWhite},
                                         {info.nGreenBlack, info.nGreenGamma, info.nGreenWhite},
                                         {info.nBlueBlack, info.nBlueGamma, info.nBlueWhite}, buildTables);
  return clipLuma || narrowChroma ? clip_.Setup(clipLuma, narrowChroma, buildTables, studioRange) : rgbResult;
}

Status CColorCorrectionEngine::SetupRgbStage(Levels red, Levels green, Levels blue, bool buildTables) {
  const bool hasRed = !CRedLevelsStage::AreAllZero(red);
  const bool hasGreen = !CGreenLevelsStage::AreAllZero(green);
  const bool hasBlue = !CBlueLevelsStage::AreAllZero(blue);
  // The tests go from three channels down to one. With a single-channel test first, a record with
  // red and green would lose its green.
  if (hasRed && hasGreen && hasBlue) return rgb_.Setup(red, green, blue, buildTables);
  if (hasRed && hasGreen) return redGreen_.Setup(red, green, buildTables);
  if (hasRed && hasBlue) return redBlue_.Setup(red, blue, buildTables);
  if (hasGreen && hasBlue) return greenBlue_.Setup(green, blue, buildTables);
  if (hasRed) return red_.Setup(red, buildTables);
  if (hasGreen) return green_.Setup(green, buildTables);
  return hasBlue ? blue_.Setup(blue, buildTables) : kOk;
}

}  // namespace Ixo2::colorcorrect
