/*
 * Times conversions between pixel formats in a fixed processing style, and the unshaping of
 * frames. Source, target and converter are made once per run and reused by the timed calls.
 */
#include "ixo2/color_space_converter.h"
#include "measure.h"

namespace Ixo2::bench {
namespace {

using enum ProcessingStyleEnum;

template <const Format& kFrom, const Format& kTo, ProcessingStyleEnum kStyle>
void Convert(benchmark::State& state) {
  Frame source(kFrom), target(kTo);
  ColorSpaceConverter converter;
  Measure(state, [&] { return converter.Do(source.view, target.view, kStyle); });
}
// The extra parentheses keep the commas of the template list from splitting the macro's arguments.
IXO2_BENCHMARK("convert/bgra_to_uyvy_scalar", (Convert<formats::Bgra, formats::Uyvy, ScalarFloat>));
IXO2_BENCHMARK("convert/uyvy_to_bgra_scalar", (Convert<formats::Uyvy, formats::Bgra, ScalarFloat>));
IXO2_BENCHMARK("convert/bgra_to_yuv4444_sse", (Convert<formats::Bgra, formats::Yuv4444, FloatSimd>));
IXO2_BENCHMARK("convert/uyvy_to_bgra_generic", (Convert<formats::Uyvy, formats::Bgra, Generic>));

template <const Format& kFormat>
void UnshapeFrame(benchmark::State& state) {
  // The source descriptor is passed through Shaped while the target keeps the plain format.
  // Unshape takes the target first, unlike Do.
  Frame source(Shaped(kFormat(kWidth, kHeight))), target(kFormat);
  Measure(state, [&] { return Unshape(target.view, source.view); });
}
IXO2_BENCHMARK("convert/unshape_bgra", UnshapeFrame<formats::Bgra>);
IXO2_BENCHMARK("convert/unshape_yuv4224", UnshapeFrame<formats::Yuv4224>);

}  // namespace
}  // namespace Ixo2::bench
