#pragma once

#include <cstddef>
#include <cstdint>

#include "adjust/samples.h"
#include "image/plane.h"
#include "ixo2/status.h"
#include "runtime/arithmetic.h"

// The walk over packed 4:2:2 that tables, posterizing and colour adjustment share.
namespace Ixo2::adjust {

struct Pair {
  uint8_t cb, y0, cr, y1;
};
static_assert(sizeof(Pair) == 4);

/// Two planes of pairs, which may be the same.
struct PairPlanes {
  ConstPlane source;
  Plane target;
  Size size;
  int secondLuma = kUyvySecondLuma;  ///< The byte of an odd last pixel's pair that lies outside the target.
};

/// kOk if both views are packed 8-bit 4:2:2, in any component order.
Status CheckPairViews(const ImageView& source, const ImageView& target);
PairPlanes PairPlanesOf(const ImageView& source, const ImageView& target);

/// Maps one row by `Pair map(Pair, size_t x0, size_t x1)`, which is told the columns of the two pixels. An odd last
/// pixel is its own partner.
template <class Map>
void MapPairRow(const PairPlanes& planes, uint32_t y, Map map) {
  const size_t width = planes.size.width;
  if (width == 0) return;
  const uint8_t* from = planes.source.Row(y);
  uint8_t* to = planes.target.Row(y);
  const auto mapAt = [&](size_t x0, size_t x1) {
    const uint8_t* pair = from + 2 * x0;
    return map(Pair{pair[0], pair[1], pair[2], pair[3]}, x0, x1);
  };

  size_t x = 0;
  for (; x + 1 < width; x += 2) StoreUnaligned(to + 2 * x, mapAt(x, x + 1));
  if (x == width) return;
  const Pair last = mapAt(x, x);
  const uint8_t bytes[] = {last.cb, last.y0, last.cr, last.y1};
  for (int i = 0; i < 4; ++i) {
    if (i != planes.secondLuma) to[2 * x + i] = bytes[i];
  }
}

/// Maps every sample through the table of its channel.
void LookUpPairs(const PairPlanes& planes, const SampleTable& cb, const SampleTable& luma, const SampleTable& cr);

}  // namespace Ixo2::adjust
