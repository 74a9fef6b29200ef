/*
 * Places a block against an inaccessible page by reserving whole pages and opening only those
 * between the first and the last. The constructor derives the mapped size, maps it and then picks
 * the block's position, and the destructor releases the entire mapping.
 */
#include "support/guarded_memory.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/mman.h>
#endif

#include <new>

#include "runtime/arithmetic.h"

namespace Ixo2::test {
namespace {

constexpr size_t kPage = 4096;

// Maps `size` bytes whose first and last page are inaccessible.
#ifdef _WIN32
uint8_t* Map(size_t size) {
  auto* start = static_cast<uint8_t*>(VirtualAlloc(nullptr, size, MEM_RESERVE, PAGE_NOACCESS));
  if (!start || !VirtualAlloc(start + kPage, size - 2 * kPage, MEM_COMMIT, PAGE_READWRITE)) throw std::bad_alloc();
  return start;
}

// MEM_RELEASE requires a size of 0 and frees the entire reservation.
void Unmap(uint8_t* start, size_t) { VirtualFree(start, 0, MEM_RELEASE); }
#else
uint8_t* Map(size_t size) {
  auto* start = static_cast<uint8_t*>(mmap(nullptr, size, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0));
  if (start == MAP_FAILED || mprotect(start + kPage, size - 2 * kPage, PROT_READ | PROT_WRITE)) throw std::bad_alloc();
  return start;
}

void Unmap(uint8_t* start, size_t size) { munmap(start, size); }
#endif

}  // namespace

// The members are initialized in declaration order, each from those before it. Using size + 1
// keeps at least one page open even for an empty block. With size 100 the mapping has 4096 + 8192
// = 12288 bytes, and Guard::After puts the data at 12288 - 4096 - 100 = 8092, so it ends exactly
// at the last page.
GuardedMemory::GuardedMemory(size_t size, Guard guard)
    : size_(size),
      mappedSize_(static_cast<size_t>(RoundUp(size + 1, kPage)) + 2 * kPage),
      mapped_(Map(mappedSize_)),
      data_(guard == Guard::Before ? mapped_ + kPage : mapped_ + mappedSize_ - kPage - size) {}

GuardedMemory::~GuardedMemory() { Unmap(mapped_, mappedSize_); }

}  // namespace Ixo2::test
