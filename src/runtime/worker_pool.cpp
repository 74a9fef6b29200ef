/*
 * Runs one job on a fixed set of threads and gathers their statuses. Run starts the workers
 * through one event each and then waits on the other, so the job need only outlive that call.
 */
#include "runtime/worker_pool.h"

#include <algorithm>
#include <stdexcept>
#include <thread>

#include "ixo2/event.h"
#include "platform/platform.h"

namespace Ixo2 {

// The two events order every access to job_ and result_.
class WorkerPool::Worker {
 public:
  explicit Worker(uint32_t index) {
    if (!start_.GetHandle() || !done_.GetHandle()) throw std::runtime_error("cannot create a worker's events");
    // The priority is read here, on the building thread, and passed on to the new one.
    thread_ = std::thread(&Worker::Serve, this, index, platform::ThisThreadPriority());
  }

  ~Worker() {
    Start(nullptr);
    thread_.join();
  }

  /// A null job ends the thread.
  void Start(const Job* job) {
    job_ = job;
    platform::SignalEvent(start_.GetHandle());
  }

  Status Finish() {
    platform::AwaitEvent(done_.GetHandle());
    return result_;
  }

 private:
  void Serve(uint32_t index, int priority) {
    platform::PinThisThread(index);
    platform::SetThisThreadPriority(priority);
    while (true) {
      platform::AwaitEvent(start_.GetHandle());
      // Leaves without signalling done_, so Finish must not follow a null job.
      if (!job_) return;
      try {
        result_ = (*job_)(index);
      } catch (...) {
        // An exception that left the thread function would end the process.
        result_ = kExceptionCaught;
      }
      platform::SignalEvent(done_.GetHandle());
    }
  }

  // Both events reset themselves, so each signal releases one wait.
  TavrixMT2::Event start_{nullptr, false, false, nullptr};
  TavrixMT2::Event done_{nullptr, false, false, nullptr};
  const Job* job_ = nullptr;
  Status result_ = kOk;
  std::thread thread_;
};

WorkerPool::WorkerPool(uint32_t workers) {
  const uint32_t count = std::clamp(workers, 1u, kMaxWorkers);
  for (uint32_t index = 0; index < count; ++index) workers_.push_back(std::make_unique<Worker>(index));
}

WorkerPool::~WorkerPool() = default;

Status WorkerPool::Run(const Job& job) {
  for (const auto& worker : workers_) worker->Start(&job);
  Status first = kOk;
  // Waits for the rest even after a failure, because they may still be using the job.
  for (const auto& worker : workers_) {
    const Status status = worker->Finish();
    if (first == kOk) first = status;
  }
  return first;
}

}  // namespace Ixo2
