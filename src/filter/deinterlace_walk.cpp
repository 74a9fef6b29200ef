#include "filter/deinterlace_walk.h"

#include "image/layout.h"

namespace Ixo2::filter {
namespace {

// The rows, relative to a rebuilt one, that serve as its neighbours.
struct Neighbors {
  int above;
  int below;

  RowTriple Around(ConstPlane plane, ptrdiff_t y) const {
    return {plane.Row(y + above), plane.Row(y), plane.Row(y + below)};
  }
};

// A neighbour that one picture lacks is replaced in all, so that motion is always measured between like rows.
template <class... Views>
Neighbors DeinterlaceNeighbourRows(uint32_t y, const Views&... views) {
  const auto lineOf = [&](const ImageView& view) { return view.GetRegionOfInterest().getTop() + y; };
  const bool hasAbove = ((lineOf(views) > 0) && ...);
  const bool hasBelow = ((lineOf(views) + 1 < views.GetImage()->GetHeight()) && ...);
  const int above = hasAbove ? -1 : (hasBelow ? 1 : 0);
  return {above, hasBelow ? 1 : above};
}

// Calls `rebuild` with the output row, the rows of `current` and those of each reference.
template <class Rebuild, class... Views>
void WalkRows(WhichFieldEnum field, Rebuild rebuild, const ImageView& output, const ImageView& current,
              const Views&... references) {
  const Size size = CommonSize(output, current, references...);
  if (size.IsEmpty()) return;
  const WhichFieldEnum rebuiltLines = GetSpatialField(current.GetImage(), field);
  const Image& image = *output.GetImage();
  const int secondLuma = SecondLumaOf(image);
  const ConstPlane source = PlaneOf(current);
  const Plane target = PlaneOf(output);

  for (uint32_t y = 0; y < size.height; ++y) {
    const bool isEven = (output.GetRegionOfInterest().getTop() + y) % 2 == 0;
    if (rebuiltLines == (isEven ? WhichFieldEnum::EvenLines : WhichFieldEnum::OddLines)) {
      const Neighbors neighbors = DeinterlaceNeighbourRows(y, output, current, references...);
      rebuild(OutputRow{target.Row(y), size.width, secondLuma}, neighbors.Around(source, y),
              neighbors.Around(PlaneOf(references), y)...);
    } else if (Is422(image.GetChannelSampling())) {
      CopyRows422({source.Row(y)}, {target.Row(y)}, {size.width, 1}, secondLuma);
    } else {
      CopyRows({source.Row(y)}, {target.Row(y)}, {4 * size.width, 1});
    }
  }
}

template <auto kScalarRow, auto kVectorRow>
void WalkThreeViews(const ImageView& reference, const ImageView& current, const ImageView& output, WhichFieldEnum field,
                    KeyRule rule, const CPUcapabilities& processor) {
  const auto rebuild = [&](OutputRow row, RowTriple currentRows, RowTriple referenceRows) {
    if (processor.IsSSE_MMXsupported()) {
      kVectorRow(referenceRows, currentRows, row, rule, simd::WidestRegisters(processor));
    } else {
      kScalarRow(referenceRows, currentRows, row, rule);
    }
  };
  WalkRows(field, rebuild, output, current, reference);
}

}  // namespace

void Deinterlace4444(const ImageView& reference, const ImageView& current, const ImageView& output,
                     WhichFieldEnum field, KeyRule rule, const CPUcapabilities& processor) {
  WalkThreeViews<DeinterlaceRow4444_C, DeinterlaceRow4444_SSE>(reference, current, output, field, rule, processor);
}

void Deinterlace422(const ImageView& reference, const ImageView& current, const ImageView& output, WhichFieldEnum field,
                    KeyRule rule, const CPUcapabilities& processor) {
  WalkThreeViews<DeinterlaceRow422_C, DeinterlaceRow422_SSE>(reference, current, output, field, rule, processor);
}

void Deinterlace422FourView(const ImageView& first, const ImageView& current, const ImageView& third,
                            const ImageView& output, WhichFieldEnum field, KeyRule rule,
                            const CPUcapabilities& processor) {
  const auto rebuild = [&](OutputRow row, RowTriple currentRows, RowTriple firstRows, RowTriple thirdRows) {
    const uint8_t* partner = field == WhichFieldEnum::SecondField ? firstRows.current : thirdRows.current;
    const FourViewRows rows{firstRows, currentRows, thirdRows, partner};
    if (processor.IsSSE_MMXsupported()) {
      DeinterlaceRowFourView_SSE(rows, row, rule, simd::WidestRegisters(processor));
    } else {
      DeinterlaceRowFourView_C(rows, row, rule);
    }
  };
  WalkRows(field, rebuild, output, current, first, third);
}

}  // namespace Ixo2::filter
