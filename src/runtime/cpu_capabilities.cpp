/*
 * Works out which instruction set the program may use and how many processors it has. The
 * constructor detects both once; the level queries then take the lower of the detected level and a
 * process-wide cap. Those queries compare levels with < and >=, so the enumerators must stay in
 * ascending order. Hyper-threading and the APIC id are read from CPUID on each call.
 */
#include "ixo2/cpu_capabilities.h"

#include <algorithm>
#include <atomic>

#include "platform/platform.h"
#include "runtime/processor_level.h"
#include "simd/processor.h"

namespace Ixo2 {
namespace {

using Level = CPUinstructionSetEnum;

// Starts at the highest level tested for, so it limits nothing until it is lowered.
std::atomic<Level> levelCap = Level::Sse2;

// The system's word settles whether SSE may be used, so no instruction has to be tried out.
Level DetectLevel() {
  using namespace simd;
  if (platform::HasProcessorFeature(platform::ProcessorFeature::Sse2)) return Level::Sse2;
  if (HasCpuidBit(kFeatureLeaf, kHasSse)) {
    // The processor has SSE but the system may not save its registers. The MMX extensions that
    // came with SSE work on the MMX registers alone, so they remain usable.
    return platform::HasProcessorFeature(platform::ProcessorFeature::Sse) ? Level::Sse : Level::MmxSse;
  }
  // An AMD processor can have these extensions without SSE and reports them in its own extended
  // leaf, so the vendor is checked first.
  const bool hasExtensions = ProcessorVendor() == kAmdVendor && HasCpuidBit(kExtendedFeatureLeaf, kHasMmxExtensions);
  return hasExtensions ? Level::MmxSse : Level::Mmx;
}

}  // namespace

CPUcapabilities::CPUcapabilities() {
  if (IsWindows95or98orMe()) return;
  level_ = DetectLevel();
  // The count is kept in a byte: 0 becomes 1, and 300 becomes 255.
  physicalProcessors_ = static_cast<uint8_t>(std::clamp(platform::ProcessorCount(), 1u, 255u));
}

// The cap is read on each call, so a change also affects objects that already exist. It can lower
// the level but not raise it above what was detected.
Level CPUcapabilities::WhichInstructionSetIsSupported() const { return std::min(level_, ProcessorLevelCap()); }
bool CPUcapabilities::IsScalarOnly() const { return WhichInstructionSetIsSupported() == Level::Scalar; }
bool CPUcapabilities::IsMMXsupported() const { return WhichInstructionSetIsSupported() >= Level::Mmx; }
bool CPUcapabilities::IsSSE_MMXsupported() const { return WhichInstructionSetIsSupported() >= Level::MmxSse; }
bool CPUcapabilities::IsSIMDsupported() const { return WhichInstructionSetIsSupported() >= Level::Sse; }
bool CPUcapabilities::IsSSE2supported() const { return WhichInstructionSetIsSupported() >= Level::Sse2; }

uint32_t CPUcapabilities::GetNumberOfPhysicalProcessors() const { return physicalProcessors_; }
uint32_t CPUcapabilities::GetNumberOfLogicalProcessorsPerPhysical() const { return logicalProcessorsPerPhysical_; }
uint32_t CPUcapabilities::GetNumberOfTotalProcessors() const {
  return physicalProcessors_ * logicalProcessorsPerPhysical_;
}

bool IsWindows95or98orMe() { return platform::GetSystemFamily() == platform::SystemFamily::Windows9x; }

Level ProcessorLevelCap() { return levelCap.load(std::memory_order_relaxed); }
void SetProcessorLevelCap(Level level) { levelCap.store(level, std::memory_order_relaxed); }

bool IsHyperThreadingPresent() {
  const auto leaf = simd::Cpuid(simd::kFeatureLeaf);
  if (!leaf || simd::ProcessorVendor() != simd::kIntelVendor) return false;
  // The family is in bits 8 to 11 and the extended family in bits 20 to 27. An eax of 0xF29 gives
  // family 15 and passes; 0x306A9 gives family 6 with extended family 0 and fails.
  const uint32_t family = leaf->eax >> 8 & 0xF;
  const uint32_t extendedFamily = leaf->eax >> 20 & 0xFF;
  return (family == 15 || extendedFamily != 0) && (leaf->edx & simd::kHasHyperThreading);
}

uint8_t GetInitialApicId() {
  // The id is the top byte of ebx. The leaf can be dereferenced unchecked because
  // IsHyperThreadingPresent is true only when it exists; 255 is returned otherwise.
  return IsHyperThreadingPresent() ? static_cast<uint8_t>(simd::Cpuid(simd::kFeatureLeaf)->ebx >> 24) : 255;
}

}  // namespace Ixo2
