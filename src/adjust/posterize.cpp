/*
 * Reduces the colour channels of packed 4:2:2 images to fewer levels in two ways. Posterize keeps
 * the levels and hands them to a kernel on each Do, while PosterizeLUT turns them into look-up
 * tables as soon as they are set and leaves the images to LookUpTable. Both limit and store levels
 * through StoreLevels.
 */
#include "ixo2/posterize.h"

#include <algorithm>
#include <span>

#include "adjust/posterize_kernels.h"
#include "runtime/arithmetic.h"
#include "runtime/processor_level.h"

namespace Ixo2 {
namespace {

using namespace adjust;

// Out of range is a report, not a refusal: 300 is stored as 255 and kOutOfRange returned. NaN
// compares unequal to whatever is stored, so it is reported too.
Status StoreLevels(std::span<double> channels, double levels) {
  const double limited = ClampOrLow(levels, kMinLevels, kMaxLevels);
  std::fill(channels.begin(), channels.end(), limited);
  return limited == levels ? kOk : Posterize::kOutOfRange;
}

bool IsFixedPoint(ProcessingStyleEnum style) {
  using enum ProcessingStyleEnum;
  return style == ScalarFixed || style == IntegerSimd || style == Best;
}

}  // namespace

IXO2_BUILT_AT_LOAD const CPUcapabilities Posterize::CPUinstructionSet;

Posterize::Posterize() { levels_.fill(kMaxLevels); }

Status Posterize::SetLevels(double levels) { return StoreLevels(levels_, levels); }

Status Posterize::SetLevels(WhichChannelEnum channel, double levels) {
  const auto index = static_cast<uint32_t>(channel);
  return index < levels_.size() ? StoreLevels({&levels_[index], 1}, levels) : kOutOfRange;
}

double Posterize::GetLevels(WhichChannelEnum channel) const {
  const auto index = static_cast<uint32_t>(channel);
  return index < levels_.size() ? levels_[index] : kNoSuchChannel;
}

Status Posterize::Do(ImageView& source, ImageView& destination, ProcessingStyleEnum style) {
  if (const Status status = CheckPairViews(source, destination); status != kOk) return status;
  const auto kernel = IsFixedPoint(style) ? PosterizeUYVY_Int : PosterizeUYVY_Flp;
  kernel(PairPlanesOf(source, destination), levels_);
  return kOk;
}

IXO2_BUILT_AT_LOAD const CPUcapabilities PosterizeLUT::CPUinstructionSet;

// Full levels give a factor of 1, which maps samples to themselves, so the identity tables of the
// base class already match and need no BuildTables.
PosterizeLUT::PosterizeLUT() : LookUpTable(kChannels, kSampleValues, 8) { levels_.fill(kMaxLevels); }

Status PosterizeLUT::SetLevels(double levels) {
  const Status status = StoreLevels(std::span(levels_).first(kColorChannels), levels);
  BuildTables();
  return status;
}

Status PosterizeLUT::SetLevels(WhichChannelEnum channel, double levels) {
  const auto index = static_cast<uint32_t>(channel);
  if (index >= levels_.size()) return kOutOfRange;
  const Status status = StoreLevels({&levels_[index], 1}, levels);
  BuildTables();
  return status;
}

double PosterizeLUT::GetLevels(WhichChannelEnum channel) const {
  const auto index = static_cast<uint32_t>(channel);
  return index < levels_.size() ? levels_[index] : kNoSuchChannel;
}

Status PosterizeLUT::Do(ImageView& source, ImageView& destination, ProcessingStyleEnum style) {
  // The qualified name is needed, since a plain Do would call this method again.
  return LookUpTable::Do(source, destination, style);
}

// Rewrites the colour tables in full and resets alpha, so entries set by hand are lost at the next
// successful SetLevels.
void PosterizeLUT::BuildTables() {
  for (const Channel channel : {kCb, kLuma, kCr}) {
    const Quantizer quantizer(channel, levels_[channel]);
    for (uint32_t i = 0; i < GetNumberOfLUTentries(); ++i) {
      SetLUT(channel, i, PosterizeLevelsEntry(static_cast<uint8_t>(i), quantizer));
    }
  }
  SetLUTtoIdentity(kAlpha);
}

}  // namespace Ixo2
