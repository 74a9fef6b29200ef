#pragma once

#include <array>
#include <cstdint>
#include <limits>

#include "convert/int_kernel_params.h"
#include "image/layout.h"
#include "image/plane.h"
#include "ixo2/cpu_capabilities.h"
#include "ixo2/pixel_format_code.h"

namespace Ixo2::convert {

inline constexpr uint32_t kCbPlane = 1;
inline constexpr uint32_t kCrPlane = 2;
inline constexpr uint32_t kAlphaPlane = kAlphaChannel;

/// One side of a conversion: plane 0 holds packed pixels, or the luma of a planar layout.
template <class P>
struct PlaneSet {
  std::array<P, 4> planes{};
  /// 4:2:0 only: the chroma rows that exist, which can be fewer than the lines need. A source has at least one.
  uint32_t chromaRows = std::numeric_limits<uint32_t>::max();

  P& operator[](uint32_t index) { return planes[index]; }
  const P& operator[](uint32_t index) const { return planes[index]; }
};
using SourcePlanes = PlaneSet<ConstPlane>;
using TargetPlanes = PlaneSet<Plane>;

/// What every conversion and shaping kernel takes. All planes that its layouts use are there, except for a
/// `_OneBuffer` entry. Source and target may be the same memory where their pixels have the same size.
struct KernelArgs {
  SourcePlanes source;
  TargetPlanes target;
  Size size;
  /// The integer path fills in all of it, the other paths only `transform`.
  IntKernelParams params;
  uint8_t alpha = 255;  ///< For sources that have none.
  PlusFunction plusFunction = PlusFunction::None;
  ShapedEnum targetShaping = ShapedEnum::Straight;
  CPUinstructionSetEnum level = CPUinstructionSetEnum::Scalar;
  bool mmxOnly = false;

  bool HasSse2() const { return level >= CPUinstructionSetEnum::Sse2; }
  bool MayUseSse() const { return level >= CPUinstructionSetEnum::Sse && !mmxOnly; }
  bool MayUseIntegerSse() const { return level >= CPUinstructionSetEnum::MmxSse && !mmxOnly; }
};

using Kernel = void (*)(const KernelArgs& args);

}  // namespace Ixo2::convert
