/*
 * Times the laying of one image over another for shaped, straight and mixed formats, and the
 * centring of a smaller image. Overlay takes descriptors and not formats, so that shaped variants
 * can be passed as well.
 */
#include "ixo2/mixup.h"
#include "measure.h"

namespace Ixo2::bench {
namespace {

using MixupPosition2::Mixup;

void Overlay(benchmark::State& state, const ImageDescriptor& over, const ImageDescriptor& under) {
  // The result takes the background's descriptor, so in the mixed run a YUV 4:2:2:4 foreground
  // ends up in a UYVY frame.
  Frame foreground(over), background(under), result(under);
  Measure(state, [&] { return Mixup().Do(foreground.view, background.view, result.view, ProcessingStyleEnum::Best); });
}

void ShapedBgra(benchmark::State& state) {
  Overlay(state, Shaped(formats::Bgra(kWidth, kHeight)), Shaped(formats::Bgra(kWidth, kHeight)));
}
IXO2_BENCHMARK("overlay/shaped_bgra", ShapedBgra);

void StraightBgra(benchmark::State& state) {
  Overlay(state, formats::Bgra(kWidth, kHeight), formats::Bgra(kWidth, kHeight));
}
IXO2_BENCHMARK("overlay/straight_bgra", StraightBgra);

void Yuv4224OverUyvy(benchmark::State& state) {
  Overlay(state, formats::Yuv4224(kWidth, kHeight), formats::Uyvy(kWidth, kHeight));
}
IXO2_BENCHMARK("overlay/yuv4224_over_uyvy", Yuv4224OverUyvy);

void CenterUyvy(benchmark::State& state) {
  // The source is 640 columns and 360 rows smaller than the result, so part of the result lies
  // outside the picture.
  Frame source(formats::Uyvy(1280, 720)), result(formats::Uyvy);
  Measure(state, [&] { return Mixup().Center(source.view, result.view, ProcessingStyleEnum::Best); });
}
IXO2_BENCHMARK("overlay/center_uyvy", CenterUyvy);

}  // namespace
}  // namespace Ixo2::bench
