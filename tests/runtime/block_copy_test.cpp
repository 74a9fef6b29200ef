/*
 * Checks the block copy and the dword fill at each processor level, called both directly and
 * through the CPUfeatures record. A ProcessorCap sets the level for one pass of the outer loop,
 * and the destination is compared with a reference, margins included. The copied blocks start
 * right behind an inaccessible page, so touching memory before them stops the program.
 */
#include "runtime/block_copy.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cstring>
#include <numeric>

#include "runtime/cpu_features.h"
#include "support/guarded_memory.h"
#include "support/processor_cap.h"

namespace Ixo2::test {
namespace {

void FastCopy(void* to, const void* from, int bytes) { CPUfeatures::GetInstance()->FastCopy(to, from, bytes); }

void FastFill(uint32_t* to, uint32_t value, uint32_t count) {
  CPUfeatures::GetInstance()->FastFillDwords(to, value, count);
}

TEST(BlockCopy, CopiesExactlyTheBytesAtEverySizeAndAlignment) {
  for (const auto level : kAllLevels) {
    const ProcessorCap cap(level);
    for (const auto copy : {xmemcpy, FastCopy}) {
      for (const int bytes : {-5, 0, 7, 1023, 1440, 1500, 2048, 2880, 3000, 4099}) {
        for (const int offset : {0, 1, 8}) {
          // A negative count must copy nothing: -5 at offset 8 gives end = 8, and the target must
          // stay zero.
          const size_t end = offset + std::max(bytes, 0);
          // The 64 extra zeros reveal writes past the end.
          const GuardedMemory source(end, Guard::Before), target(end + 64, Guard::Before), expected(end + 64);
          std::iota(source.data(), source.data() + end, uint8_t{1});
          std::copy(source.data() + offset, source.data() + end, expected.data() + offset);
          copy(target.data() + offset, source.data() + offset, bytes);
          EXPECT_EQ(std::memcmp(target.data(), expected.data(), target.size()), 0) << bytes << " at " << offset;
        }
      }
    }
  }
}

TEST(BlockCopy, FillsExactlyTheWords) {
  for (const auto level : kAllLevels) {
    const ProcessorCap cap(level);
    for (const auto fill : {xmemfill32, FastFill}) {
      for (const uint32_t count : {0, 3, 4, 10, 33}) {
        // One spare word on either side of the filled range must stay zero.
        std::vector<uint32_t> words(count + 2), expected(count + 2, 0x01020304);
        expected.front() = expected.back() = 0;
        fill(&words[1], 0x01020304, count);
        EXPECT_EQ(words, expected);
      }
    }
  }
}

}  // namespace
}  // namespace Ixo2::test
