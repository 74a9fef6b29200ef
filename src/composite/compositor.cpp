#include "ixo2/compositor.h"

#include "runtime/processor_level.h"

// Each family of operations lies with its kernels in a file of its own.
namespace Ixo2 {

IXO2_BUILT_AT_LOAD const CPUcapabilities IxoCompositor::CPUinstructionSet;

IxoCompositor::IxoCompositor() = default;

void IxoCompositor::SetMMXonlyStyle(bool mmxOnly) { mmxOnly_ = mmxOnly; }

}  // namespace Ixo2
