/*
 * Supplies the noise frames and the timing loop behind the benchmarks. Measure first times plain
 * frame copies, then tries the operation once, and then runs it for as long as the benchmark
 * library asks. Dividing by the copy time gives a figure that depends less on the speed of the
 * machine than seconds do.
 */
#include "measure.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstring>
#include <random>
#include <string>

namespace Ixo2::bench {
namespace {

template <class Work>
double SecondsFor(Work work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double SecondsPerFrameCopy() {
  // Static, so the two frames are allocated and filled once per process and not for each
  // measurement.
  static const Frame source(formats::Bgra);
  static const Frame target(formats::Bgra);
  std::array<double, 21> times;
  for (double& time : times) {
    time = SecondsFor([] {
      std::memcpy(target.image.GetMemoryPointer(0), source.image.GetMemoryPointer(0), source.image.GetMemorySize(0));
      // Tells the compiler that memory may be read here, so it cannot drop copies whose result
      // nobody uses.
      benchmark::ClobberMemory();
    });
  }
  std::sort(times.begin(), times.end());
  // The median, element 10 of the 21 sorted times, so a few copies slowed by interruptions do not
  // shift the result.
  return times[times.size() / 2];
}

}  // namespace

Frame::Frame(const ImageDescriptor& descriptor) : image(descriptor, 64), view(&image) {
  // One generator serves all frames, so frames made one after the other hold different noise. Its
  // default seed makes the sequence repeat from one process to the next.
  static std::minstd_rand random;
  for (uint32_t channel = 0; channel < image.GetNumberOfChannels(); ++channel) {
    // Neighbouring channels can share one block of memory, which then needs filling just once.
    if (channel > 0 && image.GetMemoryPointer(channel) == image.GetMemoryPointer(channel - 1)) continue;
    // The shift skips the low bits of the generator and keeps the eight above them.
    std::generate_n(static_cast<uint8_t*>(image.GetMemoryPointer(channel)), image.GetMemorySize(channel),
                    [] { return static_cast<uint8_t>(random() >> 12); });
  }
}

void Measure(benchmark::State& state, const std::function<Status()>& operation) {
  const double copy = SecondsPerFrameCopy();
  // This untimed call checks the status, where any value but 0 is an error. The timed loop ignores
  // the status.
  if (const Status status = operation()) return state.SkipWithError(("status " + std::to_string(status)).c_str());
  const double seconds = SecondsFor([&] {
    while (state.KeepRunning()) operation();
  });
  // For example, 2 seconds over 1000 iterations is 2 ms per call; with a copy time of 1 ms the
  // counter shows 2.
  state.counters["copies"] = seconds / static_cast<double>(state.iterations()) / copy;
}

}  // namespace Ixo2::bench
