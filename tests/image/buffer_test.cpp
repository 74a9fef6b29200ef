/*
 * Checks how AlignedMemoryBuffer sizes, aligns, shares and frees its memory, whether it allocates
 * the block itself, borrows it from the caller or gets it through host callbacks. A buffer that
 * cannot be made shows size 0 rather than an error, and HostAllocator counts live blocks to reveal
 * leaks and double frees.
 */
#include <gtest/gtest.h>

#include "host_allocator.h"
#include "ixo2/aligned_memory_buffer.h"
#include "runtime/arithmetic.h"

namespace Ixo2::test {
namespace {

constexpr auto kDefault = WorkAround64KaliasEnum::Default;

TEST(AlignedMemoryBuffer, HonoursItsAlignmentsOrStaysEmpty) {
  // In the first case 100 bytes round up to a pitch of 128, ten lines take 1280, and 31 spare
  // bytes allow for aligning the start. A single line has pitch 0. The empty cases have a buffer
  // alignment below the line alignment, or sizes that overflow 32 bits.
  const struct {
    uint32_t bytesPerLine, lines, bufferAlignment, lineAlignment;
    uint32_t pitch, size, totalSize;
  } cases[] = {
      {100, 10, 32, 32, 128, 1280, 1311}, {100, 10, 0, 0, 100, 1000, 1000},
      {100, 3, 48, 24, 120, 360, 431},    {100, 1, 64, 64, 0, 128, 191},
      {100, 10, 16, 32, 0, 0, 0},         {0x10000, 0x10000, 1, 1, 0, 0, 0},
      {0xFFFFFFF0, 1, 64, 64, 0, 0, 0},   {0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 1, 0, 0, 0},
  };
  for (const auto& c : cases) {
    const AlignedMemoryBuffer buffer(c.bytesPerLine, c.lines, c.bufferAlignment, c.lineAlignment, kDefault);
    EXPECT_EQ(buffer.GetPitch(), c.pitch);
    EXPECT_EQ(buffer.size(), c.size);
    EXPECT_EQ(buffer.GetTotalSize(), c.totalSize);
    EXPECT_EQ(buffer.GetAlignedPointer() != nullptr, c.size != 0);
    EXPECT_TRUE(IsAligned(buffer.GetAlignedPointer(), std::max(c.bufferAlignment, 1u)));
    EXPECT_TRUE(IsAligned(buffer.GetAlignedPointer(), buffer.GetBufferAlignment()));
    EXPECT_TRUE(IsAligned(buffer.GetAlignedPointer() + buffer.GetPitch(), buffer.GetLineAlignment()));
  }
}

TEST(AlignedMemoryBuffer, LentMemoryStartsAtTheNextAlignedAddress) {
  alignas(256) uint8_t memory[256];
  const AlignedMemoryBuffer buffer(memory + 49, 24, 2, 16, 4, kDefault);
  EXPECT_EQ(buffer.GetAlignedPointer(), memory + 64);
  // The alignments reported are those reached, not those asked for: address 64 gives 64 instead of
  // 16, and a pitch of 24 gives 8 instead of 4.
  EXPECT_EQ(buffer.GetBufferAlignment(), 64u);
  EXPECT_EQ(buffer.GetLineAlignment(), 8u);
}

TEST(AlignedMemoryBuffer, CallbackMemoryIsFreedOnceAfterItsLastHolder) {
  HostAllocator host;
  {
    AlignedMemoryBufferRCPtr first = new AlignedMemoryBuffer(&host, host.Allocate, host.Free, 100, 16, kDefault);
    AlignedMemoryBufferRCPtr second = first;
    // Assigning the same pointer again must not count it twice, or the buffer would still be
    // shared below.
    second = first;
    EXPECT_TRUE(first->IsShared());
    first = nullptr;
    EXPECT_FALSE(second->IsShared());

    AlignedMemoryBuffer copy(8, 1, kDefault);
    copy = AlignedMemoryBuffer(*second);
    // Drops the last pointer, so the block now lives through the copy alone.
    second = first;
    EXPECT_EQ(host.liveBlocks, 1);
  }
  EXPECT_EQ(host.liveBlocks, 0);

  EXPECT_EQ(AlignedMemoryBuffer(nullptr, host.Allocate, host.Free, 100, 16, kDefault).size(), 0u);
  host.exhausted = true;
  EXPECT_EQ(AlignedMemoryBuffer(&host, host.Allocate, host.Free, 100, 16, kDefault).size(), 0u);
  EXPECT_EQ(host.liveBlocks, 0);
}

TEST(AlignedMemoryBuffer, TheAliasingWorkAroundSpreadsOwnBlocksAndLeavesLentOnes) {
  AlignedMemoryBuffer::enable64KBaliasingWorkAround = true;
  // The expected alignment climbs from 1024 to 63 * 1024 and then starts over; two rounds show the
  // wrap.
  for (uint32_t i = 0; i < 2 * 63; ++i) {
    const AlignedMemoryBuffer buffer(100, 16, kDefault);
    EXPECT_EQ(buffer.size(), 100u + 65536);
    EXPECT_TRUE(IsAligned(buffer.GetAlignedPointer(), (i % 63 + 1) * 1024)) << i;
    buffer.GetAlignedPointer()[99] = 0;
  }
  alignas(16) uint8_t memory[100];
  const AlignedMemoryBuffer lent(memory, 100, 16, kDefault);
  EXPECT_EQ(lent.GetAlignedPointer(), memory);
  EXPECT_EQ(lent.size(), 100u);
  // The switch is static, so leaving it on would change the sizes that other tests expect.
  AlignedMemoryBuffer::enable64KBaliasingWorkAround = false;
}

}  // namespace
}  // namespace Ixo2::test
