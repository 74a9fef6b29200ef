#pragma once

#include <cstdint>

namespace Ixo2::test {

/// A host's allocation callbacks; the object is their context.
struct HostAllocator {
  static uint8_t* Allocate(void* context, uint32_t totalSize, uint32_t, uint32_t) {
    auto& host = *static_cast<HostAllocator*>(context);
    if (host.exhausted) return nullptr;
    ++host.liveBlocks;
    return new uint8_t[totalSize];
  }

  static void Free(void* context, void* block) {
    --static_cast<HostAllocator*>(context)->liveBlocks;
    delete[] static_cast<uint8_t*>(block);
  }

  int liveBlocks = 0;
  bool exhausted = false;
};

}  // namespace Ixo2::test
