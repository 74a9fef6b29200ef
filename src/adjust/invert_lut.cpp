/*
 * Inverts pictures through one table per channel. The constructor and SetInvert only fill tables;
 * the base class applies them in Do.
 */
#include "adjust/samples.h"
#include "ixo2/look_up_table.h"
#include "runtime/arithmetic.h"
#include "runtime/processor_level.h"

namespace Ixo2 {
namespace {

using namespace adjust;

// What a sample and its inverse add up to, by channel.
constexpr int kMirrorSums[kChannels] = {256, 250, 256, 255};

}  // namespace

IXO2_BUILT_AT_LOAD const CPUcapabilities InvertLUT::CPUinstructionSet;

// Alpha is not inverted here; its table stays as the base class made it until SetInvert is called
// for it.
InvertLUT::InvertLUT() : LookUpTable(kChannels, kSampleValues, 8) {
  for (const auto channel : {WhichChannelEnum::Cb, WhichChannelEnum::Y, WhichChannelEnum::Cr}) SetInvert(channel, true);
}

void InvertLUT::SetInvert(WhichChannelEnum channel, bool invert) {
  const auto table = static_cast<uint32_t>(channel);
  // A negative enum value becomes a huge unsigned number, so this one test catches it too.
  if (table >= kChannels) return;
  if (!invert) return SetLUTtoIdentity(table);
  for (uint32_t i = 0; i < GetNumberOfLUTentries(); ++i) {
    // For chroma, with a sum of 256, 128 maps to itself, and 0 would give 256, which is limited to
    // 255.
    SetLUT(table, i, ClampToByte(kMirrorSums[table] - static_cast<uint8_t>(i)));
  }
}

Status InvertLUT::Do(ImageView& source, ImageView& destination, ProcessingStyleEnum style) {
  return LookUpTable::Do(source, destination, style);
}

Status InvertLUT::Do(ImageView& source, ImageView& destination, double blendFactor, ProcessingStyleEnum style) {
  return LookUpTable::Do(source, destination, blendFactor, style);
}

}  // namespace Ixo2
