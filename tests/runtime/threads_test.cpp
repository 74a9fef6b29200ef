/*
 * Exercises events and the worker pool with real threads. The event tests block on handles, so a
 * lost signal shows up as a hang, while the pool tests compare thread identities and the status
 * that Run returns.
 */
#include <gmock/gmock.h>

#include <atomic>
#include <chrono>
#include <set>
#include <stdexcept>
#include <thread>

#include "ixo2/event.h"
#include "platform/platform.h"
#include "runtime/worker_pool.h"

namespace Ixo2 {
namespace {

using namespace std::chrono_literals;
using TavrixMT2::Event;

TEST(EventThreads, AnAutoResetEventReleasesOneWaitPerSignal) {
  const Event start(nullptr, false, false, nullptr), done(nullptr, false, false, nullptr);
  std::atomic<int> released = 0;
  const auto wait = [&] {
    platform::AwaitEvent(start.GetHandle());
    ++released;
    // Signalled after the increment, so whoever wakes on this event already sees the new count.
    platform::SignalEvent(done.GetHandle());
  };
  const std::jthread first(wait), second(wait);
  for (const int signals : {1, 2}) {
    platform::SignalEvent(start.GetHandle());
    platform::AwaitEvent(done.GetHandle());
    // Gives the other waiter time to slip through, which would make the count too high.
    std::this_thread::sleep_for(10ms);
    EXPECT_EQ(released, signals);
  }
}

TEST(EventThreads, AnAssignedEventOutlivesItsSourceAndAManualOneStaysSet) {
  Event event(nullptr, false, false, nullptr);
  // The temporary dies at the end of this statement, so the handle must stay usable without it.
  // Waiting twice would hang if the event reset itself.
  event = Event(nullptr, true, true, nullptr);
  platform::AwaitEvent(event.GetHandle());
  platform::AwaitEvent(event.GetHandle());
}

TEST(WorkerPoolThreads, EveryWorkerRunsOnItsOwnThread) {
  for (const auto& [asked, count] : {std::pair{0u, 1u}, {3u, 3u}, {1000u, WorkerPool::kMaxWorkers}}) {
    WorkerPool pool(asked);
    ASSERT_EQ(pool.size(), count);
    std::vector<std::thread::id> ids(count);
    EXPECT_EQ(pool.Run([&](uint32_t worker) {
      ids[worker] = std::this_thread::get_id();
      return kOk;
    }),
              kOk);
    // With the caller's id added, count + 1 distinct ids prove that no two workers shared a thread
    // and none ran on the caller.
    ids.push_back(std::this_thread::get_id());
    EXPECT_EQ(std::set(ids.begin(), ids.end()).size(), count + 1);
  }
}

TEST(WorkerPoolThreads, ReportsTheFirstFailureAndSurvivesAnException) {
  WorkerPool pool(3);
  EXPECT_EQ(pool.Run([](uint32_t worker) { return worker == 2 ? throw std::runtime_error("failed") : kOk; }),
            kExceptionCaught);
  // Workers 1 and 2 both fail; the lower index decides, not the order of finishing. The pool has
  // just been through an exception.
  const Status results[] = {kOk, kUnsupportedFormat, kMissingMemory};
  EXPECT_EQ(pool.Run([&](uint32_t worker) { return results[worker]; }), kUnsupportedFormat);
}

}  // namespace
}  // namespace Ixo2
