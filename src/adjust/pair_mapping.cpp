#include "adjust/pair_mapping.h"

#include "image/view_checks.h"

namespace Ixo2::adjust {

Status CheckPairViews(const ImageView& source, const ImageView& target) {
  for (const ImageView* view : {&source, &target}) {
    if (!view->GetImage() || !view->GetImage()->GetImageDescriptor()) return kMissingMemory;
    if (!IsPacked8Bit(*view, 2)) return kUnsupportedFormat;
  }
  return HasMemory(source) && HasMemory(target) ? kOk : kMissingMemory;
}

PairPlanes PairPlanesOf(const ImageView& source, const ImageView& target) {
  return {PlaneOf(source), PlaneOf(target), CommonSize(source, target),
          IsUyvy(target) ? kUyvySecondLuma : kYuy2SecondLuma};
}

void LookUpPairs(const PairPlanes& planes, const SampleTable& cb, const SampleTable& luma, const SampleTable& cr) {
  for (uint32_t y = 0; y < planes.size.height; ++y) {
    MapPairRow(planes, y, [&](Pair pair, size_t, size_t) {
      return Pair{cb[pair.cb], luma[pair.y0], cr[pair.cr], luma[pair.y1]};
    });
  }
}

}  // namespace Ixo2::adjust
