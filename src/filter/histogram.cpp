/*
 * Keeps up to kMaxTables tables of 32-bit counters, each in its own aligned buffer and all with
 * the same number of entries. Do adds the bytes of an image to what the tables already hold, so
 * Clear must come between images that are to be counted apart. Access to single counters goes
 * through one bounds check, which turns a read out of range into 0 and drops a write.
 */
#include "ixo2/histogram.h"

#include <algorithm>

#include "filter/arguments.h"
#include "filter/histogram_count.h"
#include "runtime/arithmetic.h"
#include "runtime/processor_level.h"
#include "runtime/sample_table.h"

namespace Ixo2 {
namespace {

constexpr uint32_t kBytesPerEntry = sizeof(uint32_t);
constexpr uint32_t kTableAlignment = 128;

}  // namespace

IXO2_BUILT_AT_LOAD const CPUcapabilities Histogram::CPUinstructionSet;

// A table whose byte size does not fit 32 bits leaves the histogram with no entries: 1073741824
// entries would need 4294967296 bytes. Tables beyond kMaxTables are not made.
Histogram::Histogram(uint32_t tables, uint32_t entries)
    : numberOfTableEntries_(Fits32Bits(uint64_t{entries} * kBytesPerEntry) ? entries : 0) {
  while (tables_.size() < std::min(tables, kMaxTables)) {
    tables_.push_back(std::make_unique<AlignedMemoryBuffer>(numberOfTableEntries_ * kBytesPerEntry, kTableAlignment,
                                                            WorkAround64KaliasEnum::Default));
    // The room for aligning can still take a table beyond 32 bits.
    if (!tables_.back()->GetAlignedPointer()) numberOfTableEntries_ = 0;
  }
  Clear();
}

// The delegated constructor allocates the same shape first. If a table gets no memory there, the
// entry count is 0 and nothing is copied.
Histogram::Histogram(const Histogram& other) : Histogram(other.GetNumberOfTables(), other.numberOfTableEntries_) {
  mmxOnly_ = other.mmxOnly_;
  for (uint32_t table = 0; table < GetNumberOfTables(); ++table) {
    std::copy_n(other.Counters(table), numberOfTableEntries_, Counters(table));
  }
}

// The copy is complete before any member changes, so self-assignment works and an exception while
// allocating leaves this object as it was.
Histogram& Histogram::operator=(const Histogram& other) {
  Histogram copy(other);
  numberOfTableEntries_ = copy.numberOfTableEntries_;
  tables_ = std::move(copy.tables_);
  mmxOnly_ = copy.mmxOnly_;
  return *this;
}

Histogram::~Histogram() = default;

Status Histogram::Do(ImageView& view, uint32_t channels, ProcessingStyleEnum) {
  if (const Status status = filter::CheckViews(filter::IsPacked4444, view)) return status;
  // Any byte value can become an index, so a table needs kSampleValues entries. With three tables
  // Counters(3) is null, which is harmless as counting 3 channels does not touch it.
  if (GetNumberOfTables() < channels || numberOfTableEntries_ < kSampleValues) return kCannotCount;
  return filter::HistogramCount(PlaneOf(view), CommonSize(view), {Counters(0), Counters(1), Counters(2), Counters(3)},
                                channels, 1);
}

void Histogram::Set(uint32_t table, uint32_t entry, uint32_t value) {
  if (uint32_t* counter = Counter(table, entry)) *counter = value;
}

uint32_t Histogram::Get(uint32_t table, uint32_t entry) const {
  const uint32_t* counter = Counter(table, entry);
  return counter ? *counter : 0;
}

void Histogram::Increment(uint32_t table, uint32_t entry) {
  if (uint32_t* counter = Counter(table, entry)) ++*counter;
}

// Gives null for a table that does not exist, which Clear relies on.
uint8_t* Histogram::GetPointerToTable(uint32_t table) const {
  return table < tables_.size() ? tables_[table]->GetAlignedPointer() : nullptr;
}

void Histogram::Clear(uint32_t table) {
  if (uint32_t* counters = Counters(table)) std::fill_n(counters, numberOfTableEntries_, 0);
}

void Histogram::Clear() {
  for (uint32_t table = 0; table < GetNumberOfTables(); ++table) Clear(table);
}

uint32_t* Histogram::Counters(uint32_t table) const { return reinterpret_cast<uint32_t*>(GetPointerToTable(table)); }

uint32_t* Histogram::Counter(uint32_t table, uint32_t entry) const {
  return table < tables_.size() && entry < numberOfTableEntries_ ? Counters(table) + entry : nullptr;
}

}  // namespace Ixo2
