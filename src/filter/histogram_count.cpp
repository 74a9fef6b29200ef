/*
 * Adds the byte values of sampled pixels to one table for each byte position, after refusing
 * missing memory, other channel counts and a step of 0.
 */
#include "filter/histogram_count.h"

#include "ixo2/histogram.h"
#include "runtime/arithmetic.h"

namespace Ixo2::filter {
namespace {

template <int kChannels>
void CountBytes(ConstPlane pixels, Size size, CounterTables tables, uint32_t step) {
  // The 64-bit position cannot wrap when a large step is added, so the loop ends.
  for (uint64_t y = 0; y < size.height; y += step) {
    const uint8_t* row = pixels.Row(static_cast<ptrdiff_t>(y));
    for (uint64_t x = 0; x < size.width; x += step) {
      const auto pixel = LoadUnaligned<uint32_t>(row + 4 * x);
      // The pixel 0x44332211 raises tables[0][0x11], tables[1][0x22] and tables[2][0x33], and with
      // four channels tables[3][0x44].
      for (int i = 0; i < kChannels; ++i) ++tables[i][(pixel >> 8 * i) & 0xFF];
    }
  }
}

constexpr auto HistogramCount3_C = CountBytes<3>;
constexpr auto HistogramCount4_C = CountBytes<4>;

}  // namespace

Status HistogramCount(ConstPlane pixels, Size size, CounterTables tables, uint32_t channels, uint32_t step) {
  if (!pixels.data) return kMissingMemory;
  if ((channels != 3 && channels != 4) || step == 0) return Histogram::kCannotCount;
  if (!size.IsEmpty()) (channels == 3 ? HistogramCount3_C : HistogramCount4_C)(pixels, size, tables, step);
  return kOk;
}

}  // namespace Ixo2::filter
