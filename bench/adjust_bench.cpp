#include "ixo2/look_up_table.h"
#include "ixo2/posterize.h"
#include "measure.h"

namespace Ixo2::bench {
namespace {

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
