#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "ixo2/aligned_memory_buffer.h"
#include "ixo2/cpu_capabilities.h"
#include "ixo2/enums.h"
#include "ixo2/export.h"
#include "ixo2/image_view.h"
#include "ixo2/status.h"

namespace Ixo2 {

/// Tables of 32-bit counters, which start at 0 and wrap round.
/// An index out of range changes nothing, and reads as 0 or null.
class IXO2_API Histogram {
 public:
  static constexpr uint32_t kMaxTables = 8;
  /// `channels` is neither 3 nor 4, or the histogram has fewer tables than that, or fewer than 256 entries.
  static constexpr Status kCannotCount = -1;

  /// At most kMaxTables are made. Tables whose bytes would not fit 32 bits get no entries. Note that the default, one
  /// table, is too few for Do.
  explicit Histogram(uint32_t tables = 1, uint32_t entries = 256);
  /// A copy has counters of its own.
  Histogram(const Histogram& other);
  Histogram& operator=(const Histogram& other);
  ~Histogram();

  /// Counts byte k of each pixel in table k, for the first `channels` bytes, on top of what the tables hold. The view
  /// is packed 8-bit 4:4:4:4; `style` is ignored. Returns kOk, kMissingMemory, kUnsupportedFormat or kCannotCount.
  Status Do(ImageView& view, uint32_t channels, ProcessingStyleEnum style);

  void Set(uint32_t table, uint32_t entry, uint32_t value);
  uint32_t Get(uint32_t table, uint32_t entry) const;
  void Increment(uint32_t table, uint32_t entry);
  /// The table's counters, aligned to 128 bytes. The pointer holds until the histogram is assigned to or destroyed.
  uint8_t* GetPointerToTable(uint32_t table) const;
  void Clear(uint32_t table);
  void Clear();

  uint32_t GetNumberOfTables() const { return static_cast<uint32_t>(tables_.size()); }
  uint32_t GetNumberOfTableEntries() const { return numberOfTableEntries_; }
  /// Stored; counting has one form only.
  void SetMMXonlyStyle(bool mmxOnly) { mmxOnly_ = mmxOnly; }

 private:
  uint32_t* Counters(uint32_t table) const;
  uint32_t* Counter(uint32_t table, uint32_t entry) const;

  static const CPUcapabilities CPUinstructionSet;

  uint32_t numberOfTableEntries_;
  std::vector<std::unique_ptr<AlignedMemoryBuffer>> tables_;
  bool mmxOnly_ = false;
};

}  // namespace Ixo2
