/*
 * Times the compositor's dissolve, alpha mix, two kinds of wipe and fill on full frames of noise.
 * The timed lambdas make a new IxoCompositor on each call, so its construction counts in the
 * result. All runs ask for the best processing style.
 */
#include "ixo2/compositor.h"
#include "measure.h"

namespace Ixo2::bench {
namespace {

constexpr auto kBest = ProcessingStyleEnum::Best;

// The format is a reference parameter of the template, so each format gives a separate function
// that can be registered under its own name.
template <const Format& kFormat>
void Dissolve(benchmark::State& state) {
  Frame source0(kFormat), source1(kFormat), target(kFormat);
  Measure(state, [&] { return IxoCompositor().CrossDissolve(source0.view, source1.view, target.view, 0.3, kBest); });
}
IXO2_BENCHMARK("composite/dissolve_bgra", Dissolve<formats::Bgra>);
IXO2_BENCHMARK("composite/dissolve_uyvy", Dissolve<formats::Uyvy>);

void AlphaMix(benchmark::State& state) {
  Frame source0(formats::Bgra), source1(formats::Bgra), target(formats::Bgra);
  Measure(state, [&] { return IxoCompositor().CompositeTwoSources(source0.view, source1.view, target.view, kBest); });
}
IXO2_BENCHMARK("composite/alpha_mix_bgra", AlphaMix);

void GradientWipe(benchmark::State& state) {
  // The gradient is noise too, not a smooth ramp, so neighbouring pixels get unrelated gradient
  // values. A branch taken per pixel would be hard to predict on such data.
  Frame source0(formats::Bgra), source1(formats::Bgra), gradient(formats::Key), target(formats::Bgra);
  Measure(state, [&] {
    return IxoCompositor().CompositeTwoSrcAndAlphaGradient(source0.view, source1.view, gradient.view, target.view, 0.5,
                                                           40, kBest);
  });
}
IXO2_BENCHMARK("composite/gradient_wipe_bgra", GradientWipe);

void BorderWipe(benchmark::State& state) {
  Frame source0(formats::Uyvy), source1(formats::Uyvy), gradient(formats::Key), target(formats::Uyvy);
  Measure(state, [&] {
    return IxoCompositor().CompositeTwoSrcAndAlphaGradientWithBorder(source0.view, source1.view, gradient.view,
                                                                     target.view, 0.5, 10, 20, 30, 0xFFFF0000, kBest);
  });
}
IXO2_BENCHMARK("composite/border_wipe_uyvy", BorderWipe);

void FillFrame(benchmark::State& state) {
  Frame target(formats::Bgra);
  // Fill has no source frame; what the target held before does not matter to the timing.
  Measure(state, [&] { return IxoCompositor().Fill(target.view, 0xFF336699, IxoCompositor::kAllBits, kBest); });
}
IXO2_BENCHMARK("composite/fill_bgra", FillFrame);

}  // namespace
}  // namespace Ixo2::bench
