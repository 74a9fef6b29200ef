#pragma once

#include <cstdint>

#include "ixo2/cpu_capabilities.h"

/// Marks the definition of a class's `CPUinstructionSet`. The record is then built ahead of all ordinary static
/// objects, so a host's own static objects can use the library however the two are linked.
#define IXO2_BUILT_AT_LOAD [[gnu::init_priority(101)]]

namespace Ixo2 {

/// No processor record or feature flag reports more than this level. Tests lower it to reach every form of a kernel.
CPUinstructionSetEnum ProcessorLevelCap();
void SetProcessorLevelCap(CPUinstructionSetEnum level);

/// Whether this is an Intel processor that reports hyper-threading.
bool IsHyperThreadingPresent();
/// The initial APIC identifier of the processor that runs the call; 255 without hyper-threading.
uint8_t GetInitialApicId();

}  // namespace Ixo2
