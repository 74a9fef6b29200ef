#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>
#include <functional>

#include "ixo2/image_view.h"
#include "ixo2/status.h"
#include "support/formats.h"

namespace Ixo2::bench {

using namespace test;

inline constexpr uint32_t kWidth = 1920;
inline constexpr uint32_t kHeight = 1080;

/// An image of noise, with a view of all of it.
struct Frame {
  explicit Frame(const ImageDescriptor& descriptor);
  explicit Frame(const Format& format) : Frame(format(kWidth, kHeight)) {}
  Frame(const Frame&) = delete;
  Frame& operator=(const Frame&) = delete;

  Image image;
  ImageView view;
};

/// Times the operation by the wall clock and reports `copies`: its time over that of a memcpy of one BGRA frame,
/// measured just before. An operation that does not return kOk fails the benchmark.
void Measure(benchmark::State& state, const std::function<Status()>& operation);

}  // namespace Ixo2::bench

/// Registers `void function(benchmark::State&)` under a name such as "runtime/xmemcpy".
#define IXO2_BENCHMARK(name, function) BENCHMARK(function)->Name(name)->Unit(benchmark::kMicrosecond)
