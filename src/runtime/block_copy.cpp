/*
 * Copies and fills memory with the widest registers that the processor and the addresses allow.
 * xmemcpy and xmemfill32 choose among the exported forms, which are thin instances of three
 * templates and one scalar loop. CopyBlocks streams whole blocks past the cache and leaves the
 * remainder to memcpy, while CopyUnaligned and FillDwords work in groups through ForEachGroup.
 */
#include "runtime/block_copy.h"

#include <cstring>

#include "runtime/arithmetic.h"
#include "runtime/feature_flags.h"
#include "simd/simd.h"

namespace Ixo2 {
namespace {

using namespace simd;

// Blocks are streamed straight through: a processor that prefetches by itself gains nothing from a local buffer.
template <class V, size_t kBlockBytes>
void CopyBlocks(void* destination, const void* source, size_t bytes) {
  const MmxScope<V> scope;
  auto* to = static_cast<uint8_t*>(destination);
  auto* from = static_cast<const uint8_t*>(source);
  // With 2048-byte blocks, 5000 bytes make two streamed blocks and 904 bytes are left over. A
  // count below one block skips the loop entirely. The block size must be a multiple of the
  // register size, or the inner loop would run past the block.
  for (; bytes >= kBlockBytes; bytes -= kBlockBytes, to += kBlockBytes, from += kBlockBytes) {
#pragma GCC unroll 4
    for (size_t i = 0; i < kBlockBytes; i += V::kBytes) V::Load(from + i).Stream(to + i);
  }
  // Streamed stores are weakly ordered on x86. Without the fence, another thread could be told
  // that the copy is done before it can see the data.
  V::Fence();
  if (bytes > 0) std::memcpy(to, from, bytes);
}

// The masked store instruction is many times slower than this, and may fault on the bytes that it leaves out.
template <class V>
void CopyUnaligned(void* destination, const void* source, size_t bytes) {
  const MmxScope<V> scope;
  constexpr uint32_t kStep = 4 * V::kBytes;
  const auto copy = [](const uint8_t* from, uint8_t* to) {
    for (uint32_t i = 0; i < kStep; i += V::kBytes) V::Load(from + i).Store(to + i);
  };
  // The unit counted here is the byte, so the group size and the pointer step are the same number.
  ForEachGroup<kStep>(static_cast<uint32_t>(bytes), copy, In<kStep>{static_cast<const uint8_t*>(source)},
                      Out<kStep>{static_cast<uint8_t*>(destination)});
}

template <class V>
void FillDwords(void* destination, uint32_t value, uint32_t count) {
  const MmxScope<V> scope;
  constexpr uint32_t kStep = 2 * V::kBytes;
  const auto fill = [words = V::Splat32(value)](uint8_t* to) {
    words.Store(to);
    words.Store(to + V::kBytes);
  };
  // The unit counted here is the dword, while Out steps in bytes. With 16-byte registers a group
  // is 32 bytes, or 8 dwords.
  ForEachGroup<kStep / sizeof value>(count, fill, Out<kStep>{static_cast<uint8_t*>(destination)});
}

}  // namespace

void xmemcpy(void* destination, const void* source, int bytes) {
  // A negative count would turn into a huge size_t in the calls below.
  if (bytes <= 0) return;
  const auto canStream = [&](size_t alignment) {
    return IsSSEpresent() && IsAligned(destination, alignment) && IsAligned(source, alignment);
  };
  const bool wholeLines = bytes % kVideoLineBytes == 0;
  // The wider alignment is tried first; addresses that are only multiples of the MMX register size
  // fall through to the next test. Below 2048 bytes the smaller block still lets part of the copy
  // stream: 1500 bytes give one block of 1024 and 476 copied plainly, where a 2048 block would
  // stream nothing.
  if (canStream(Sse2::kBytes)) {
    if (wholeLines) return CopyBlocks1440_SSE(destination, source, bytes);
    (bytes < 2048 ? CopyBlocks1024_SSE : CopyBlocks2048_SSE)(destination, source, bytes);
  } else if (canStream(MmxSse::kBytes)) {
    (wholeLines ? CopyBlocks1440_MMX : CopyBlocks2048_MMX)(destination, source, bytes);
  } else {
    std::memcpy(destination, source, bytes);
  }
}

void xmemfill32(uint32_t* destination, uint32_t value, uint32_t count) {
  // The count is in dwords, not bytes. The forms are tried from the widest register down.
  if (IsSSE2present()) return FillDwords_SSE2(destination, value, count);
  (IsSSEpresent() ? FillDwords_MMX : FillDwords_C)(destination, value, count);
}

void CopyBlocks1024_SSE(void* destination, const void* source, size_t bytes) {
  CopyBlocks<Sse2, 1024>(destination, source, bytes);
}

void CopyBlocks1440_SSE(void* destination, const void* source, size_t bytes) {
  CopyBlocks<Sse2, kVideoLineBytes>(destination, source, bytes);
}

void CopyBlocks2048_SSE(void* destination, const void* source, size_t bytes) {
  CopyBlocks<Sse2, 2048>(destination, source, bytes);
}

void CopyBlocks1440_MMX(void* destination, const void* source, size_t bytes) {
  CopyBlocks<MmxSse, kVideoLineBytes>(destination, source, bytes);
}

void CopyBlocks2048_MMX(void* destination, const void* source, size_t bytes) {
  CopyBlocks<MmxSse, 2048>(destination, source, bytes);
}

// This and the Buffered forms below run the same template instances as the plain forms of equal
// block size, so a change to CopyBlocks reaches them all.
void CopyBlocks1440Streaming_SSE(void* destination, const void* source, size_t bytes) {
  CopyBlocks<Sse2, kVideoLineBytes>(destination, source, bytes);
}

void CopyBlocks2048Buffered_SSE(void* destination, const void* source, size_t bytes) {
  CopyBlocks<Sse2, 2048>(destination, source, bytes);
}

void CopyBlocks1440Buffered_MMX(void* destination, const void* source, size_t bytes) {
  CopyBlocks<MmxSse, kVideoLineBytes>(destination, source, bytes);
}

void CopyBlocks2048Buffered_MMX(void* destination, const void* source, size_t bytes) {
  CopyBlocks<MmxSse, 2048>(destination, source, bytes);
}

// No masked store is involved: the copy uses ordinary loads and stores in groups.
void CopyMasked_SSE2(void* destination, const void* source, size_t bytes) {
  CopyUnaligned<Sse2>(destination, source, bytes);
}

void CopyMasked_MMX(void* destination, const void* source, size_t bytes) {
  CopyUnaligned<MmxSse>(destination, source, bytes);
}

void FillDwords_C(void* destination, uint32_t value, uint32_t count) {
  // Storing through StoreUnaligned lets the destination start at an address that is not a multiple
  // of 4.
  for (size_t i = 0; i < count; ++i) StoreUnaligned(static_cast<uint8_t*>(destination) + i * sizeof value, value);
}

void FillDwords_MMX(void* destination, uint32_t value, uint32_t count) {
  FillDwords<MmxSse>(destination, value, count);
}

void FillDwords_SSE2(void* destination, uint32_t value, uint32_t count) { FillDwords<Sse2>(destination, value, count); }

}  // namespace Ixo2
