/*
 * Checks what the processor records report while the supported level is capped, while features are
 * switched off, and while the shared CPUfeatures record is created and destroyed. The tests use
 * one record per process, so they restore or recreate the state they change.
 */
#include <gmock/gmock.h>

#include <thread>

#include "ixo2/image.h"
#include "runtime/cpu_features.h"
#include "runtime/feature_flags.h"
#include "simd/processor.h"
#include "support/formats.h"
#include "support/processor_cap.h"

namespace Ixo2::test {
namespace {

using Level = CPUinstructionSetEnum;

// This file is linked ahead of the library's, so ordinary static objects of the library would be built after this one.
const Image staticImage(formats::Bgra(1, 2), 64);

// The image was built during static initialization. A BGRA row of one pixel needs only 4 bytes, so
// the pitch of 64 shows that the constructor already worked in full.
TEST(ProcessorRecords, AreReadyForAHostsStaticObjects) { EXPECT_EQ(staticImage.GetPitch(0), 64u); }

TEST(ProcessorRecords, AllFollowTheLevel) {
  // Built once, before the first cap, so the loop also proves that its answers follow the current
  // level instead of being frozen at construction.
  const CPUcapabilities record;
  EXPECT_GE(record.GetNumberOfPhysicalProcessors(), 1u);
  EXPECT_EQ(record.GetNumberOfTotalProcessors(), record.GetNumberOfPhysicalProcessors());
  const CPUfeatures& features = *CPUfeatures::GetInstance();
  for (const Level level : kAllLevels) {
    const ProcessorCap cap(level);
    EXPECT_EQ(record.WhichInstructionSetIsSupported(), level);
    EXPECT_EQ(record.IsScalarOnly(), level == Level::Scalar);
    // Levels are compared by their order: at MmxSse this check and the next expect true, the two
    // after them false.
    EXPECT_THAT((std::array{record.IsMMXsupported(), IsMMXpresent()}), testing::Each(level >= Level::Mmx));
    EXPECT_THAT((std::array{record.IsSSE_MMXsupported(), features.IsMMXenabled()}),
                testing::Each(level >= Level::MmxSse));
    EXPECT_THAT((std::array{record.IsSIMDsupported(), IsSSEpresent(), features.IsSSEenabled()}),
                testing::Each(level >= Level::Sse));
    EXPECT_THAT((std::array{record.IsSSE2supported(), IsSSE2present(), features.IsSSE2enabled()}),
                testing::Each(level == Level::Sse2));
  }
}

TEST(ProcessorRecords, FeaturesCanBeSwitchedOffAndOn) {
  CPUfeatures& features = *CPUfeatures::GetInstance();
  EnableSSE(false);
  features.ForbidSSE2();
  EXPECT_FALSE(IsSSEpresent());
  EXPECT_FALSE(features.IsSSE2enabled());
  // Switched on again because the record is shared, and later tests could otherwise find SSE off.
  EnableSSE(true);
  features.AllowSSE2();
  EXPECT_TRUE(IsSSEpresent());
  EXPECT_TRUE(features.IsSSE2enabled());
  EXPECT_THAT(features.GetDescription(), testing::AllOf(testing::StartsWith("Version "),
                                                        testing::EndsWith("    SSE supported\n    SSE2 supported\n")));
}

TEST(ProcessorRecords, TheFeatureRecordFlushesDenormalsWhileItLives) {
  // In the SSE control register, bit 15 (0x8000) flushes denormal results to zero and bit 6
  // (0x0040) treats denormal inputs as zero.
  constexpr uint32_t kFlushBits = 0x8040;
  // An earlier test may have created the record, which would leave the bits set.
  CPUfeatures::DestroyInstance();
  EXPECT_EQ(simd::ReadSseControl() & kFlushBits, 0u);
  CPUfeatures::GetInstance();
  EXPECT_EQ(simd::ReadSseControl() & kFlushBits, kFlushBits);
}

TEST(ProcessorRecordThreads, EveryEarlyCallerGetsTheOneRecord) {
  // Without a record, the eight threads compete to create it.
  CPUfeatures::DestroyInstance();
  std::array<CPUfeatures*, 8> seen{};
  {
    // The threads join when this vector goes out of scope, so the array is complete before it is
    // examined.
    std::vector<std::jthread> threads;
    for (CPUfeatures*& record : seen) threads.emplace_back([&record] { record = CPUfeatures::GetInstance(); });
  }
  // NotNull is needed because eight null pointers would also equal one another.
  EXPECT_THAT(seen, testing::Each(testing::AllOf(testing::NotNull(), seen[0])));
  CPUfeatures::DestroyInstance();
}

}  // namespace
}  // namespace Ixo2::test
