/*
 * Premultiplies colour by alpha, for BGRA and for 4:2:2:4. The BGRA kernel runs vectors over the
 * full width; the 4:2:2:4 kernel leaves the last columns to scalar code and then copies alpha over
 * unchanged.
 */
#include "convert/scalar/kernels.h"
#include "convert/scalar/walk.h"
#include "convert/shaping_kernels.h"
#include "convert/shaping_lanes.h"
#include "convert/simd/channels.h"
#include "convert/simd/frame.h"
#include "convert/simd/kernels.h"

namespace Ixo2::convert {

using namespace layout;

void ShapeBGRA_MMX(const KernelArgs& args) {
  simd::WithRegisters(RegistersOf(args), [&]<class V>() {
    ConvertGroups<V, Bgra, Bgra>(args, args.size.width, [](SourceRow from, TargetRow to) {
      StorePixels(to.main, MapPixels(LoadPixels<V>(from.main), [](V pixels) { return ShapeBgraPixels(pixels); }));
    });
  });
}

void ShapeYUV4224_MMX(const KernelArgs& args) {
  if (!args.MayUseIntegerSse()) return ShapeYUV4224_C(args);
  const uint32_t columns = WholeSteps(args, 16);
  simd::WithRegisters(RegistersOf(args), [&]<class V>() {
    // The target is described as plain Uyvy because this loop writes colour only. The alpha plane
    // follows at the end.
    ConvertGroups<V, Yuv4224, Uyvy>(args, columns, [](SourceRow from, TargetRow to) {
      const V alpha = V::Load(from.alpha);
      ShapeUyvyPairs(V::Load(from.main), WidenLow8(alpha)).Store(to.main);
      ShapeUyvyPairs(V::Load(from.main + V::kBytes), WidenHigh8(alpha)).Store(to.main + V::kBytes);
    });
  });
  const auto shape = [](Pixel pixel) { return ShapeYCbCr(pixel); };
  // Continues at the column where the vectors stopped, again writing colour only.
  ConvertPixels<Yuv4224, Uyvy>(args, shape, columns);
  CopyAlphaPlane(args);
}

}  // namespace Ixo2::convert
