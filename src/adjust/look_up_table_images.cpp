/*
 * Applies a set of one-byte tables to packed 4:2:2 images, with an optional alpha plane. The
 * blending path checks the views and the set, mixes the tables with the identity by the blend
 * factor, and then maps the pixels through the mixed tables. A second path on raw pointers chooses
 * each entry by a component together with an alpha value, which takes 65536 entries per table, and
 * copies the alpha unchanged.
 */
#include <algorithm>

#include "adjust/pair_mapping.h"
#include "image/view_checks.h"
#include "ixo2/look_up_table.h"

namespace Ixo2 {
namespace {

using namespace adjust;

constexpr int kFullWeight = 256;

using SampleTables = std::array<SampleTable, kChannels>;

struct Planes4224 {
  PairPlanes pairs;
  ConstPlane sourceAlpha;  // Both are null where alpha is left alone.
  Plane targetAlpha;
};

// LookUpComponentAndAlpha_C indexes raw pointers without a bounds check, so length and entry width
// are settled here.
bool HasByteTables(const LookUpTable& set, uint32_t entries) {
  return set.GetNumberOfLUTs() >= kColorChannels && set.GetNumberOfLUTentries() >= entries &&
         set.GetNumberOfBytesPerEntry() == 1;
}

void LookUpTableYUV4224_C(const Planes4224& planes, const SampleTables& tables) {
  LookUpPairs(planes.pairs, tables[kCb], tables[kLuma], tables[kCr]);
  if (!planes.targetAlpha.data) return;
  const Size size = planes.pairs.size;
  for (uint32_t y = 0; y < size.height; ++y) {
    const uint8_t* from = planes.sourceAlpha.Row(y);
    std::transform(from, from + size.width, planes.targetAlpha.Row(y), [&](uint8_t a) { return tables[kAlpha][a]; });
  }
}

// A sample's blend depends on nothing but the sample, so it is the tables that are blended.
void LookUpTableBlendYUV4224_C(const Planes4224& planes, const LookUpTable& set, int weight) {
  SampleTables tables;
  // For a set of three tables GetLUT gives 0 for alpha, which has no effect: the alpha planes are
  // then null and that table is not read.
  for (uint32_t channel = 0; channel < kChannels; ++channel) {
    tables[channel] = Tabulate([&](int sample) {
      const auto mapped = static_cast<int>(set.GetLUT(channel, sample));
      // Adding half the full weight rounds to nearest: weight 128, sample 100 and entry 200 give
      // (12800 + 25600 + 128) / 256 = 150. Weight 0 returns the sample and 256 the entry exactly.
      return static_cast<uint8_t>(((kFullWeight - weight) * sample + weight * mapped + kFullWeight / 2) / kFullWeight);
    });
  }
  LookUpTableYUV4224_C(planes, tables);
}

void LookUpComponentAndAlpha_C(const Planes4224& planes, const uint8_t* cb, const uint8_t* luma, const uint8_t* cr) {
  const Size size = planes.pairs.size;
  if (size.IsEmpty()) return;
  CopyRows(planes.sourceAlpha, planes.targetAlpha, size);
  for (uint32_t y = 0; y < size.height; ++y) {
    MapPairRow(planes.pairs, y, [=, alpha = planes.sourceAlpha.Row(y)](Pair pair, size_t x0, size_t x1) {
      // The component is the high byte of the index and alpha the low one: component 16 with alpha
      // 128 reads entry 4224. Both chroma samples take the alpha of the pair's first pixel, while
      // the second luma takes its own.
      return Pair{cb[pair.cb * kSampleValues + alpha[x0]], luma[pair.y0 * kSampleValues + alpha[x0]],
                  cr[pair.cr * kSampleValues + alpha[x0]], luma[pair.y1 * kSampleValues + alpha[x1]]};
    });
  }
}

}  // namespace

Status LookUpTable::Do(ImageView& source, ImageView& destination, ProcessingStyleEnum style) {
  return Do(source, destination, 1.0, style);
}

Status LookUpTable::Do(ImageView& source, ImageView& destination, double blendFactor, ProcessingStyleEnum) {
  if (const Status status = CheckPairViews(source, destination); status != kOk) return status;
  if (!HasByteTables(*this, kSampleValues)) return kUnsupportedFormat;

  Planes4224 planes{PairPlanesOf(source, destination), {}, {}};
  if (GetNumberOfLUTs() == kChannels && source.GetMemoryPointer(kAlphaChannel) &&
      destination.GetMemoryPointer(kAlphaChannel)) {
    // Tested before anything is written, so an unfit alpha plane leaves the destination untouched.
    if (!HasAlphaPlane(source) || !HasAlphaPlane(destination)) return kUnsupportedFormat;
    planes.sourceAlpha = PlaneOf(source, kAlphaChannel);
    planes.targetAlpha = PlaneOf(destination, kAlphaChannel);
  }
  LookUpTableBlendYUV4224_C(planes, *this, RoundTo(kFullWeight * ClampOrLow(blendFactor, 0.0, 1.0)));
  return kOk;
}

Status LookUpTable::Do_ButUseComponentAndAlphaYCrCb4224(uint32_t* source, uint8_t* sourceAlpha, uint32_t* destination,
                                                        uint8_t* destinationAlpha, uint32_t width, uint32_t height,
                                                        int32_t sourcePitch, int32_t sourceAlphaPitch,
                                                        int32_t destinationPitch, int32_t destinationAlphaPitch) {
  if (!source || !sourceAlpha || !destination || !destinationAlpha) return kMissingMemory;
  if (static_cast<int32_t>(width) < 0) return kNegativeWidth;
  if (!HasByteTables(*this, kSampleValues * kSampleValues)) return kUnsupportedFormat;
  const PairPlanes pairs{{reinterpret_cast<uint8_t*>(source), sourcePitch},
                         {reinterpret_cast<uint8_t*>(destination), destinationPitch},
                         {width, height}};
  LookUpComponentAndAlpha_C({pairs, {sourceAlpha, sourceAlphaPitch}, {destinationAlpha, destinationAlphaPitch}},
                            GetPointerToLUT(kCb), GetPointerToLUT(kLuma), GetPointerToLUT(kCr));
  return kOk;
}

}  // namespace Ixo2
