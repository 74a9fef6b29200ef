#pragma once

#include <cstdint>

#include "ixo2/export.h"

namespace Ixo2 {

/// Processor levels. Each includes those below it.
enum class CPUinstructionSetEnum : int32_t {
  Scalar = 0,
  Mmx = 1,
  MmxSse = 2,  ///< MMX with the integer instructions that SSE added to it.
  Sse = 3,
  Sse2 = 4,
};

/// What the processor can do. The operation classes each hold such a record, `CPUinstructionSet`, from the moment the
/// library is loaded, and choose their kernels by it.
class IXO2_API CPUcapabilities {
 public:
  /// Detects the processor. MMX is taken for granted.
  CPUcapabilities();

  CPUinstructionSetEnum WhichInstructionSetIsSupported() const;
  bool IsScalarOnly() const;
  bool IsMMXsupported() const;
  bool IsSSE_MMXsupported() const;
  bool IsSIMDsupported() const;  ///< SSE or better.
  bool IsSSE2supported() const;

  /// The processors that the process may use, 1 to 255. Every hardware thread counts as a physical processor.
  uint32_t GetNumberOfPhysicalProcessors() const;
  uint32_t GetNumberOfLogicalProcessorsPerPhysical() const;  ///< Always 1.
  uint32_t GetNumberOfTotalProcessors() const;

 private:
  CPUinstructionSetEnum level_ = CPUinstructionSetEnum::Mmx;
  uint8_t physicalProcessors_ = 1;
  uint8_t logicalProcessorsPerPhysical_ = 1;
};

IXO2_API bool IsWindows95or98orMe();

}  // namespace Ixo2
