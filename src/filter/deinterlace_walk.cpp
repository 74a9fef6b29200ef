/*
 * Rebuilds the rows of one field from the current picture and its neighbours in time, and copies
 * the rows of the other field. The public functions wrap a scalar and a vector row routine in a
 * callback, and WalkRows calls it for each row to be rebuilt, with matching row triples from the
 * current picture and the references. What lies beyond the edges is settled once for all views
 * before the walk starts. The choice between scalar and vector code is made inside the callback,
 * from the processor's capabilities.
 */
#include "filter/deinterlace_walk.h"

#include "image/layout.h"

namespace Ixo2::filter {
namespace {

// Whether the pictures go on above the first and below the last row of a walk. A row that one picture lacks is replaced
// in all, so that motion is always measured between like rows.
struct Surroundings {
  // True only if all the views have an image row above their region. One view that starts at row 0
  // makes it false for the others too.
  bool above;
  bool below;
};

// The tops are widened to 64 bits, so top plus rows cannot wrap before it is compared with the
// image height.
template <class... Views>
Surroundings SurroundingsOf(uint32_t rows, const Views&... views) {
  const auto topOf = [](const ImageView& view) { return int64_t{view.GetRegionOfInterest().getTop()}; };
  return {((topOf(views) > 0) && ...), ((topOf(views) + rows < views.GetImage()->GetHeight()) && ...)};
}

// A missing neighbour is replaced by the other one, or else by the row itself.
RowTriple DeinterlaceNeighbourRows(ConstPlane plane, ptrdiff_t y, bool hasAbove, bool hasBelow) {
  // At the top edge both offsets become 1, at the bottom edge both become -1, and a picture of a
  // single row uses offset 0 twice. No row outside the picture is read.
  const int above = hasAbove ? -1 : (hasBelow ? 1 : 0);
  const int below = hasBelow ? 1 : above;
  return {plane.Row(y + above), plane.Row(y), plane.Row(y + below)};
}

// Calls `rebuild` with the output row, the rows of `current` and those of each reference.
template <class Rebuild, class... Views>
void WalkRows(WhichFieldEnum field, Rebuild rebuild, const ImageView& output, const ImageView& current,
              const Views&... references) {
  const Size size = CommonSize(output, current, references...);
  if (size.IsEmpty()) return;
  const WhichFieldEnum rebuiltLines = GetSpatialField(current.GetImage(), field);
  const Surroundings beyond = SurroundingsOf(size.height, output, current, references...);
  // Parity is counted from the top of the output image, not of its region: with a region top of 3,
  // the row y = 0 is an odd line.
  const uint32_t top = output.GetRegionOfInterest().getTop();
  const Image& image = *output.GetImage();
  const bool is422 = Is422(image.GetChannelSampling());
  const int secondLuma = SecondLumaOf(image);

  const auto walk = [&](Plane target, ConstPlane source, auto... referencePlanes) {
    for (uint32_t y = 0; y < size.height; ++y) {
      const auto around = [&](ConstPlane plane) {
        return DeinterlaceNeighbourRows(plane, y, y > 0 || beyond.above, y + 1 < size.height || beyond.below);
      };
      if (rebuiltLines == ((top + y) % 2 == 0 ? WhichFieldEnum::EvenLines : WhichFieldEnum::OddLines)) {
        rebuild(OutputRow{target.Row(y), size.width, secondLuma}, around(source), around(referencePlanes)...);
      } else if (is422) {
        CopyRows422({source.Row(y)}, {target.Row(y)}, {size.width, 1}, secondLuma);
      } else {
        // A 4:4:4:4 pixel has 4 bytes, so the row is copied as 4 * width bytes.
        CopyRows({source.Row(y)}, {target.Row(y)}, {4 * size.width, 1});
      }
    }
  };
  walk(PlaneOf(output), PlaneOf(current), PlaneOf(references)...);
}

template <auto kScalarRow, auto kVectorRow>
void WalkThreeViews(const ImageView& reference, const ImageView& current, const ImageView& output, WhichFieldEnum field,
                    KeyRule rule, const CPUcapabilities& processor) {
  // Lives for one whole walk, so differences kept by one rebuilt row can serve the next. It starts
  // with size 0, so the first row finds nothing kept.
  KeptDifferences kept;
  // WalkRows hands over the rows of the current picture first, while the row routines take the
  // reference first. Both are RowTriples, so the compiler would not notice a swap.
  const auto rebuild = [&](OutputRow row, RowTriple currentRows, RowTriple referenceRows) {
    if (processor.IsSSE_MMXsupported()) {
      kVectorRow(referenceRows, currentRows, row, rule, kept, simd::WidestRegisters(processor));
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
    // For the second field the partner row comes from the first picture, otherwise from the third.
    // The pointer is into one of the two triples already passed, with the same replacement at the
    // edges.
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
