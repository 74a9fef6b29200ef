/*
 * Times integer SIMD conversions for a few named pairs of formats, for all pairs that have an
 * integer kernel, and for one pair that works on raw memory. The pairs are registered at run time,
 * while static objects are initialized, because the kernel look-up decides which of them exist.
 * OnePair then builds the frames from the two codes and hands the conversion to Measure. A last
 * benchmark runs one pair on the multithreaded converter with a rising number of workers.
 */
#include <string>

#include "convert/format_codes.h"
#include "convert/integer_path.h"
#include "ixo2/color_space_converter.h"
#include "measure.h"

namespace Ixo2::bench {
namespace {

using enum PixelFormatCode;

struct FrameOfCode : Frame {
  // The base class fills the image with noise first; the levels that belong to the code are set
  // afterwards.
  explicit FrameOfCode(PixelFormatCode code) : Frame(DescriptorOf(code, kWidth, kHeight)) { SetLevelsOf(code, image); }
};

template <class Converter>
void MeasurePair(benchmark::State& state, Converter& converter, PixelFormatCode from, PixelFormatCode to) {
  FrameOfCode source(from), target(to);
  Measure(state, [&] { return converter.Do(source.view, target.view, ProcessingStyleEnum::IntegerSimd); });
}

// No image has this code, so the pair takes raw memory.
void Rgb24ToOpaqueShapedBgra(benchmark::State& state) {
  FrameOfCode source(Rgb24), target(Bgra);
  // The raw overload of Do takes word pointers, sizes, pitches and numeric codes in place of
  // views. The target frame is made as Bgra and lends its memory.
  const auto words = [](Frame& frame) { return static_cast<uint32_t*>(frame.view.GetMemoryPointer(0)); };
  ColorSpaceConverter converter;
  Measure(state, [&] {
    return converter.Do(words(source), words(target), kWidth, kHeight, source.view.GetPitch(0), target.view.GetPitch(0),
                        static_cast<uint32_t>(Rgb24), static_cast<uint32_t>(OpaqueShapedBgra),
                        static_cast<uint32_t>(ProcessingStyleEnum::IntegerSimd));
  });
}

void OnePair(benchmark::State& state, PixelFormatCode from, PixelFormatCode to) {
  // This branch drops `from`, so a pair with this target must have Rgb24 as its source, as the one
  // registration below does.
  if (to == OpaqueShapedBgra) return Rgb24ToOpaqueShapedBgra(state);
  ColorSpaceConverter converter;
  MeasurePair(state, converter, from, to);
}

void RegisterPair(const std::string& name, PixelFormatCode from, PixelFormatCode to) {
  benchmark::RegisterBenchmark(name.c_str(), OnePair, from, to)->Unit(benchmark::kMicrosecond);
}

// Names carry the numeric codes, so a pair of codes 3 and 7 would be called "convert_pair/3_7".
std::string PairName(PixelFormatCode from, PixelFormatCode to) {
  return "convert_pair/" + std::to_string(static_cast<uint32_t>(from)) + "_" +
         std::to_string(static_cast<uint32_t>(to));
}

// The lambda runs once for its side effect, as the initializer of a constant that nothing reads.
// That places the registrations before main, where the benchmark library expects to find them.
[[maybe_unused]] const bool kPairsRegistered = [] {
  RegisterPair("convert/uyvy_to_bgra", Uyvy, Bgra);
  RegisterPair("convert/bgra_to_uyvy", Bgra, Uyvy);
  RegisterPair("convert/yuv420_to_bgra", Yuv420P, Bgra);
  RegisterPair("convert/bgra_to_yuv420", Bgra, Yuv420P);
  RegisterPair("convert/uyvy_to_yuv420", Uyvy, Yuv420P);
  RegisterPair("convert/yuv4224_to_bgra", Yuv4224, Bgra);
  RegisterPair("convert/uyvy_601_to_709", Uyvy, Uyvy709);
  RegisterPair("convert/shape_bgra", Bgra, ShapedBgra);
  RegisterPair("convert/bgra_copy", Bgra, Bgra);

  for (const PixelFormatCode from : AllImageCodes()) {
    for (const PixelFormatCode to : AllImageCodes()) {
      // Pairs without an integer kernel are left out. A pair named above that has one is
      // registered again here under its codes, so it is timed twice.
      if (convert::FindIntegerKernel(from, to)) RegisterPair(PairName(from, to), from, to);
    }
  }
  RegisterPair(PairName(Rgb24, OpaqueShapedBgra), Rgb24, OpaqueShapedBgra);
  return true;
}();

void BgraToUyvyOnWorkers(benchmark::State& state) {
  ColorSpaceConverterMT converter(static_cast<uint32_t>(state.range(0)));
  MeasurePair(state, converter, Bgra, Uyvy);
}
// Doubling from 1 to 8 gives runs with 1, 2, 4 and 8. Real time governs the run, since the
// processor time of the calling thread would miss the work of other threads.
IXO2_BENCHMARK("convert_mt/bgra_to_uyvy", BgraToUyvyOnWorkers)->RangeMultiplier(2)->Range(1, 8)->UseRealTime();

}  // namespace
}  // namespace Ixo2::bench
