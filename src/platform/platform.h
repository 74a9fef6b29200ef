#pragma once

#include <cstdint>
#include <optional>

struct _SECURITY_ATTRIBUTES;

// All that the library needs of the operating system. Each system has one source file that provides it.
namespace Ixo2::platform {

enum class SystemFamily { Unknown, Windows9x, WindowsNt, Other };
/// Systems that are not Windows count as WindowsNt.
SystemFamily GetSystemFamily();

enum class ProcessorFeature { Mmx, Sse, Sse2 };
/// Whether the processor has the feature and the system lets programs use it.
bool HasProcessorFeature(ProcessorFeature feature);
/// The processors that this process may run on.
uint32_t ProcessorCount();
/// The rate of the time-stamp counter, where the system publishes it.
std::optional<uint32_t> ProcessorClockMHz();

/// Keeps the calling thread on the index-th of the processors that the process may use, wrapping round. Like the
/// priority, this is a wish: a refusal is ignored.
void PinThisThread(uint32_t index);
int ThisThreadPriority();
void SetThisThreadPriority(int priority);

/// Null when the event cannot be created.
void* NewEvent(_SECURITY_ATTRIBUTES* attributes, bool manualReset, bool signalled, const wchar_t* name);
void CloseEvent(void* event);
void SignalEvent(void* event);
void AwaitEvent(void* event);

void WriteToDebugger(const char* text);

using TraceSink = void (*)(unsigned channel, unsigned level, const wchar_t* format, ...);
/// Loads the sibling trace library for good and returns its `wPrintf`; null when either is missing.
TraceSink LoadTraceSink();

inline constexpr int kRandomMax = 32767;
/// The process-wide sequence of values 0..kRandomMax, the same on every system. Any thread may draw from it.
int Random();
void SeedRandom(uint32_t seed);

}  // namespace Ixo2::platform
