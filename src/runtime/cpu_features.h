#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/platform.h"

namespace Ixo2 {

/// The processor record of the overlay renderer and the colour-correction engine, one per process.
///
/// Building it switches the building thread's SSE unit to flush-to-zero, denormals-are-zero and round-to-nearest.
class CPUfeatures {
 public:
  /// Builds the record on first use; other threads wait meanwhile. On a system outside the NT family the first call
  /// throws and every later one returns null.
  static CPUfeatures* GetInstance();
  /// Also restores the SSE control register, on the calling thread.
  static void DestroyInstance();

  CPUfeatures(const CPUfeatures&) = delete;
  CPUfeatures& operator=(const CPUfeatures&) = delete;
  virtual ~CPUfeatures();

  /// MMX counts only together with the SSE integer extensions.
  bool IsMMXenabled() const;
  bool IsSSEenabled() const;
  bool IsSSE2enabled() const;
  bool IsIntel() const { return intel_; }
  bool IsFXSRpresent() const { return fxsr_; }
  bool IsWindowsNT() const { return system_ == platform::SystemFamily::WindowsNt; }
  std::string GetDescription();

  void AllowMMX() { mmx_.allowed = true; }
  void AllowSSE() { sse_.allowed = true; }
  void AllowSSE2() { sse2_.allowed = true; }
  void ForbidMMX() { mmx_.allowed = false; }
  void ForbidSSE() { sse_.allowed = false; }
  void ForbidSSE2() { sse2_.allowed = false; }

  /// The two ranges must not overlap.
  void FastCopy(void* destination, const void* source, int bytes) const;
  void FastFillDwords(uint32_t* destination, uint32_t value, uint32_t count) const;

  /// For an alignment that is a power of two.
  static uint32_t AlignUp(uint32_t value, uint32_t alignment) { return (value + alignment - 1) & ~(alignment - 1); }

 private:
  struct Feature {
    bool present = false;
    bool allowed = true;
  };

  CPUfeatures();
  void ProbeProcessor();
  void SetUpSseControl();

  platform::SystemFamily system_;
  Feature mmx_;
  Feature sse_;
  Feature sse2_;
  bool fxsr_ = false;
  bool intel_ = false;
  bool hyperThreading_ = false;
  uint32_t processors_;
  uint32_t logicalProcessorsPerPackage_ = 1;
  std::optional<uint32_t> savedSseControl_;
  std::string description_;
};

}  // namespace Ixo2
