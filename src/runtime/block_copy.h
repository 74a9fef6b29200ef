#pragma once

#include <cstddef>
#include <cstdint>

// Copies and fills for whole rows and frames. Source and destination must not overlap.
namespace Ixo2 {

/// A copy that keeps a large, aligned destination out of the cache. Does nothing for a count of 0 or less.
void xmemcpy(void* destination, const void* source, int bytes);
void xmemfill32(uint32_t* destination, uint32_t value, uint32_t count);

/// One line of 720 pixels in packed 4:2:2.
inline constexpr int kVideoLineBytes = 1440;

// The forms behind xmemcpy and CPUfeatures::FastCopy. They stream whole blocks to a destination that is aligned to
// their registers, and copy the rest plainly.
void CopyBlocks1024_SSE(void* destination, const void* source, size_t bytes);
void CopyBlocks1440_SSE(void* destination, const void* source, size_t bytes);
void CopyBlocks2048_SSE(void* destination, const void* source, size_t bytes);
void CopyBlocks1440_MMX(void* destination, const void* source, size_t bytes);
void CopyBlocks2048_MMX(void* destination, const void* source, size_t bytes);
void CopyBlocks1440Streaming_SSE(void* destination, const void* source, size_t bytes);
void CopyBlocks2048Buffered_SSE(void* destination, const void* source, size_t bytes);
void CopyBlocks1440Buffered_MMX(void* destination, const void* source, size_t bytes);
void CopyBlocks2048Buffered_MMX(void* destination, const void* source, size_t bytes);

// These take any address and any count.
void CopyMasked_SSE2(void* destination, const void* source, size_t bytes);
void CopyMasked_MMX(void* destination, const void* source, size_t bytes);
void FillDwords_C(void* destination, uint32_t value, uint32_t count);
void FillDwords_MMX(void* destination, uint32_t value, uint32_t count);
void FillDwords_SSE2(void* destination, uint32_t value, uint32_t count);

}  // namespace Ixo2
