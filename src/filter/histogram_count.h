#pragma once

#include <array>
#include <cstdint>

#include "image/plane.h"
#include "ixo2/status.h"

namespace Ixo2::filter {

/// 256 counters for each byte of a pixel that is counted.
using CounterTables = std::array<uint32_t*, 4>;

/// Counts the first 3 or 4 bytes of every `step`-th pixel in every `step`-th row. Returns kOk, kMissingMemory, or
/// Histogram::kCannotCount for any other number of channels and for a step of 0.
Status HistogramCount(ConstPlane pixels, Size size, CounterTables tables, uint32_t channels, uint32_t step);

}  // namespace Ixo2::filter
