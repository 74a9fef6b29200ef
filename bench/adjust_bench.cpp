/*
 * Times colour adjustment, a look-up table and posterizing on full frames of noise. Frames and
 * filters are built and set up before Measure is called, so the timed lambdas hold nothing but the
 * Do call. The two colour runs share one set of settings but differ in both pixel format and
 * processing style, so their times do not compare the formats alone.
 */
#include "ixo2/color_adjustment.h"
#include "ixo2/look_up_table.h"
#include "ixo2/posterize.h"
#include "measure.h"

namespace Ixo2::bench {
namespace {

void MeasureAdjustment(benchmark::State& state, const Format& format, ProcessingStyleEnum style) {
  Frame source(format), target(format);
  ColorAdjustment adjustment;
  // The setters run once, ahead of the timing. Anything Do might put off until its first call
  // would fall into Measure's untimed trial call.
  adjustment.SetBrightness(0.1);
  adjustment.SetContrast(1.2);
  adjustment.SetSaturation(0.8);
  adjustment.SetHue(25);
  adjustment.SetYgamma(0.9);
  Measure(state, [&] { return adjustment.Do(source.view, target.view, style); });
}

void ColorBgra(benchmark::State& state) { MeasureAdjustment(state, formats::Bgra, ProcessingStyleEnum::IntegerSimd); }
IXO2_BENCHMARK("adjust/color_bgra", ColorBgra);

void ColorUyvy(benchmark::State& state) { MeasureAdjustment(state, formats::Uyvy, ProcessingStyleEnum::ScalarFloat); }
IXO2_BENCHMARK("adjust/color_uyvy", ColorUyvy);

void LookUpUyvy(benchmark::State& state) {
  Frame source(formats::Uyvy), target(formats::Uyvy);
  InvertLUT tables;
  Measure(state, [&] { return tables.Do(source.view, target.view, ProcessingStyleEnum::Best); });
}
IXO2_BENCHMARK("adjust/lut_uyvy", LookUpUyvy);

void PosterizeUyvy(benchmark::State& state) {
  Frame source(formats::Uyvy), target(formats::Uyvy);
  Posterize posterize;
  posterize.SetLevels(6);
  Measure(state, [&] { return posterize.Do(source.view, target.view, ProcessingStyleEnum::Best); });
}
IXO2_BENCHMARK("adjust/posterize_uyvy", PosterizeUyvy);

}  // namespace
}  // namespace Ixo2::bench
