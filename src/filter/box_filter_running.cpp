#include <array>
#include <bit>
#include <vector>

#include "filter/box_filter.h"
#include "simd/simd.h"

// One sum per column over the window's rows moves down the picture, and one sum of those slides along each row.
namespace Ixo2::filter {
namespace {

using namespace simd;

constexpr uint32_t kGroupPixels = 4;
// Beyond this area a 16-bit reciprocal would need a shift of more than 31.
constexpr uint64_t kLargestFixedPointArea = 1 << 16;
// Up to this area every window sum is a whole number that a float holds exactly.
constexpr uint64_t kLargestExactArea = (1 << 24) / 255;
// And up to this one it fits 16 bits.
constexpr uint64_t kLargestShortArea = UINT16_MAX / 255;

// The column sums under the windows of one output row, four lanes each. Columns beyond the region hold copies of their
// mirror images, so that sliding needs no test.
template <class Lane>
class ColumnSums {
 public:
  ColumnSums(const BoxFilterJob& job, Size window)
      : job_(job),
        radiusY_(window.height / 2),
        begin_(int64_t{job.Columns().begin} - window.width / 2),
        end_(int64_t{job.Columns().end} + window.width / 2),
        insideBegin_(std::max<int64_t>(begin_, 0)),
        insideEnd_(std::min<int64_t>(end_, job.size.width)),
        lanes_(LanesBetween(begin_, end_ + kGroupPixels)) {
    std::vector<uint32_t> sums(LanesBetween(insideBegin_, insideEnd_));
    for (int64_t dy = -radiusY_; dy <= radiusY_; ++dy) {
      AddRow(sums.data(), SourceRow(job.Rows().begin + dy), sums.size());
    }
    std::copy(sums.begin(), sums.end(), Column(insideBegin_));
    MirrorEdges();
  }

  /// Starts at the first window's left column, and leaves room to slide a whole group beyond the last window.
  const Lane* data() const { return lanes_.data(); }

  void MoveDownTo(int64_t y) {
    ExchangeRow(Column(insideBegin_), SourceRow(y + radiusY_), SourceRow(y - radiusY_ - 1),
                LanesBetween(insideBegin_, insideEnd_));
    MirrorEdges();
  }

 private:
  // A count that no allocation can reach stands in for one beyond size_t.
  static size_t LanesBetween(int64_t begin, int64_t end) {
    return static_cast<size_t>(std::min<uint64_t>(4 * (end - begin), SIZE_MAX));
  }

  // The compiler vectorises these two.
  static void AddRow(uint32_t* __restrict sums, const uint8_t* row, size_t count) {
    for (size_t i = 0; i < count; ++i) sums[i] += row[i];
  }
  static void ExchangeRow(Lane* __restrict sums, const uint8_t* entering, const uint8_t* leaving, size_t count) {
    for (size_t i = 0; i < count; ++i) sums[i] += static_cast<Lane>(entering[i] - leaving[i]);
  }

  const uint8_t* SourceRow(int64_t y) const { return job_.source.Row(Mirror(y, job_.size.height)) + 4 * insideBegin_; }
  Lane* Column(int64_t x) { return lanes_.data() + 4 * (x - begin_); }

  void MirrorEdges() {
    const auto reflect = [&](int64_t x) {
      std::memcpy(Column(x), Column(Mirror(x, job_.size.width)), 4 * sizeof(Lane));
    };
    for (int64_t x = begin_; x < insideBegin_; ++x) reflect(x);
    for (int64_t x = insideEnd_; x < end_; ++x) reflect(x);
  }

  const BoxFilterJob& job_;
  int64_t radiusY_;
  int64_t begin_;
  int64_t end_;
  int64_t insideBegin_;
  int64_t insideEnd_;
  std::vector<Lane> lanes_;
};

// The accumulators. Each adds a column, slides on by one, and turns the window sums of a group into pixels.
struct FixedPointSums {
  using Lane = uint32_t;
  using Sum = std::array<uint32_t, 4>;

  FixedPointDivisor divisor;

  static Sum Add(Sum sum, const Lane* column) {
    for (size_t i = 0; i < 4; ++i) sum[i] += column[i];
    return sum;
  }
  static Sum Slide(Sum sum, const Lane* leaving, const Lane* entering) {
    for (size_t i = 0; i < 4; ++i) sum[i] += entering[i] - leaving[i];
    return sum;
  }
  void Store(const Sum (&sums)[kGroupPixels], uint8_t* to) const {
    for (const Sum& sum : sums) {
      for (const uint32_t lane : sum) *to++ = static_cast<uint8_t>(divisor.Divide(lane));
    }
  }
};

template <class V>
struct FloatSums {
  using Lane = float;
  using Sum = Float4;

  Float4 reciprocal;

  explicit FloatSums(Size window)
      : reciprocal(Float4::Splat(static_cast<float>(1 / static_cast<double>(AreaOf(window))))) {}

  static Sum Add(Sum sum, const Lane* column) { return sum + Float4::Load(column); }
  static Sum Slide(Sum sum, const Lane* leaving, const Lane* entering) {
    return sum - Float4::Load(leaving) + Float4::Load(entering);
  }
  void Store(const Sum (&sums)[kGroupPixels], uint8_t* to) const {
    const auto mean = [&](size_t pixel) { return sums[pixel] * reciprocal; };
    if constexpr (V::kBytes == Sse2::kBytes) {
      PackU8(RoundToInt16(mean(0), mean(1)), RoundToInt16(mean(2), mean(3))).Store(to);
    } else {
      // A 64-bit conversion takes the two low lanes only.
      const auto words = [&](Float4 lanes) { return RoundToInt16(lanes, Shuffle<2, 3, 2, 3>(lanes, lanes)); };
      PackU8(words(mean(0)), words(mean(1))).Store(to);
      PackU8(words(mean(2)), words(mean(3))).Store(to + V::kBytes);
    }
  }

