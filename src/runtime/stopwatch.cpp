#include "runtime/stopwatch.h"

#include <algorithm>
#include <chrono>

#include "platform/platform.h"
#include "runtime/arithmetic.h"
#include "simd/processor.h"

namespace Ixo2 {
namespace {

using Clock = std::chrono::steady_clock;
using simd::ReadTimeStampCounter;

struct Instant {
  Clock::time_point time;
  uint64_t ticks;
};

// The thread may be interrupted between reading the two clocks, so the tightest of a few attempts is taken.
Instant ReadBothClocks() {
  Instant best{};
  uint64_t tightest = UINT64_MAX;
  for (int attempt = 0; attempt < 5; ++attempt) {
    const uint64_t before = ReadTimeStampCounter();
    const Clock::time_point time = Clock::now();
    const uint64_t span = ReadTimeStampCounter() - before;
    if (span < tightest) {
      tightest = span;
      best = {time, before + span / 2};
    }
  }
  return best;
}

uint32_t MeasureMHz() {
  const Instant start = ReadBothClocks();
  Instant end = start;
  while (end.time - start.time < std::chrono::milliseconds(1)) end = ReadBothClocks();
  const std::chrono::duration<double, std::micro> elapsed = end.time - start.time;
  return std::max(RoundTo<uint32_t>(static_cast<double>(end.ticks - start.ticks) / elapsed.count()), 1u);
}

uint64_t DivideToNearest(uint64_t value, uint64_t divisor) { return (value + divisor / 2) / divisor; }

}  // namespace

uint32_t GetProcessorMHz() {
  static const uint32_t megahertz = [] {
    const uint32_t published = platform::ProcessorClockMHz().value_or(0);
    return published != 0 ? published : MeasureMHz();
  }();
  return megahertz;
}

uint64_t TicksToMicroseconds(uint64_t ticks) { return DivideToNearest(ticks, GetProcessorMHz()); }
uint64_t TicksToMilliseconds(uint64_t ticks) { return DivideToNearest(ticks, GetProcessorMHz() * uint64_t{1000}); }

Stopwatch::Stopwatch() {
  GetProcessorMHz();  // Finding the rate must not count towards the first reading.
  start_ = ReadTimeStampCounter();
}

uint32_t Stopwatch::GetElapsedMicroseconds(bool restart) {
  const uint64_t ticks = ReadTimeStampCounter() - start_;
  // A restart during a pause restarts the pause too, or Resume would move the start into the future.
  if (restart) start_ = pauseStamp_ = ReadTimeStampCounter();
  return static_cast<uint32_t>(TicksToMicroseconds(ticks));
}

uint32_t Stopwatch::GetElapsedMilliseconds(bool restart) {
  return static_cast<uint32_t>(DivideToNearest(GetElapsedMicroseconds(restart), 1000));
}

void Stopwatch::Pause() {
  if (paused_) return;
  paused_ = true;
  pauseStamp_ = ReadTimeStampCounter();
}

void Stopwatch::Resume() {
  if (!paused_) return;
  paused_ = false;
  start_ += ReadTimeStampCounter() - pauseStamp_;
}

}  // namespace Ixo2
