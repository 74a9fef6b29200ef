/*
 * Times base colour correction on UYVY noise, once for each of three groups of settings and once
 * for all groups with clipping added. Small functions fill in their own fields of one settings
 * block, and Correct applies the ones named in its template arguments.
 */
#include "ixo2/base_color_correction.h"
#include "measure.h"

namespace Ixo2::bench {
namespace {

using BaseCC2::tagBASECOLORCORRINFO;

void AddLuma(tagBASECOLORCORRINFO& info) {
  info.nLumaBlack = 10;
  info.nLumaGamma = 20;
  info.nLumaWhite = -10;
  info.nBrightness = 5;
  info.nContrast = 20;
}

void AddHueAndSaturation(tagBASECOLORCORRINFO& info) {
  info.nHue = 30;
  info.nSaturation = 40;
}

void AddRgbLevels(tagBASECOLORCORRINFO& info) {
  info.nRedBlack = 20;
  info.nGreenGamma = -40;
  info.nBlueWhite = 30;
}

void AddClip(tagBASECOLORCORRINFO& info) { info.wFlags = BaseCC2::BCC_FLAG_CLIP_LUMA; }

template <auto... kAddSettings>
void Correct(benchmark::State& state) {
  // Zeroing comes first, since it would also wipe the size; fields that no setter touches stay 0.
  tagBASECOLORCORRINFO info = {};
  info.dwSize = sizeof info;
  (kAddSettings(info), ...);
  Frame source(formats::Uyvy), target(formats::Uyvy);
  Measure(state,
          [&] { return BaseCC2::BaseColorCorrection().Do(source.view, target.view, info, ProcessingStyleEnum::Best); });
}

// A plain function, because the commas of the template list would split the arguments of the
// IXO2_BENCHMARK macro.
void CorrectAll(benchmark::State& state) { Correct<AddLuma, AddHueAndSaturation, AddRgbLevels, AddClip>(state); }

IXO2_BENCHMARK("colorcorrect/luma", Correct<AddLuma>);
IXO2_BENCHMARK("colorcorrect/hue_saturation", Correct<AddHueAndSaturation>);
IXO2_BENCHMARK("colorcorrect/rgb_levels", Correct<AddRgbLevels>);
IXO2_BENCHMARK("colorcorrect/all", CorrectAll);

}  // namespace
}  // namespace Ixo2::bench
