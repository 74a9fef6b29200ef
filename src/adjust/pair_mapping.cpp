/*
 * Checks two packed 4:2:2 views, gathers their planes and common size, and maps the pairs through
 * one table per channel. PairPlanesOf dereferences the target's image, so CheckPairViews must have
 * passed first.
 */
#include "adjust/pair_mapping.h"

#include <bit>

#include "image/view_checks.h"

namespace Ixo2::adjust {

Status CheckPairViews(const ImageView& source, const ImageView& target) {
  for (const ImageView* view : {&source, &target}) {
    if (!HasImage(*view)) return kMissingMemory;
    if (!IsPacked8Bit(*view, 2)) return kUnsupportedFormat;
  }
  return HasMemory(source) && HasMemory(target) ? kOk : kMissingMemory;
}

PairPlanes PairPlanesOf(const ImageView& source, const ImageView& target) {
  return {PlaneOf(source), PlaneOf(target), CommonSize(source, target), SecondLumaOf(*target.GetImage())};
}

void LookUpPairs(const PairPlanes& planes, const SampleTable& cb, const SampleTable& luma, const SampleTable& cr) {
  // With each entry already at its place in the pair, the four need no shifting to be joined.
  const auto placed = [](const SampleTable& table, int byte) {
    return Tabulate([&](int sample) { return uint32_t{table[sample]} << 8 * byte; });
  };
  const std::array words = {placed(cb, 0), placed(luma, 1), placed(cr, 2), placed(luma, 3)};
  for (uint32_t y = 0; y < planes.size.height; ++y) {
    MapPairRow(planes, y, [&](Pair pair, size_t, size_t) {
      // On a little-endian machine the lowest byte of the word is cb: entries 0x10, 0x20, 0x30 and
      // 0x40 join to 0x40302010, which lands in memory in the order of Pair.
      return std::bit_cast<Pair>(words[0][pair.cb] | words[1][pair.y0] | words[2][pair.cr] | words[3][pair.y1]);
    });
  }
}

}  // namespace Ixo2::adjust
