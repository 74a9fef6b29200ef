#pragma once

#include <gtest/gtest.h>

#include "runtime/processor_level.h"

namespace Ixo2::test {

inline constexpr CPUinstructionSetEnum kAllLevels[] = {CPUinstructionSetEnum::Scalar, CPUinstructionSetEnum::Mmx,
                                                       CPUinstructionSetEnum::MmxSse, CPUinstructionSetEnum::Sse,
                                                       CPUinstructionSetEnum::Sse2};

/// While it lives, the library sees a processor of at most this level, and failures name the level.
class ProcessorCap {
 public:
  explicit ProcessorCap(CPUinstructionSetEnum level)
      : trace_(__FILE__, __LINE__, testing::Message() << "processor level " << static_cast<int>(level)) {
    SetProcessorLevelCap(level);
  }
  ~ProcessorCap() { SetProcessorLevelCap(previous_); }

 private:
  CPUinstructionSetEnum previous_ = ProcessorLevelCap();
  testing::ScopedTrace trace_;
};

}  // namespace Ixo2::test