  static V RoundToInt16(Float4 low, Float4 high) { return PackS16(RoundToInt32<V>(low), RoundToInt32<V>(high)); }
};

// Gives the bytes of FloatSums up to kLargestExactArea, without waiting for two float additions at every pixel.
struct ExactSums {
  using Lane = uint32_t;
  using Sum = Sse2;

  FloatSums<Sse2> rounding;

  static Sum Add(Sum sum, const Lane* column) { return Add32(sum, Sse2::Load(column)); }
  static Sum Slide(Sum sum, const Lane* leaving, const Lane* entering) {
    return Add32(sum, Sub32(Sse2::Load(entering), Sse2::Load(leaving)));
  }
  void Store(const Sum (&sums)[kGroupPixels], uint8_t* to) const {
    rounding.Store({ToFloat(sums[0]), ToFloat(sums[1]), ToFloat(sums[2]), ToFloat(sums[3])}, to);
  }
};

// The same up to kLargestShortArea, with half as much memory to go through.
struct ShortSums {
  using Lane = uint16_t;
  using Sum = Sse2;  // In the low half.

  ExactSums wide;

  static Sum Add(Sum sum, const Lane* column) { return sum + Sse2::LoadHalf(column); }
  static Sum Slide(Sum sum, const Lane* leaving, const Lane* entering) {
    return sum + (Sse2::LoadHalf(entering) - Sse2::LoadHalf(leaving));
  }
  void Store(const Sum (&sums)[kGroupPixels], uint8_t* to) const {
    wide.Store({WidenLow16(sums[0]), WidenLow16(sums[1]), WidenLow16(sums[2]), WidenLow16(sums[3])}, to);
  }
};

// The order of the additions shows in the last bit once float sums are no longer exact.
template <class Sums>
[[gnu::noinline, gnu::flatten]] void FilterRow(Sums sums, const typename Sums::Lane* columns, size_t windowWidth,
                                               bool isFirstRow, uint8_t* target, uint32_t pixels) {
  typename Sums::Sum sum{};
  for (size_t i = 0; i < windowWidth; ++i) sum = Sums::Add(sum, columns + 4 * (isFirstRow ? i : windowWidth - 1 - i));
  const auto slide = [&] {
    const auto before = sum;
    sum = Sums::Slide(sum, columns, columns + 4 * windowWidth);
    columns += 4;
    return before;
  };
  const auto step = [&](uint8_t* to) { sums.Store({slide(), slide(), slide(), slide()}, to); };
  ForEachGroup<kGroupPixels>(pixels, step, Out<4 * kGroupPixels>{target});
}

template <class Sums>
void RunningSumPass(const BoxFilterJob& job, Size window, const Sums& sums) {
  const Span columns = job.Columns();
  const Span rows = job.Rows();
  ColumnSums<typename Sums::Lane> columnSums(job, window);
  for (int32_t y = rows.begin; y < rows.end; ++y) {
    if (y != rows.begin) columnSums.MoveDownTo(y);
    FilterRow(sums, columnSums.data(), window.width, y == rows.begin, job.target.Row(y) + 4 * ptrdiff_t{columns.begin},
              columns.end - columns.begin);
    if constexpr (std::same_as<Sums, FloatSums<MmxSse>>) ClearMmxState();
  }
}

}  // namespace

std::optional<FixedPointDivisor> DefocusMultiplier(uint64_t area, uint32_t bitsPerChannel) {
  if (area > kLargestFixedPointArea) return std::nullopt;
  const uint64_t largestSum = area * ((1u << std::clamp(bitsPerChannel, 8u, 16u)) - 1);
  int preShift = 0;
  while (largestSum > (uint64_t{0xFFFF} << preShift)) ++preShift;

  // The multiplier fills the bits that the shifted sum leaves free.
  const int freeBits = 32 - std::min<int>(std::bit_width(largestSum), 16);
  int totalShift = freeBits - 1;
  while ((uint64_t{1} << totalShift) < (area << (freeBits - 1))) ++totalShift;
  const uint64_t rounded = ((uint64_t{2} << totalShift) + area) / (2 * area);
  return FixedPointDivisor{static_cast<uint32_t>(rounded), preShift, totalShift};
}

Status DefocusBoxFilter_C(const BoxFilterJob& job, Size window) {
  if (const Status status = CheckWindow(job.size, window)) return status;
  if (job.WritesNothing()) return kOk;
  const auto divisor = DefocusMultiplier(AreaOf(window), job.bitsPerChannel);
  if (!divisor) return DeepDefocus::kNoMultiplier;
  RunningSumPass(job, window, FixedPointSums{*divisor});
  return kOk;
}

Status DefocusBoxFilter_SSE(const BoxFilterJob& job, Size window) {
  if (const Status status = CheckWindow(job.size, window)) return status;
  if (!job.WritesNothing()) RunningSumPass(job, window, FloatSums<MmxSse>(window));
  return kOk;
}

Status DefocusBoxFilter_SSE2(const BoxFilterJob& job, Size window) {
  if (const Status status = CheckWindow(job.size, window)) return status;
  if (job.WritesNothing()) return kOk;
  const FloatSums<Sse2> floatSums(window);
  if (AreaOf(window) <= kLargestShortArea) {
    RunningSumPass(job, window, ShortSums{{floatSums}});
  } else if (AreaOf(window) <= kLargestExactArea) {
    RunningSumPass(job, window, ExactSums{floatSums});
  } else {
    RunningSumPass(job, window, floatSums);
  }
  return kOk;
}

}  // namespace Ixo2::filter
