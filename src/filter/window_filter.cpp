#include "filter/window_filter.h"

#include <algorithm>

#include "runtime/arithmetic.h"

namespace Ixo2::filter {
namespace {

// The layouts. Each reads the sample at a column, writes a filtered one, and says what lies beyond the frame.
struct Pixels4444 {
  static constexpr bool kRepeatsBorder = false;

  static uint32_t Read(const uint8_t* row, size_t x) { return LoadUnaligned<uint32_t>(row + 4 * x); }
  static void Write(uint8_t* row, size_t x, const Channels& channels, uint32_t center) {
    std::copy(channels.begin(), channels.end(), row + 4 * x);
    row[4 * x + 3] = static_cast<uint8_t>(center >> 24);
  }
};

template <int kLuma, int kCb>
struct Pairs422 {
  static constexpr bool kRepeatsBorder = true;
  static constexpr int kCr = 2;

  static uint32_t Read(const uint8_t* row, size_t x) {
    const auto pair = LoadUnaligned<uint32_t>(row + x / 2 * 4);
    const uint32_t luma = (pair >> (8 + x % 2 * 16)) & 0xFF;
    return luma << 8 * kLuma | (pair & 0xFF) << 8 * kCb | (pair & 0xFF0000);
  }
  // A pair's first pixel writes all of it; the second then replaces its own luma.
  static void Write(uint8_t* row, size_t x, const Channels& channels, uint32_t) {
    uint8_t* pair = row + x / 2 * 4;
    pair[3] = channels[kLuma];
    if (x % 2 != 0) return;
    pair[0] = channels[kCb];
    pair[1] = channels[kLuma];
    pair[2] = channels[kCr];
  }
};
using LumaFirst422 = Pairs422<0, 1>;
using CbFirst422 = Pairs422<1, 0>;

// A window over all frames that moves along one row. Its samples are kept column by column.
template <class Layout>
class MovingWindow {
 public:
  explicit MovingWindow(const WindowFilterJob& job)
      : job_(job),
        rows_(job.frames.size() * job.window.height),
        samples_(static_cast<uint32_t>(rows_.size() * job.window.width)) {}

  const SampleWindow& samples() const { return samples_; }
  uint32_t Center(uint32_t x) const { return Layout::Read(rows_[rows_.size() / 2], x); }

  void StartRow(uint32_t y) {
    auto row = rows_.begin();
    for (const ConstPlane& frame : job_.frames) {
      for (uint32_t i = 0; i < job_.window.height; ++i) {
        const int64_t line = Resolve(int64_t{y} + i - job_.window.height / 2, job_.size.height);
        *row++ = line == kOutside ? nullptr : frame.Row(static_cast<ptrdiff_t>(line));
      }
    }
  }

  void FillAt(uint32_t x) {
    for (uint32_t slot = 0; slot < job_.window.width; ++slot) {
      ReadColumn(slot, int64_t{x} + slot - job_.window.width / 2);
    }
    oldestSlot_ = 0;
  }

  /// From x - 1: the column that enters takes the place of the one that leaves.
  void SlideTo(uint32_t x) {
    ReadColumn(oldestSlot_, int64_t{x} + job_.window.width / 2);
    if (++oldestSlot_ == job_.window.width) oldestSlot_ = 0;
  }

 private:
  static constexpr int64_t kOutside = -1;

  static int64_t Resolve(int64_t index, int64_t length) {
    if constexpr (Layout::kRepeatsBorder) return std::clamp<int64_t>(index, 0, length - 1);
    return index >= 0 && index < length ? index : kOutside;
  }

  void ReadColumn(uint32_t slot, int64_t x) {
    const int64_t column = Resolve(x, job_.size.width);
    uint32_t* sample = samples_.data() + slot * rows_.size();
    for (const uint8_t* row : rows_) {
      const bool isInside = Layout::kRepeatsBorder || (row && column != kOutside);
      *sample++ = isInside ? Layout::Read(row, static_cast<size_t>(column)) : 0;
    }
  }

  const WindowFilterJob& job_;
  std::vector<const uint8_t*> rows_;  // Frame after frame; null beyond the top and the bottom.
  SampleWindow samples_;
  uint32_t oldestSlot_ = 0;
};

// The window is read afresh at each pixel, so that in place it sees the pixels already filtered.
template <class Layout>
void FilterByRoundedStatistics(const WindowFilterJob& job, const Smoothing& smoothing) {
  if (job.size.IsEmpty()) return;
  MovingWindow<Layout> window(job);
  for (uint32_t y = 0; y < job.size.height; ++y) {
    window.StartRow(y);
    for (uint32_t x = 0; x < job.size.width; ++x) {
      window.FillAt(x);
      const uint32_t center = window.Center(x);
      Layout::Write(job.target.Row(y), x, SSFChannelStatistics(window.samples(), center, smoothing), center);
    }
  }
}

Smoothing WithoutWeightedSum(Smoothing smoothing) {
  if (smoothing.alphaControl == AlphaControl::WeightedSum) smoothing.alphaControl = AlphaControl::PerChannel;
  return smoothing;
}

// The noise is measured this far before the right and the bottom edge, if that is as far from the other two.
constexpr uint32_t kMeasuringMargin = 6;
constexpr float kLargestLevel = 255;

bool IsMeasuringPlace(uint32_t index, uint32_t length) {
  return index >= kMeasuringMargin && length - index == kMeasuringMargin;
}

}  // namespace

void SSFWindowFilter_C(const WindowFilterJob& job) {
  FilterByRoundedStatistics<Pixels4444>(job, WithoutWeightedSum(job.smoothing));
}

void SSFFilter_Variant0(const WindowFilterJob& job) {
  FilterByRoundedStatistics<LumaFirst422>(job, WithoutWeightedSum(job.smoothing));
}

void SSFFilter_Variant1(const WindowFilterJob& job) { SSFFilter_Variant0(job); }

void SSFFilter_Variant2(const WindowFilterJob& job) { FilterByRoundedStatistics<LumaFirst422>(job, job.smoothing); }

std::array<float, 3> SSFFilter_Variant3(const WindowFilterJob& job) {
  std::array<float, 3> measured = {kLargestLevel, kLargestLevel, kLargestLevel};
  if (job.size.IsEmpty()) return measured;
  MovingWindow<CbFirst422> window(job);
  const auto reciprocalSize = static_cast<float>(1.0 / window.samples().size());
  for (uint32_t y = 0; y < job.size.height; ++y) {
    window.StartRow(y);
    window.FillAt(0);
    for (uint32_t x = 0; x < job.size.width; ++x) {
      if (x != 0) window.SlideTo(x);
      const uint32_t center = window.Center(x);
      const auto statistics = SSFWindowStatistics_SSE(window.samples(), reciprocalSize, job.smoothing.noiseLevels);
      CbFirst422::Write(job.target.Row(y), x, FilteredSample(statistics, center, job.smoothing), center);
      if (IsMeasuringPlace(x, job.size.width) && IsMeasuringPlace(y, job.size.height)) {
        std::copy_n(statistics.deviations.begin(), measured.size(), measured.begin());
      }
    }
  }
  return measured;
}

}  // namespace Ixo2::filter
