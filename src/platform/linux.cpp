/*
 * Provides the platform functions on Linux through the scheduler calls, the dynamic loader and the
 * standard library. Pinning and the processor count both start from the same affinity mask. Events
 * are heap objects that travel as void pointers from NewEvent to CloseEvent, with a mutex guarding
 * the signalled flag in between.
 */
#include <dlfcn.h>
#include <sched.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <new>
#include <thread>

#include "platform/platform.h"

namespace Ixo2::platform {
namespace {

struct EventState {
  bool manualReset;
  bool signalled;
  std::mutex mutex{};
  std::condition_variable changed{};
};

std::optional<cpu_set_t> AllowedProcessors() {
  cpu_set_t allowed;
  // A process id names the main thread here, so a worker that has pinned itself still sees the
  // main thread's mask, not its own single processor.
  if (sched_getaffinity(getpid(), sizeof allowed, &allowed) != 0) return std::nullopt;
  return allowed;
}

}  // namespace

SystemFamily GetSystemFamily() { return SystemFamily::WindowsNt; }

bool HasProcessorFeature(ProcessorFeature feature) {
  __builtin_cpu_init();  // We may be running before the constructor that would have done it.
  switch (feature) {
    case ProcessorFeature::Mmx: return __builtin_cpu_supports("mmx");
    case ProcessorFeature::Sse: return __builtin_cpu_supports("sse");
    case ProcessorFeature::Sse2: return __builtin_cpu_supports("sse2");
  }
  return false;
}

uint32_t ProcessorCount() {
  const auto allowed = AllowedProcessors();
  // hardware_concurrency may return 0 when it cannot tell, hence the floor of 1.
  return allowed ? CPU_COUNT(&*allowed) : std::max(std::thread::hardware_concurrency(), 1u);
}

// Linux publishes only a core's momentary frequency, which is not the counter's.
std::optional<uint32_t> ProcessorClockMHz() { return std::nullopt; }

void PinThisThread(uint32_t index) {
  const auto allowed = AllowedProcessors();
  if (!allowed) return;
  // With processors 2, 3 and 6 allowed, index 4 gives 4 % 3 = 1 to skip. Processors 0 and 1 are
  // passed without counting, because the || stops before the decrement; 2 uses up the skip and 3
  // is chosen.
  uint32_t toSkip = index % CPU_COUNT(&*allowed);
  int processor = 0;
  while (!CPU_ISSET(processor, &*allowed) || toSkip-- > 0) ++processor;
  cpu_set_t chosen;
  CPU_ZERO(&chosen);
  CPU_SET(processor, &chosen);
  sched_setaffinity(0, sizeof chosen, &chosen);
}

int ThisThreadPriority() { return getpriority(PRIO_PROCESS, gettid()); }

void SetThisThreadPriority(int priority) { setpriority(PRIO_PROCESS, gettid(), priority); }

// The attributes and the name are ignored, so an event cannot be shared by name between processes.
void* NewEvent(_SECURITY_ATTRIBUTES*, bool manualReset, bool signalled, const wchar_t*) {
  return new (std::nothrow) EventState{manualReset, signalled};
}

void CloseEvent(void* event) { delete static_cast<EventState*>(event); }

void SignalEvent(void* event) {
  auto& state = *static_cast<EventState*>(event);
  // Notifying under the lock lets a released thread close the event at once.
  const std::lock_guard lock(state.mutex);
  state.signalled = true;
  state.changed.notify_all();
}

void AwaitEvent(void* event) {
  auto& state = *static_cast<EventState*>(event);
  std::unique_lock lock(state.mutex);
  state.changed.wait(lock, [&] { return state.signalled; });
  // An automatic event is cleared while the lock is still held. Of the threads that notify_all
  // wakes, one gets through and the others find the flag false and wait again. A manual event
  // stays signalled.
  state.signalled = state.manualReset;
}

void WriteToDebugger(const char* text) { std::fputs(text, stderr); }

TraceSink LoadTraceSink() {
  void* library = dlopen("libMurvik.so", RTLD_NOW);
  return library ? reinterpret_cast<TraceSink>(dlsym(library, "wPrintf")) : nullptr;
}

}  // namespace Ixo2::platform
