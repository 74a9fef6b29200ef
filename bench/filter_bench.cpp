/*
 * Times the filters that look at neighbouring pixels or frames, and the histogram. Some take views
 * and others raw word pointers with a pitch, which WordsOf supplies. The defocus filters, the
 * window noise filter and the histogram are built once per run, while Deinterlace and the temporal
 * NoiseReduction are made anew inside the timed call, so their construction counts there.
 */
#include "ixo2/deep_defocus.h"
#include "ixo2/deinterlace.h"
#include "ixo2/histogram.h"
#include "ixo2/noise_reduction.h"
#include "measure.h"

namespace Ixo2::bench {
namespace {

constexpr auto kBest = ProcessingStyleEnum::Best;

// The frame may be const because the pointer comes from its view; the pixels behind it can still
// be written.
uint32_t* WordsOf(const Frame& frame) { return static_cast<uint32_t*>(frame.view.GetMemoryPointer(0)); }

// Taking the filter as a template parameter lets the single-threaded and the multithreaded class
// share this code. The same window is used in both directions, and the area given is the full
// frame.
template <class Filter>
void MeasureDefocus(benchmark::State& state, Filter filter, double window) {
  Frame source(formats::Bgra), target(formats::Bgra);
  Measure(state, [&] { return filter.Do(source.view, target.view, window, window, 0, kWidth, 0, kHeight, kBest); });
}

template <int kWindow>
void Defocus(benchmark::State& state) {
  MeasureDefocus(state, DeepDefocus(), kWindow);
}
IXO2_BENCHMARK("filter/defocus_15", Defocus<15>);
IXO2_BENCHMARK("filter/defocus_101", Defocus<101>);

void DefocusOnWorkers(benchmark::State& state) {
  MeasureDefocus(state, DeepDefocusMT(static_cast<uint32_t>(state.range(0)), 8), 15);
}
// Real time is needed here for the same reason as in any threaded run: the calling thread's
// processor time leaves out the other threads.
IXO2_BENCHMARK("filter/defocus_15_mt", DefocusOnWorkers)->RangeMultiplier(2)->Range(1, 8)->UseRealTime();

template <const Format& kFormat>
void DeinterlaceThreeViews(benchmark::State& state) {
  // The output is a frame of its own, so the call does not overwrite its inputs and repeated calls
  // work on the same data.
  Frame reference(kFormat), current(kFormat), output(kFormat);
  Measure(state, [&] {
    return Deinterlace().Do(reference.view, current.view, output.view, WhichFieldEnum::OddLines, 0.05, 4, kBest);
  });
}
IXO2_BENCHMARK("filter/deinterlace_uyvy", DeinterlaceThreeViews<formats::Uyvy>);
IXO2_BENCHMARK("filter/deinterlace_bgra", DeinterlaceThreeViews<formats::Bgra>);

// The same settings as in the run with three views, so the UYVY times of the two overloads can be
// compared.
void DeinterlaceFourViews(benchmark::State& state) {
  Frame first(formats::Uyvy), current(formats::Uyvy), third(formats::Uyvy), output(formats::Uyvy);
  Measure(state, [&] {
    return Deinterlace().Do(first.view, current.view, third.view, output.view, WhichFieldEnum::OddLines, 0.05, 4,
                            kBest);
  });
}
IXO2_BENCHMARK("filter/deinterlace_four_views", DeinterlaceFourViews);

void TemporalNoise(benchmark::State& state) {
  Frame a(formats::Uyvy), b(formats::Uyvy), c(formats::Uyvy), target(formats::Uyvy);
  // One pitch serves for sources and target alike, because all four frames have the same format
  // and size.
  const int32_t pitch = target.view.GetPitch(0);
  Measure(state, [&] {
    return NoiseReduction().DoFilterSAT(WordsOf(a), WordsOf(b), WordsOf(c), WordsOf(target), kWidth, kHeight, pitch,
                                        pitch, 4, 20, nullptr, nullptr, 0);
  });
}
IXO2_BENCHMARK("filter/temporal_noise", TemporalNoise);

void WindowNoise(benchmark::State& state) {
  Frame a(formats::Uyvy), b(formats::Uyvy), c(formats::Uyvy), target(formats::Uyvy);
  // The frames go in as an array of pointers. It is captured by reference and lives until Measure
  // returns.
  uint32_t* frames[] = {WordsOf(a), WordsOf(b), WordsOf(c)};
  const int32_t pitch = target.view.GetPitch(0);
  // Declared outside the lambda, so the array outlives all calls whether or not the filter keeps
  // the pointer.
  float levels[] = {4, 4, 4};
  NoiseReduction filter;
  filter.SetBaseNoiseLevel(levels);
  Measure(state, [&] {
    return filter.DoFilterSSF(frames, WordsOf(target), kWidth, kHeight, pitch, pitch, nullptr, 3, 3, 3,
                              NoiseReduction::AlphaControlEnum::PerChannel, true, 1, NoiseReduction::kMode422,
                              NoiseReduction::kVariantMeasuring);
  });
}
IXO2_BENCHMARK("filter/window_noise", WindowNoise);

void CountBgra(benchmark::State& state) {
  Frame frame(formats::Bgra);
  // The object is reused by all calls; only the counting is timed, not its construction.
  Histogram histogram(4);
  Measure(state, [&] { return histogram.Do(frame.view, 4, kBest); });
}
IXO2_BENCHMARK("filter/histogram_bgra", CountBgra);

}  // namespace
}  // namespace Ixo2::bench
