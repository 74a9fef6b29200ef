/*
 * Times chroma and luma keying with integer SIMD on noise. The chroma runs make a keyer with
 * default settings inside the timed call, while the luma run reuses one.
 */
#include "ixo2/chroma_keyer.h"
#include "ixo2/table_keyers.h"
#include "measure.h"

namespace Ixo2::bench {
namespace {

constexpr auto kStyle = ProcessingStyleEnum::IntegerSimd;

void ChromaUyvy(benchmark::State& state) {
  Frame foreground(formats::Uyvy), background(formats::Uyvy), out(formats::Uyvy), key(formats::Key);
  Measure(state, [&] { return ChromaKeyerYUV().Do(foreground.view, &background.view, out.view, &key.view, kStyle); });
}
IXO2_BENCHMARK("key/chroma_uyvy", ChromaUyvy);

void ChromaYuv4444(benchmark::State& state) {
  Frame foreground(formats::Yuv4444), out(formats::Yuv4444), key(formats::Key);
  // No background is passed here, unlike in the UYVY run, so the two chroma times differ by more
  // than the pixel format.
  Measure(state, [&] { return ChromaKeyerYUV().Do(foreground.view, nullptr, out.view, &key.view, kStyle); });
}
IXO2_BENCHMARK("key/chroma_yuv4444", ChromaYuv4444);

void LumaUyvy(benchmark::State& state) {
  Frame source(formats::Uyvy), key(formats::Key);
  LumaKeyer keyer;
  Measure(state, [&] { return keyer.Do(source.view, key.view, nullptr, kStyle); });
}
IXO2_BENCHMARK("key/luma_uyvy", LumaUyvy);

}  // namespace
}  // namespace Ixo2::bench
