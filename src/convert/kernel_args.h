#pragma once

#include <algorithm>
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

/// How the lines of one side share chroma rows: in sets of `count` lines that lie `step` apart. The side's first line
/// is line `phase` of a picture whose chroma planes start where the side's do, so the set of a line at the top can
/// start above the side.
struct LineSharing {
  uint32_t count = 1;
  uint32_t step = 1;
  uint32_t phase = 0;

  constexpr LineSharing AtPhase(uint32_t first) const { return {count, step, first}; }
  constexpr uint32_t Period() const { return count * step; }
  constexpr bool IsFirstOfSet(uint32_t y) const { return (y + phase) % Period() < step; }
  /// Whether no line of the side above this one shares its chroma row, so that it writes the row.
  constexpr bool OwnsChroma(uint32_t y) const { return IsFirstOfSet(y) || y < step; }
  /// The line below that shares the chroma row of a line that owns it, or the line itself where the side has none.
  constexpr uint32_t PartnerOf(uint32_t y, uint32_t height) const {
    return count == 2 && IsFirstOfSet(y) && height - y > step ? y + step : y;
  }
  constexpr uint32_t ChromaRow(uint32_t y) const { return (y + phase) / Period() * step + (y + phase) % step; }
  /// A row that the plane lacks is replaced by the last one of the same field, or else by row 0.
  constexpr uint32_t ChromaRowToRead(uint32_t y, uint32_t chromaRows) const {
    uint32_t row = ChromaRow(y);
    while (row >= chromaRows && row > 0) row -= std::min(row, step);
    return row;
  }
  constexpr bool HasChromaRow(uint32_t y, uint32_t chromaRows) const { return ChromaRow(y) < chromaRows; }
};

/// Whole pictures: every line has a chroma row of its own, or progressive or interlaced 4:2:0.
inline constexpr LineSharing kOwnLines{1, 1};
inline constexpr LineSharing kProgressivePairs{2, 1};
inline constexpr LineSharing kInterlacedPairs{2, 2};

/// One side of a conversion: plane 0 holds packed pixels, or the luma of a planar layout.
template <class P>
struct PlaneSet {
  std::array<P, 4> planes{};
  /// 4:2:0 only: how the lines find their chroma rows.
  LineSharing lines = kOwnLines;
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
