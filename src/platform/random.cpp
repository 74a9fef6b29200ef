#include <atomic>

#include "platform/platform.h"

namespace Ixo2::platform {
namespace {

std::atomic<uint32_t> randomState = 1;

}  // namespace

// A linear congruential generator. Its low bits have short periods, so the value comes from the high ones.
int Random() {
  uint32_t state = randomState.load(std::memory_order_relaxed);
  uint32_t next;
  do {
    next = state * 1103515245u + 12345u;
  } while (!randomState.compare_exchange_weak(state, next, std::memory_order_relaxed));
  return static_cast<int>(next >> 16) & kRandomMax;
}

void SeedRandom(uint32_t seed) { randomState.store(seed, std::memory_order_relaxed); }

}  // namespace Ixo2::platform
