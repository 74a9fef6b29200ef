#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "image/plane.h"
#include "ixo2/deep_defocus.h"

// The kernels of DeepDefocus, on pixels of four bytes. They return its statuses.
namespace Ixo2::filter {

/// Columns or rows from `begin` up to, but not including, `end`.
struct Span {
  int32_t begin = 0;
  int32_t end = 0;

  /// The part that lies in a line of this length. A span that starts before the line counts as empty.
  Span Within(uint32_t length) const {
    return begin < 0 ? Span{} : Span{begin, static_cast<int32_t>(std::min<int64_t>(end, length))};
  }
  bool IsEmpty() const { return begin >= end; }
};

struct BoxFilterJob {
  ConstPlane source;
  Plane target;
  Size size;
  Span columns;  ///< These two select the pixels to write.
  Span rows;
  uint32_t bitsPerChannel = 8;

  Span Columns() const { return columns.Within(size.width); }
  Span Rows() const { return rows.Within(size.height); }
  bool WritesNothing() const { return Columns().IsEmpty() || Rows().IsEmpty(); }
};

/// Reflects an index about the first and the last of `length` places.
inline ptrdiff_t Mirror(int64_t index, uint32_t length) {
  if (index < 0) index = -index;
  return static_cast<ptrdiff_t>(index < length ? index : 2 * int64_t{length} - index - 2);
}

inline uint64_t AreaOf(Size window) { return uint64_t{window.width} * window.height; }

inline Status CheckRegion(Size size) {
  constexpr uint32_t kLimit = 1u << 31;
  return size.width > kLimit || size.height > kLimit ? DeepDefocus::kRegionTooLarge : kOk;
}

/// A window that passes is small enough for one reflection to land inside the region.
inline Status CheckWindow(Size size, Size window) {
  if (window.IsEmpty()) return DeepDefocus::kEmptyWindow;
  if (window.width % 2 == 0 || window.height % 2 == 0) return DeepDefocus::kEvenWindow;
  if (window.width >= size.width || window.height >= size.height) return DeepDefocus::kWindowTooLarge;
  return CheckRegion(size);
}

/// Divides by a window's area within 32 bits.
struct FixedPointDivisor {
  uint32_t multiplier;
  int preShift;
  int totalShift;

  uint32_t Divide(uint32_t sum) const { return ((sum >> preShift) * multiplier) >> (totalShift - preShift); }
};

/// Nothing for an area above 65536.
std::optional<FixedPointDivisor> DefocusMultiplier(uint64_t area, uint32_t bitsPerChannel);

/// Running sums. The first truncates; the other two round, and give the same bytes as each other.
Status DefocusBoxFilter_C(const BoxFilterJob& job, Size window);
Status DefocusBoxFilter_SSE(const BoxFilterJob& job, Size window);
Status DefocusBoxFilter_SSE2(const BoxFilterJob& job, Size window);

/// Sums each window afresh, and rounds.
Status DefocusBoxFilterReference(const BoxFilterJob& job, Size window);
/// The same over the part of the window that lies in a disc as wide as the window.
Status DefocusBoxFilterCircular(const BoxFilterJob& job, Size window);
/// The same over a window of any real size from 1 up; pixels at its edge count by the part that it covers.
Status DefocusBoxFilterFractional(const BoxFilterJob& job, double windowWidth, double windowHeight);

}  // namespace Ixo2::filter
