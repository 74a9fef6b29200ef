#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "ixo2/status.h"

namespace Ixo2 {

/// Threads that each do one share of a call. Every worker is pinned to a processor and runs at the priority of the
/// thread that built the pool. A pool serves one caller at a time.
class WorkerPool {
 public:
  using Job = std::function<Status(uint32_t worker)>;
  static constexpr uint32_t kMaxWorkers = 64;

  /// The count is limited to 1..kMaxWorkers. Throws when a thread or an event cannot be made.
  explicit WorkerPool(uint32_t workers);
  ~WorkerPool();

  uint32_t size() const { return static_cast<uint32_t>(workers_.size()); }

  /// Has every worker run the job, waits for all, and returns the first status in worker order that is not kOk. A job
  /// that throws counts as kExceptionCaught.
  Status Run(const Job& job);

 private:
  class Worker;

  std::vector<std::unique_ptr<Worker>> workers_;
};

}  // namespace Ixo2
