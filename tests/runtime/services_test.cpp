/*
 * Tests small runtime services without a trace sibling present: error texts, tracing, time
 * measurement and number conversion. The cases concentrate on limits, such as short buffers,
 * repeated pauses, halves and values outside the target type.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <thread>

#include "platform/platform.h"
#include "runtime/arithmetic.h"
#include "runtime/error_text.h"
#include "runtime/stopwatch.h"
#include "runtime/trace.h"

namespace Ixo2 {
namespace {

using namespace std::chrono;

TEST(ErrorText, IsLookedUpAndCut) {
  // The length includes the terminator, so 8 leaves room for the seven letters of "Catastr". An
  // unknown code empties the buffer, whereas a length of 0 leaves it untouched.
  const struct {
    Status code;
    int length;
    Status status;
    const char* text;
  } cases[] = {
      {kErrorUnknownFormat, 100, kOk, "Unknown Format"},
      {kErrorNothingToDo & INT32_MAX, 100, kOk, "Is Default, Nothing to do"},
      {kErrorCatastrophicFailure, 8, kOk, "Catastr"},
      {kErrorNothingToDo + 1, 100, kErrorArgumentOutOfRange, ""},
      {kErrorOutOfMemory, 0, kErrorInvalidArgument, "untouched"},
  };
  for (const auto& c : cases) {
    char text[100] = "untouched";
    EXPECT_EQ(GetErrorText(c.code, text, c.length), c.status);
    EXPECT_STREQ(text, c.text);
  }
}

TEST(Trace, IsSilentWithoutTheSibling) {
  testing::internal::CaptureStderr();
  TraceW(kTraceLevelIntegerPath, L"%s", L"nobody listens");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

TEST(Stopwatch, AgreesWithTheWallClockAndLeavesOutPauses) {
  if (platform::ProcessorClockMHz()) GTEST_SKIP() << "The rate is the system's word, not our measurement.";
  const auto before = steady_clock::now();
  Stopwatch watch;
  std::this_thread::sleep_for(20ms);
  watch.Pause();
  std::this_thread::sleep_for(30ms);
  // A second pause must neither restart the watch nor add the 30 ms that have just passed.
  watch.Pause();
  watch.Resume();
  const double measured = watch.GetElapsedMicroseconds(false);
  // The second sleep lasts at least 30 ms, so the wall time without it is an upper bound for the
  // running time.
  const double atMost = duration<double, std::micro>(steady_clock::now() - before - 30ms).count();
  EXPECT_GE(measured, 20000 * 0.95);
  EXPECT_LE(measured, atMost * 1.05 + 1500);
}

TEST(Stopwatch, RoundsTicksToTheNearest) {
  const uint64_t perMillisecond = GetProcessorMHz() * uint64_t{1000};
  EXPECT_EQ(TicksToMicroseconds(perMillisecond * 5000), 5000000u);
  // One tick below 1.5 ms rounds down to 1, and exactly 1.5 ms rounds up to 2.
  EXPECT_EQ(TicksToMilliseconds(perMillisecond * 3 / 2 - 1), 1u);
  EXPECT_EQ(TicksToMilliseconds(perMillisecond * 3 / 2), 2u);
}

TEST(Arithmetic, ConversionsToIntegersNeverOverflow) {
  EXPECT_EQ(TruncateToByte(NAN), 0);
  EXPECT_EQ(TruncateToByte(254.99), 254);
  EXPECT_EQ(TruncateToByte(INFINITY), 255);
  EXPECT_EQ(TruncateTo(NAN), 0);
  EXPECT_EQ(TruncateTo(-1e300), INT32_MIN);
  // 1e19 lies above INT64_MAX, about 9.22e18, so the result stops at the limit.
  EXPECT_EQ(TruncateTo<int64_t>(1e19), INT64_MAX);
  // Halves round away from zero.
  EXPECT_EQ(RoundTo(-2.5), -3);
}

}  // namespace
}  // namespace Ixo2
