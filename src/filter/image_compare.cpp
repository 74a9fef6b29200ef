/*
 * Compares two images unit by unit, where a unit is one 8-bit sample or one 32-bit word, and
 * allows each component its own tolerance in either direction. The public calls check their
 * arguments and describe the images in a Scan, which Compare walks while CompareUnit judges the
 * components. Counts and largest differences add up over calls, and the result rests on the
 * accumulated count. ResetDiffs must therefore come before a comparison that is to stand alone.
 */
#include "ixo2/image_compare.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "filter/arguments.h"
#include "runtime/arithmetic.h"

namespace Ixo2 {

struct ImageCompare::Scan {
  ConstPlane a;
  ConstPlane b;
  Size units;
  Miscompare* records;
  uint32_t recordCount;
};

ImageCompare::ImageCompare(uint32_t components) : numberOfComponents_(std::min(components, kMaxComponents)) {}

void ImageCompare::SetLargestAllowableError(uint32_t component, uint32_t negative, uint32_t positive) {
  if (component < kMaxComponents) allowableError_[component] = {negative, positive};
}

void ImageCompare::ResetDiffs() {
  componentDiffs_ = 0;
  pixelDiffs_ = 0;
  std::fill_n(largestDiff_, kMaxComponents, 0);
}

// The result keeps its sign, and between equal magnitudes the first component wins: -7 followed by
// 7 gives -7.
int32_t ImageCompare::GetLargestDiff() const {
  int32_t largest = 0;
  for (uint32_t i = 0; i < numberOfComponents_; ++i) {
    if (std::abs(largestDiff_[i]) > std::abs(largest)) largest = largestDiff_[i];
  }
  return largest;
}

uint32_t ImageCompare::GetAbsLargestDiff() const { return std::abs(GetLargestDiff()); }

// Returns how many components lie outside their tolerance.
uint32_t ImageCompare::CompareUnit(uint32_t a, uint32_t b, uint32_t components) {
  uint32_t count = 0;
  for (uint32_t i = 0; i < components; ++i) {
    // The sign tells which tolerance applies: 10 against 13 gives -3, which a negative tolerance
    // of 3 still allows and one of 2 does not.
    const int difference = static_cast<uint8_t>(a >> 8 * i) - static_cast<uint8_t>(b >> 8 * i);
    const uint32_t allowed = difference < 0 ? allowableError_[i].negative : allowableError_[i].positive;
    if (static_cast<uint32_t>(std::abs(difference)) <= allowed) continue;
    // Differences within tolerance have already been skipped, so they do not show up in the
    // largest difference.
    if (std::abs(difference) > std::abs(largestDiff_[i])) largestDiff_[i] = difference;
    ++count;
  }
  return count;
}

template <class Unit>
Status ImageCompare::Compare(const Scan& scan, uint32_t components) {
  // The limit counts from the total on entry: with 10 differences from before and a stop limit of
  // 5, the scan ends once the total reaches 15.
  const uint64_t limit = componentDiffs_ + stopLimit_;
  const uint32_t rows = scan.units.IsEmpty() ? 0 : scan.units.height;
  for (uint32_t y = 0; y < rows; ++y) {
    const uint8_t* rowA = scan.a.Row(y);
    const uint8_t* rowB = scan.b.Row(y);
    // Identical rows cannot hold a difference, so they skip the slower loop over units.
    if (std::memcmp(rowA, rowB, scan.units.width * sizeof(Unit)) == 0) continue;
    for (uint32_t x = 0; x < scan.units.width; ++x) {
      const auto a = LoadUnaligned<Unit>(rowA + x * sizeof(Unit));
      const auto b = LoadUnaligned<Unit>(rowB + x * sizeof(Unit));
      const uint32_t count = a == b ? 0 : CompareUnit(a, b, components);
      if (count == 0) continue;
      // Once the records are full, further differences are still counted but not stored. The x
      // stored is a unit index, which in 4:2:2 stands for a pair of pixels.
      if (scan.records && pixelDiffs_ < scan.recordCount) scan.records[pixelDiffs_] = {x, y, a, b};
      ++pixelDiffs_;
      componentDiffs_ += count;
      if (componentDiffs_ >= limit) return kDifferent;
    }
  }
  return pixelDiffs_ == 0 ? kEqual : kDifferent;
}

Status ImageCompare::AreImagesEqual(uint32_t* imageA, uint32_t* imageB, uint32_t width, uint32_t height, int32_t pitchA,
                                    int32_t pitchB, uint32_t typeA, uint32_t typeB, Miscompare* records,
                                    uint32_t recordCount) {
  if (!imageA || !imageB || typeA != typeB || typeA > kPacked422) return kBadArgument;
  const Scan scan{filter::PlaneOfWords(imageA, pitchA), filter::PlaneOfWords(imageB, pitchB),
                  Size{typeA == kPacked422 ? width / 2 : width, height}, records, recordCount};
  // Samples of 8 bits leave here, before the checks that concern words only: any pitch and an odd
  // width are fine for them. Their tolerance is that of component 0.
  if (typeA == kSamples8) return Compare<uint8_t>(scan, 1);
  if (pitchA % 4 != 0 || pitchB % 4 != 0) return kBadArgument;
  if (typeA == kPacked422 && width % 2 != 0) return kOddWidth;
  return Compare<uint32_t>(scan, numberOfComponents_);
}

Status ImageCompare::AreImagesEqual(uint32_t** planesA, uint32_t** planesB, uint32_t width, uint32_t height,
                                    int32_t* pitchesA, int32_t* pitchesB, uint32_t typeA, uint32_t typeB,
                                    Miscompare* records, uint32_t recordCount) {
  if (typeA != kPacked422WithAlpha || typeB != kPacked422WithAlpha) return kBadArgument;
  if (!planesA || !planesB || !pitchesA || !pitchesB || !planesA[1] || !planesB[1]) return kBadArgument;
  const auto comparePlane = [&](int plane, uint32_t type) {
    return AreImagesEqual(planesA[plane], planesB[plane], width, height, pitchesA[plane], pitchesB[plane], type, type,
                          records, recordCount);
  };
  // The alpha plane is compared only if the colour plane is equal. Any other status, an error
  // included, is returned at once.
  const Status color = comparePlane(0, kPacked422);
  return color == kEqual ? comparePlane(1, kSamples8) : color;
}

}  // namespace Ixo2
