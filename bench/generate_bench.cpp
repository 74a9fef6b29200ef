/*
 * Times the drawing of wipe gradients into an 8-bit key frame. The pattern code is a template
 * argument, so each pattern becomes a function of its own to register.
 */
#include "ixo2/gradient_generator.h"
#include "measure.h"

namespace Ixo2::bench {
namespace {

template <uint32_t code>
void Wipe(benchmark::State& state) {
  Frame target(formats::Key);
  // The request is filled in once and passed by pointer to all calls. Its pitch and pixels come
  // from the target's view, so the frame must outlive it, and the aspect repeats the 1920 by 1080
  // shape of the frame.
  GradientGenerator2::WGrGradientData request{.width = kWidth,
                                              .height = kHeight,
                                              .pitch = target.view.GetPitch(0),
                                              .bitsPerSample = 8,
                                              .significantBits = 8,
                                              .maxValue = 255,
                                              .pixels = target.view.GetMemoryPointer(0),
                                              .aspect = 16.0f / 9,
                                              .sizeFraction = 1.0f / 12};
  Measure(state, [&] { return WGrGenerateGradient(&request, code); });
}
IXO2_BENCHMARK("generate/bar_wipe", Wipe<1>);
IXO2_BENCHMARK("generate/ellipse_wipe", Wipe<119>);
IXO2_BENCHMARK("generate/clock_wipe", Wipe<201>);
IXO2_BENCHMARK("generate/matrix_wipe", Wipe<310>);

}  // namespace
}  // namespace Ixo2::bench
