#pragma once

#include <cstdint>

namespace Ixo2 {

/// The rate of the time-stamp counter; never 0. Where the system does not publish it, the first call spends a
/// millisecond on measuring it.
uint32_t GetProcessorMHz();
/// Both round to the nearest.
uint64_t TicksToMicroseconds(uint64_t ticks);
uint64_t TicksToMilliseconds(uint64_t ticks);

/// Runs from its construction.
class Stopwatch {
 public:
  Stopwatch();

  virtual uint32_t GetElapsedMicroseconds(bool restart);
  virtual uint32_t GetElapsedMilliseconds(bool restart);
  /// The time between the two is left out of the readings that follow Resume.
  virtual void Pause();
  virtual void Resume();

 private:
  uint64_t start_;
  bool paused_ = false;
  uint64_t pauseStamp_ = 0;
};

}  // namespace Ixo2
