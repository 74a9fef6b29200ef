/*
 * Finds out which SIMD instruction sets the processor offers and chooses the copy and fill
 * routines by them. GetInstance builds the single record under a lock; the constructor probes the
 * processor first and then, where SSE is present, adjusts the SSE control register of the building
 * thread. FastCopy and FastFillDwords consult the enabled checks on each call, so a changed
 * permission or level cap affects the next copy. The destructor puts a saved register value back.
 */
#include "runtime/cpu_features.h"

#include <atomic>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <new>
#include <stdexcept>

#include "runtime/arithmetic.h"
#include "runtime/block_copy.h"
#include "runtime/processor_level.h"
#include "simd/processor.h"

namespace Ixo2 {
namespace {

// Fields of the SSE control register.
constexpr uint32_t kFlushToZero = 0x8000;
constexpr uint32_t kDenormalsAreZero = 0x0040;
constexpr uint32_t kRoundingControl = 0x6000;
constexpr uint32_t kMaskDenormalUnderflowPrecision = 0x1900;

// Serialises building and guards buildFailed. The pointer itself is atomic because GetInstance
// first reads it without the lock.
std::mutex instanceMutex;
std::atomic<CPUfeatures*> instance = nullptr;
bool buildFailed = false;

std::string WithNumber(const char* format, uint32_t number) {
  // The result is cut at 63 characters, so a format passed here must stay short.
  char text[64];
  std::snprintf(text, sizeof text, format, number);
  return text;
}

std::string DescribeFamily6(uint32_t model) {
  switch (model) {
    case 3: return " Family 6: AMD Duron Model 3\n";
    case 4: return " Family 6: AMD Athlon Model 4\n";
    case 6:
      return " Family 6: AMD Athlon Model 4 / MP Model 6 / XP Model 6 / Mobile Athlon 4 Model 6 / "
             "(Mobile) Duron Model 6\n";
    case 7: return " Family 6: (Mobile) AMD Duron Model 7\n";
    default: return WithNumber(" Family 6: unknown Model %d, probably AMD\n", model);
  }
}

// Splits the signature into its bit fields: 0x662 gives stepping 2, model 6 and family 6, which
// adds the line from DescribeFamily6.
std::string Describe(const simd::CpuidLeaf& leaf) {
  const uint32_t signature = leaf.eax;
  const uint32_t model = signature >> 4 & 0xF;
  const uint32_t family = signature >> 8 & 0xF;
  const auto support = [&](const std::string& name, uint32_t bit) {
    return "    " + name + (leaf.edx & bit ? " supported\n" : " not supported\n");
  };
  return WithNumber("Version %x", signature) + WithNumber(", Stepping %x", signature & 0xF) +
         WithNumber(", Model %x", model) + WithNumber(", Family %x\n", family) +
         (family == 6 ? DescribeFamily6(model) : "") + WithNumber(" Ext.Model %x", signature >> 16 & 0xF) +
         WithNumber(", Ext.Family %x\n", signature >> 20 & 0xFF) + WithNumber(" FeatureInfo %x\n", leaf.edx) +
         support("CMPXCHG8B Instruction", simd::kHasCmpxchg8b) + support("MMX", simd::kHasMmx) +
         support("SSE", simd::kHasSse) + support("SSE2", simd::kHasSse2);
}

}  // namespace

CPUfeatures* CPUfeatures::GetInstance() {
  if (CPUfeatures* built = instance) return built;
  const std::lock_guard lock(instanceMutex);
  // Tested again under the lock, since another thread may have finished building while this one
  // waited.
  if (!instance && !buildFailed) {
    buildFailed = true;  // Stays so if the constructor throws.
    instance = new (std::nothrow) CPUfeatures;
    // A failed allocation gives null without throwing, so this line is reached and a later call
    // tries again.
    buildFailed = false;
  }
  return instance;
}

// The pointer is emptied before the deletion, so a repeated call deletes null and does nothing.
void CPUfeatures::DestroyInstance() { delete instance.exchange(nullptr); }

CPUfeatures::CPUfeatures() : system_(platform::GetSystemFamily()), processors_(platform::ProcessorCount()) {
  if (system_ == platform::SystemFamily::Unknown) throw std::runtime_error("unknown OS");
  if (!IsWindowsNT()) throw std::runtime_error("OS not supported");
  // Must precede SetUpSseControl, which depends on the SSE2 result.
  ProbeProcessor();
  if (sse_.present) SetUpSseControl();
}

CPUfeatures::~CPUfeatures() {
  if (savedSseControl_) simd::LoadSseControl(*savedSseControl_);
}

void CPUfeatures::ProbeProcessor() {
  using namespace simd;
  // Without the leaf all its bits read as 0, and the features taken from it count as missing.
  const CpuidLeaf leaf = Cpuid(kFeatureLeaf).value_or(CpuidLeaf{});
  const bool plainMmx = platform::HasProcessorFeature(platform::ProcessorFeature::Mmx);
  sse_.present = plainMmx && platform::HasProcessorFeature(platform::ProcessorFeature::Sse);
  sse2_.present = sse_.present && (leaf.edx & kHasSse2);
  // SSE brings the MMX integer extensions with it; a processor without SSE must report them in the
  // extended leaf.
  mmx_.present = plainMmx && (sse_.present || HasCpuidBit(kExtendedFeatureLeaf, kHasMmxExtensions));
  fxsr_ = leaf.edx & kHasFxsr;
  intel_ = ProcessorVendor() == kIntelVendor;
  hyperThreading_ = intel_ && (leaf.edx & kHasHyperThreading);
  // The count sits in bits 16 to 23: an ebx of 0x00020800 gives 2.
  if (hyperThreading_) logicalProcessorsPerPackage_ = leaf.ebx >> 16 & 0xFF;
}

void CPUfeatures::SetUpSseControl() {
  const uint32_t found = simd::ReadSseControl();
  // With SSE2, 0x1F80 becomes 0x9FC0. Clearing the rounding field selects round-to-nearest, and
  // the mask bits keep denormal, underflow and precision exceptions from trapping. Loading a bit
  // the processor does not support would fault, hence the test against the mask.
  const uint32_t wanted = (found & ~kRoundingControl) | kFlushToZero | kMaskDenormalUnderflowPrecision |
                          (sse2_.present ? kDenormalsAreZero : 0);
  // The first SSE2 processors lack denormals-are-zero; they keep the register as it is.
  if (wanted == found || (wanted & ~simd::SseControlMask())) return;
  // Set only when the register is changed; otherwise the destructor leaves it alone.
  savedSseControl_ = found;
  simd::LoadSseControl(wanted);
}

bool CPUfeatures::IsMMXenabled() const {
  return mmx_.present && mmx_.allowed && ProcessorLevelCap() >= CPUinstructionSetEnum::MmxSse;
}

bool CPUfeatures::IsSSEenabled() const {
  return sse_.present && sse_.allowed && ProcessorLevelCap() >= CPUinstructionSetEnum::Sse;
}

// Heeds only its own permission: ForbidSSE alone leaves SSE2 enabled.
bool CPUfeatures::IsSSE2enabled() const {
  return sse2_.present && sse2_.allowed && ProcessorLevelCap() >= CPUinstructionSetEnum::Sse2;
}

std::string CPUfeatures::GetDescription() {
  if (description_.empty()) {
    // Without the leaf the text stays empty and the next call asks again.
    if (const auto leaf = simd::Cpuid(simd::kFeatureLeaf)) description_ = Describe(*leaf);
  }
  return description_;
}

void CPUfeatures::FastCopy(void* destination, const void* source, int bytes) const {
  // A negative count would become a huge size_t in memcpy.
  if (bytes <= 0) return;
  const auto bothAligned = [&](size_t to) { return IsAligned(destination, to) && IsAligned(source, to); };
  const bool wholeLines = bytes % kVideoLineBytes == 0;
  // Streaming needs whole lines and both pointers on 16-byte boundaries; failing either, the
  // masked copy takes over.
  if (IsSSE2enabled()) {
    (wholeLines && bothAligned(16) ? CopyBlocks1440Streaming_SSE : CopyMasked_SSE2)(destination, source, bytes);
  } else if (!IsMMXenabled()) {
    std::memcpy(destination, source, bytes);
  } else if (bothAligned(8)) {
    (wholeLines ? CopyBlocks1440Buffered_MMX : CopyBlocks2048Buffered_MMX)(destination, source, bytes);
  } else {
    // Taken when either pointer is off an 8-byte boundary, whatever the size.
    CopyMasked_MMX(destination, source, bytes);
  }
}

void CPUfeatures::FastFillDwords(uint32_t* destination, uint32_t value, uint32_t count) const {
  if (IsSSE2enabled()) return FillDwords_SSE2(destination, value, count);
  (IsMMXenabled() ? FillDwords_MMX : FillDwords_C)(destination, value, count);
}

}  // namespace Ixo2
