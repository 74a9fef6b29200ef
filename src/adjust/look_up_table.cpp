/*
 * Keeps a set of equally long look-up tables in aligned buffers and fills them with an identity, a
 * gamma curve or a caller's function. Create allocates the buffers and sets the sizes, for Init as
 * well as for assignment. The fillers write through SetLUT, which like GetLUT takes the entry
 * width from bitsPerEntry_ and ignores positions outside the set. Init leaves each table as the
 * identity, so filling one table does not disturb the others.
 */
#include "ixo2/look_up_table.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <new>

#include "runtime/arithmetic.h"
#include "runtime/processor_level.h"

namespace Ixo2 {
namespace {

constexpr uint32_t kTableAlignment = 128;
constexpr uint32_t kMaxBitsPerEntry = 32;

// Gives 1, 2 or 4 for 1 to 32 bits, the widths that GetLUT and SetLUT handle: 10 bits need 2
// bytes, and 24 bits need 3, which is rounded up to 4.
uint32_t BytesForBits(uint32_t bits) { return std::bit_ceil((bits + 7) / 8); }

// A whole number, held as a double so that the differences of any two are safe.
double WholePart(double value) { return static_cast<double>(TruncateTo<int64_t>(value)); }

template <class Curve>
void FillFromCurve(LookUpTable& set, uint32_t table, double low, double high, Curve curve) {
  if (table >= set.GetNumberOfLUTs()) return;
  const uint32_t entries = set.GetNumberOfLUTentries();
  // The double constant turns an empty set into -1, where unsigned arithmetic would wrap.
  const double lastIndex = entries - 1.0;
  const double maxValue = std::ldexp(1.0, static_cast<int>(set.GetNumberOfBitsPerEntry())) - 1;
  // With 256 entries of 8 bits, low 0.1 and high 0.9 give indices 25 and 229, and the same two
  // numbers as values. Entry 127 then lies at (127 - 25) / 204 = 0.5, and a straight curve stores
  // floor(0.5 * 204 + 0.5) + 25 = 127.
  const double lowIndex = WholePart(lastIndex * low);
  const double indexSpan = WholePart(lastIndex * high) - lowIndex;
  const double lowValue = WholePart(maxValue * low);
  const double valueSpan = WholePart(maxValue * high) - lowValue;
  for (uint32_t i = 0; i < entries; ++i) {
    // An empty span makes a step: the position is infinite on either side, and NaN at the step itself.
    const double y = ClampOrLow(curve((i - lowIndex) / indexSpan), 0.0, 1.0);
    set.SetLUT(table, i, static_cast<uint32_t>(std::clamp(std::floor(y * valueSpan + 0.5) + lowValue, 0.0, maxValue)));
  }
}

}  // namespace

IXO2_BUILT_AT_LOAD const CPUcapabilities LookUpTable::CPUinstructionSet;

LookUpTable::LookUpTable(uint32_t tables, uint32_t entries, uint32_t bitsPerEntry) {
  Init(tables, entries, bitsPerEntry);
}

LookUpTable::LookUpTable(const LookUpTable& other) { *this = other; }

LookUpTable& LookUpTable::operator=(const LookUpTable& other) {
  // Create replaces tables_, so copying a set onto itself would read from the new buffers.
  if (this == &other) return *this;
  Create(other.GetNumberOfLUTs(), other.entries_, other.bitsPerEntry_);
  for (uint32_t table = 0; table < GetNumberOfLUTs(); ++table) {
    std::memcpy(GetPointerToLUT(table), other.GetPointerToLUT(table), size_t{entries_} * GetNumberOfBytesPerEntry());
  }
  mmxOnly_ = other.mmxOnly_;
  gamma_ = other.gamma_;
  return *this;
}

LookUpTable::~LookUpTable() = default;

void LookUpTable::Init(uint32_t tables, uint32_t entries, uint32_t bitsPerEntry) {
  Create(std::min(tables, kMaxTables), entries, std::clamp(bitsPerEntry, 1u, kMaxBitsPerEntry));
  SetLUTtoIdentity();
  mmxOnly_ = false;
}

void LookUpTable::Create(uint32_t tables, uint32_t entries, uint32_t bitsPerEntry) {
  const uint64_t size = uint64_t{entries} * BytesForBits(bitsPerEntry);
  // The new buffers are swapped in once all of them exist, so a throw leaves the set as it was.
  std::vector<AlignedMemoryBuffer> buffers;
  while (buffers.size() < tables) {
    if (!Fits32Bits(size)) throw std::bad_alloc();
    buffers.emplace_back(static_cast<uint32_t>(size), kTableAlignment, WorkAround64KaliasEnum::Default);
    if (!buffers.back().GetAlignedPointer()) throw std::bad_alloc();
  }
  tables_.swap(buffers);
  entries_ = entries;
  bitsPerEntry_ = bitsPerEntry;
}

uint32_t LookUpTable::GetNumberOfBytesPerEntry() const { return BytesForBits(bitsPerEntry_); }

uint8_t* LookUpTable::GetPointerToLUT(uint32_t table) const {
  return table < tables_.size() ? tables_[table].GetAlignedPointer() : nullptr;
}

uint32_t LookUpTable::GetLUT(uint32_t table, uint32_t index) const {
  const uint8_t* data = GetPointerToLUT(table);
  if (!data || index >= entries_) return 0;
  switch (GetNumberOfBytesPerEntry()) {
    case 1: return data[index];
    case 2: return LoadUnaligned<uint16_t>(data + 2 * size_t{index});
    default: return LoadUnaligned<uint32_t>(data + 4 * size_t{index});
  }
}

// Keeps the low bits that fit the entry's bytes: 300 stored in a one-byte table becomes 44.
void LookUpTable::SetLUT(uint32_t table, uint32_t index, uint32_t value) {
  uint8_t* data = GetPointerToLUT(table);
  if (!data || index >= entries_) return;
  switch (GetNumberOfBytesPerEntry()) {
    case 1: return StoreUnaligned(data + index, static_cast<uint8_t>(value));
    case 2: return StoreUnaligned(data + 2 * size_t{index}, static_cast<uint16_t>(value));
    default: return StoreUnaligned(data + 4 * size_t{index}, value);
  }
}

void LookUpTable::SetLUTtoIdentity(uint32_t table) {
  if (table >= GetNumberOfLUTs()) return;
  for (uint32_t i = 0; i < entries_; ++i) SetLUT(table, i, i);
}

void LookUpTable::SetLUTtoIdentity() {
  for (uint32_t table = 0; table < GetNumberOfLUTs(); ++table) SetLUTtoIdentity(table);
}

void LookUpTable::SetLUTtoGammaCorrect(uint32_t table, TypeOfGamma type, double low, double high) {
  // The type is kept even if the table does not exist, since FillFromCurve checks the number
  // later.
  gamma_.SetType(type);
  FillFromCurve(*this, table, low, high, [this](double x) { return gamma_.Evaluate(x); });
}

void LookUpTable::SetLUTbyFunction(uint32_t table, double (*function)(double), double low, double high) {
  if (function) FillFromCurve(*this, table, low, high, function);
}

// There is no length to check against, so the caller must keep index inside the table.
uint32_t LookUpTable::Do(uint8_t* table, uint32_t index) { return table ? table[index] : 0; }

uint32_t LookUpTable::Do(uint16_t* table, uint32_t index) { return table ? table[index] : 0; }

uint32_t LookUpTable::Do(uint32_t* table, uint32_t index) { return table ? table[index] : 0; }

}  // namespace Ixo2
