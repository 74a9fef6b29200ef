/*
 * Runs a correction form over pictures of awkward sizes and compares the outcome with a formula
 * applied pair by pair. Check builds a source, a target and an expectation copied from the target
 * before the form runs, so a stray write shows as well as a wrong value. PairAt hides the
 * difference between packed and planar storage, which lets one formula serve both. The
 * FollowsFormula functions wrap a packed form, a stage or a planar form in the signature that
 * Check calls.
 */
#include "fixtures.h"

namespace Ixo2::colorcorrect {
namespace {

struct Geometry {
  int32_t width;
  uint32_t height;
  Field field;
};

// The first has every value in each of a pair's four bytes. No row is a multiple of 16 bytes long.
constexpr Geometry kGeometries[] = {
    {518, 7, Field::Frame}, {1, 2, Field::Frame}, {6, 3, Field::EvenRows}, {21, 5, Field::OddRows}};

// Rows count from 0. A field takes a row when both comparisons agree: with EvenRows, row 2 gives
// false == false and is taken, and OddRows takes rows 1 and 3 out of five.
bool HasRow(Field field, uint32_t row) { return field == Field::Frame || (row % 2 == 1) == (field == Field::OddRows); }

// Returns pointers in the order of Samples for either layout. Pair 3 lies at bytes 12 to 15 of a
// packed row, but at luma 6 and 7 and chroma 3 in planes.
std::array<uint8_t*, 4> PairAt(const Picture& picture, uint32_t row, int32_t pair) {
  if (picture.PlaneCount() == 1) {
    uint8_t* bytes = picture.Row(row) + 4 * pair;
    return {bytes, bytes + 1, bytes + 2, bytes + 3};
  }
  uint8_t* luma = picture.Row(row) + 2 * pair;
  return {picture.Row(row, 1) + pair, luma, picture.Row(row, 2) + pair, luma + 1};
}

// The cast wraps, so 518 pixels give 259 pairs holding 0 to 255 and then 0 to 2. A width of 1 has
// no whole pair and keeps its noise.
void FillFirstRowWithRamps(Picture& picture, int32_t width) {
  for (int32_t pair = 0; pair < width / 2; ++pair) {
    for (uint8_t* sample : PairAt(picture, 0, pair)) *sample = static_cast<uint8_t>(pair);
  }
}

void ApplyFormula(const Picture& source, Picture& target, const Geometry& geometry, const Formula& formula) {
  for (uint32_t row = 0; row < geometry.height; ++row) {
    for (int32_t x = 0; x < geometry.width && HasRow(geometry.field, row); x += 2) {
      const auto from = PairAt(source, row, x / 2);
      // The cast below keeps the low byte alone, so a formula must do its own clamping to 0..255.
      const Samples result = formula({*from[0], *from[1], *from[2], *from[3]});
      // An odd width ends in half a pair, whose Y1 must stay untouched: at a width of 21, x = 20
      // writes Cb, Y0 and Cr.
      const int samples = x + 1 < geometry.width ? 4 : 3;
      for (int i = 0; i < samples; ++i) *PairAt(target, row, x / 2)[i] = static_cast<uint8_t>(result[i]);
    }
  }
}

template <class Run>
testing::AssertionResult Check(const Format& format, Storage sourceStorage, Storage targetStorage, bool inPlace,
                               const Formula& formula, Run run) {
  for (const Geometry& geometry : kGeometries) {
    const ImageDescriptor descriptor = format(geometry.width, geometry.height);
    Picture source(descriptor, sourceStorage);
    FillFirstRowWithRamps(source, geometry.width);
    // In place, the target starts as a copy of the source, so the planes that the form leaves
    // alone already hold what the formula passes through.
    Picture target = inPlace ? Picture(source) : Picture(descriptor, targetStorage, 2);
    Picture expected = target;
    ApplyFormula(source, expected, geometry, formula);

    const Picture& from = inPlace ? target : source;
    Header toHeader = HeaderOf(target), fromHeader = HeaderOf(from);
    // The exact width comes from the geometry, not from the image, so that odd widths reach the
    // form as they are.
    toHeader.biWidth = fromHeader.biWidth = geometry.width;
    const Status status = run(toHeader, target, fromHeader, from, geometry.field);
    if (status != kOk) return testing::AssertionFailure() << "status " << status;
    if (auto same = SamePixels(target, expected); !same) return same << " at a width of " << geometry.width;
  }
  return testing::AssertionSuccess();
}

}  // namespace

Header HeaderOf(const Picture& picture) {
  const Image& image = picture.image();
  Header header = Packed422Header(static_cast<int32_t>(image.GetWidth()), static_cast<int32_t>(image.GetHeight()));
  header.dwUser1 = image.GetPitch(0);
  // Measured on the real address and pitch, so the header claims no more alignment than the
  // storage has.
  header.dwAlignment = MeasureAlignment(picture.Row(0), image.GetPitch(0));
  if (picture.PlaneCount() == 3) {
    header.biPlanes = kPlanesPlanar;
    header.dwYUVHSubSampling = kSubSamplingPlanar;
    header.dwUser2 = image.GetPitch(1);
  }
  return header;
}

TargetPlanes TargetOf(const Picture& picture) { return {picture.Row(0, 0), picture.Row(0, 1), picture.Row(0, 2)}; }
SourcePlanes SourceOf(const Picture& picture) { return {picture.Row(0, 0), picture.Row(0, 1), picture.Row(0, 2)}; }

testing::AssertionResult FollowsFormula(const PackedForm& form, const Formula& formula, Storage targetStorage) {
  return Check(formats::Uyvy, kOddPitch, targetStorage, false, formula,
               [&](const Header& toHeader, const Picture& to, const Header& fromHeader, const Picture& from,
                   Field field) { return form(toHeader, to.Row(0), fromHeader, from.Row(0), field); });
}

testing::AssertionResult FollowsFormula(const CCorrectionStage& stage, const Formula& formula, Storage targetStorage) {
  // The bound call holds a pointer to the stage, which is enough because it runs before this
  // function returns.
  return FollowsFormula(std::bind_front(&CCorrectionStage::Apply, &stage), formula, targetStorage);
}

testing::AssertionResult FollowsFormulaInPlanes(const PlanarForm& form, const Formula& formula, bool inPlace) {
  return Check(formats::Yuv422P, kOddPitch, kOddPitch, inPlace, formula,
               [&](const Header& header, const Picture& to, const Header&, const Picture& from, Field field) {
                 // Both pictures share a descriptor and a storage, so the target's header
                 // describes the source too.
                 return form(header, TargetOf(to), SourceOf(from), field);
               });
}

Samples Applied(const CCorrectionStage& stage, Samples pair) {
  alignas(kStageAlignment) uint8_t bytes[4];
  for (int i = 0; i < 4; ++i) bytes[i] = static_cast<uint8_t>(pair[i]);
  const Header header = Packed422Header(2, 1);
  // Source and target are the same four bytes. A failing status is recorded, but the bytes are
  // still returned.
  EXPECT_EQ(stage.Apply(header, bytes, header, bytes, Field::Frame), kOk);
  return {bytes[0], bytes[1], bytes[2], bytes[3]};
}

tagBASECOLORCORRINFO EmptyRecord() {
  tagBASECOLORCORRINFO info = {};
  info.dwSize = sizeof info;
  return info;
}

tagBASECOLORCORRINFO FullRecord() {
  // The values follow the order of the record's members. The sixteen settings all differ, so a
  // mix-up of two of them can show.
  return {sizeof(tagBASECOLORCORRINFO), 0, 5, 20, -10, 15, 8, 40, 30, 11, 12, 13, -14, -15, -16, 17, -18, 19};
}

}  // namespace Ixo2::colorcorrect
