/*
 * Spreads one defocus over a worker pool by cutting the selected rows into bands, with the same
 * source, destination and columns for each worker. Every copy of the object owns its own pool.
 */
#include <algorithm>

#include "image/view_checks.h"
#include "ixo2/deep_defocus.h"
#include "runtime/processor_level.h"
#include "runtime/worker_pool.h"

namespace Ixo2 {

IXO2_BUILT_AT_LOAD const CPUcapabilities DeepDefocusMT::CPUinstructionSet;

DeepDefocusMT::DeepDefocusMT(uint32_t bitsPerChannel)
    : DeepDefocusMT(CPUinstructionSet.GetNumberOfPhysicalProcessors(), bitsPerChannel) {}

DeepDefocusMT::DeepDefocusMT(uint32_t workerCount, uint32_t bitsPerChannel)
    : filter_(bitsPerChannel), workers_(std::make_unique<WorkerPool>(workerCount)) {}

DeepDefocusMT::DeepDefocusMT(const DeepDefocusMT& other)
    : filter_(other.filter_), workers_(std::make_unique<WorkerPool>(other.workers_->size())) {}

// Takes over the filter's settings but keeps this object's pool and worker count.
DeepDefocusMT& DeepDefocusMT::operator=(const DeepDefocusMT& other) {
  filter_ = other.filter_;
  return *this;
}

DeepDefocusMT::~DeepDefocusMT() = default;

Status DeepDefocusMT::Do(ImageView& source, ImageView& destination, double windowWidth, double windowHeight,
                         uint32_t x0, uint32_t x1, uint32_t y0, uint32_t y1, ProcessingStyleEnum style) {
  if (!HasImage(source)) return kMissingMemory;
  // Rows that select nothing as a whole must select nothing in any band.
  if (y1 <= y0 || y1 > INT32_MAX) y0 = y1 = 0;
  const uint32_t workers = workers_->size();
  // The height caps the band, or a y1 far below the picture would leave all its rows to the first
  // workers. Rows 0 to 10 on 4 workers give bands of 2, and the last worker takes 6 to 10.
  const uint32_t band = std::min(y1 - y0, source.GetImage()->GetHeight()) / workers;
  return workers_->Run([&](uint32_t worker) {
    const uint32_t top = y0 + worker * band;
    const uint32_t bottom = worker + 1 == workers ? y1 : top + band;
    return filter_.Do(source, destination, windowWidth, windowHeight, x0, x1, top, bottom, style);
  });
}

}  // namespace Ixo2
