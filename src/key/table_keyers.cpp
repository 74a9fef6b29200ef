/*
 * Both keyers map one 8-bit sample per pixel through a 256-entry table that each keyer owns.
 * LumaKeyer takes its samples from UYVY, LinearKeyer from the alpha plane of 4:2:2:4. Set rebuilds
 * the table and SetLUT changes one entry; Do only reads it, so a change counts from the next Do
 * on.
 */
#include "ixo2/table_keyers.h"

#include "image/view_checks.h"
#include "key/key_table.h"
#include "runtime/processor_level.h"

namespace Ixo2 {

using namespace keying;

IXO2_BUILT_AT_LOAD const CPUcapabilities LumaKeyer::CPUinstructionSet;
IXO2_BUILT_AT_LOAD const CPUcapabilities LinearKeyer::CPUinstructionSet;

LumaKeyer::LumaKeyer() : table_(IdentityTable()) {}

void LumaKeyer::SetMMXonlyStyle(bool mmxOnly) { mmxOnlyStyle_ = mmxOnly; }
// An 8-bit index reaches exactly the 256 entries, so no range check is needed.
void LumaKeyer::SetLUT(uint8_t index, uint8_t value) { table_[index] = value; }
uint8_t LumaKeyer::GetLUT(uint8_t index) const { return table_[index]; }

Status LumaKeyer::Set(double center, double halfWidth, double softness, double level, double offset, bool invert) {
  return BuildKeyTable(table_, center, halfWidth, softness, level, offset, invert);
}

Status LumaKeyer::Do(ImageView& source, ImageView& key, ImageView*, ProcessingStyleEnum) {
  // The format checks need an image to ask, so this comes first. A view of the wrong format
  // reports kUnsupportedFormat even if it also lacks memory.
  if (!HasImage(source) || !HasImage(key)) return kMissingMemory;
  if (!IsUyvy(source) || !IsPacked8Bit(key, 1)) return kUnsupportedFormat;
  if (!HasMemory(source) || !HasMemory(key)) return kMissingMemory;
  LumaKeyUYVY_C(PlaneOf(source), PlaneOf(key), CommonSize(source, key), table_);
  return kOk;
}

LinearKeyer::LinearKeyer() : table_(IdentityTable()) {}

void LinearKeyer::SetMMXonlyStyle(bool mmxOnly) { mmxOnlyStyle_ = mmxOnly; }
void LinearKeyer::SetLUT(uint8_t index, uint8_t value) { table_[index] = value; }
uint8_t LinearKeyer::GetLUT(uint8_t index) const { return table_[index]; }

Status LinearKeyer::Set(double center, double halfWidth, double softness, double level, double offset, bool invert) {
  return BuildKeyTable(table_, center, halfWidth, softness, level, offset, invert);
}

Status LinearKeyer::Do(ImageView& source, ImageView& key, ProcessingStyleEnum) {
  if (!HasImage(source) || !HasImage(key)) return kMissingMemory;
  if (!IsYCbCr(source) || !Is4224(source) || !Is8Bit(source) || HasDeepAlphaPlane(source) || !IsPacked8Bit(key, 1)) {
    return kUnsupportedFormat;
  }
  // Only the source's alpha plane is read, so its colour memory is not asked for.
  if (!HasAlphaPlane(source) || !HasMemory(key)) return kMissingMemory;
  LinearKeyAlpha8_C(PlaneOf(source, kAlphaChannel), PlaneOf(key), CommonSize(source, key), table_);
  return kOk;
}

}  // namespace Ixo2
