/*
 * Checks the moves between planar and packed 4:2:2 pictures in both directions, and the arguments
 * that must be refused. CheckBothDirections works out the wanted pictures sample by sample, packs
 * one set of planes, then unpacks that result into a second set, so the second step relies on the
 * first. Rows outside the field must keep their noise throughout.
 */
#include "fixtures.h"

namespace Ixo2::colorcorrect {
namespace {

// An odd count makes the fields unequal: rows 0 and 2 are even, row 1 alone is odd.
constexpr int kRows = 3;

Header PlanarHeader(int32_t width, uint32_t alignment) {
  Header header = Packed422Header(width, kRows);
  header.biPlanes = kPlanesPlanar;
  header.dwYUVHSubSampling = kSubSamplingPlanar;
  header.dwAlignment = alignment;
  return header;
}

// One plane of exactly this width; the key layout does not round it.
Picture PlaneOfNoise(uint32_t width, uint32_t alignment, uint32_t seed) {
  // An alignment of 0 is for the header to state; the storage itself then uses 4.
  return Picture(formats::Key(width, kRows), {.alignment = alignment == 0 ? 4 : alignment}, seed);
}

void CheckBothDirections(int32_t width, uint32_t alignment, Field field) {
  const Header header = PlanarHeader(width, alignment);
  // Rounds up, since an odd last pixel still has chroma: 39 pixels need 20 samples.
  const uint32_t pairs = (width + 1) / 2;
  const Picture y = PlaneOfNoise(width, alignment, 1), cb = PlaneOfNoise(pairs, alignment, 2),
                cr = PlaneOfNoise(pairs, alignment, 3);
  // Other seeds than the first set, so that a sample the engine fails to write stands out.
  const Picture y2 = PlaneOfNoise(width, alignment, 4), cb2 = PlaneOfNoise(pairs, alignment, 5),
                cr2 = PlaneOfNoise(pairs, alignment, 6);
  const Picture packed(formats::Uyvy(width, kRows), kBottomUp, 7);
  const Picture wantedPacked = packed, wantedY = y2, wantedCb = cb2, wantedCr = cr2;
  // The comparison yields 1 for OddRows and 0 otherwise, which is the first row to visit.
  for (uint32_t row = field == Field::OddRows; row < kRows; row += field == Field::Frame ? 1 : 2) {
    for (int32_t x = 0; x < width; ++x) {
      // Pixel 5 has its luma at byte 11 and shares Cb at byte 8 and Cr at byte 10 with pixel 4.
      // With an odd width, the last four bytes keep their final one.
      wantedY.Row(row)[x] = wantedPacked.Row(row)[2 * x + 1] = y.Row(row)[x];
      wantedCb.Row(row)[x / 2] = wantedPacked.Row(row)[x / 2 * 4] = cb.Row(row)[x / 2];
      wantedCr.Row(row)[x / 2] = wantedPacked.Row(row)[x / 2 * 4 + 2] = cr.Row(row)[x / 2];
    }
  }

  const CColorCorrectionEngine engine;
  const int32_t pitch = packed.view().GetPitch(0);
  ASSERT_EQ(engine.PlanarToPacked(packed.Row(0), pitch, &header, {y.Row(0), cb.Row(0), cr.Row(0)}, field), kOk);
  EXPECT_TRUE(SamePixels(packed, wantedPacked));
  ASSERT_EQ(engine.PackedToPlanar(&header, {y2.Row(0), cb2.Row(0), cr2.Row(0)}, packed.Row(0), pitch, field), kOk);
  EXPECT_TRUE(SamePixels(y2, wantedY));
  EXPECT_TRUE(SamePixels(cb2, wantedCb));
  EXPECT_TRUE(SamePixels(cr2, wantedCr));
}

TEST(PlanarPackedConverter, MovesExactlyThePixelsOfTheField) {
  for (const Level level : kLevels) {
    const ProcessorCap cap(level);
    CheckBothDirections(32, 16, Field::Frame);
    CheckBothDirections(39, 1, Field::Frame);
    CheckBothDirections(18, 0, Field::EvenRows);
    CheckBothDirections(7, 16, Field::OddRows);
  }
}

TEST(PlanarPackedConverter, RefusesNullPointersAndOtherFormats) {
  const CPlanarPackedConverter converter;
  uint8_t byte = 0;
  const Header good = PlanarHeader(2, 0), packed = Packed422Header(2, kRows);
  // One byte is enough for every pointer, because each call must be refused before it touches a
  // pixel.
  const TargetPlanes planes{&byte, &byte, &byte};
  EXPECT_EQ(converter.PackedToPlanar(nullptr, planes, &byte, 4, Field::Frame), kErrorInvalidArgument);
  EXPECT_EQ(converter.PackedToPlanar(&good, planes, nullptr, 4, Field::Frame), kErrorInvalidArgument);
  // The third plane is left null and the header is packed as well, so this also fixes the order of
  // the checks: pointers come before the format.
  EXPECT_EQ(converter.PlanarToPacked(&byte, 4, &packed, {&byte, &byte}, Field::Frame), kErrorInvalidArgument);
  EXPECT_EQ(converter.PlanarToPacked(&byte, 4, &packed, {&byte, &byte, &byte}, Field::Frame), kErrorImageNotValid);
  for (const auto member :
       {&Header::biSize, &Header::biCompression, &Header::dwYUVBitsPerSample, &Header::dwYUVVSubSampling}) {
    // A fresh copy each time, so that a single member is off by one.
    Header bad = good;
    --(bad.*member);
    EXPECT_EQ(converter.PackedToPlanar(&bad, planes, &byte, 4, Field::Frame), kErrorImageNotValid);
  }
}

}  // namespace
}  // namespace Ixo2::colorcorrect
