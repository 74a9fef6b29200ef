/*
 * Converts BGRA to 4:4:4:4 in floating point. The entry point checks the request, the formats and
 * the processor level, then stores the transform in the arguments, which must happen before the
 * kernel runs because the kernel reads it there. Vectors cover whole steps of eight pixels, and
 * ConvertPixels finishes the columns to their right.
 */
#include "convert/float_lanes.h"
#include "convert/request.h"
#include "convert/scalar/walk.h"
#include "runtime/arithmetic.h"
#include "simd/simd.h"

namespace Ixo2::convert {
namespace {

using simd::Float4;

// A width of 21 makes two steps, and the scalar loop starts at column 16. Below 8 there are no
// steps and it does the whole row.
constexpr uint32_t kStepPixels = 8;
constexpr size_t kStepBytes = kStepPixels * sizeof(Pixel);

// Every coefficient in all four lanes.
struct FloatTransform {
  explicit FloatTransform(const ColorTransform& transform) {
    const auto splat = [](double value) { return Float4::Splat(static_cast<float>(value)); };
    for (int c = 0; c < 4; ++c) {
      for (int r = 0; r < 4; ++r) matrix[r][c] = splat(transform.matrix[r][c]);
      pre[c] = splat(transform.offsets[kPre][c]);
      post[c] = splat(transform.offsets[kPost][c]);
    }
  }

  template <class V>
  V operator()(V pixels) const {
    const Float4 in0 = ByteAsFloat<0>(pixels) + pre[0];
    const Float4 in1 = ByteAsFloat<1>(pixels) + pre[1];
    const Float4 in2 = ByteAsFloat<2>(pixels) + pre[2];
    const auto out = [&](int r) { return in0 * matrix[r][0] + in1 * matrix[r][1] + in2 * matrix[r][2] + post[r]; };
    // Each result returns to its own byte of the pixel with the others zero, so OR can merge them.
    // Alpha gets only its two offsets and no matrix.
    return FloatAsByte<0, V>(out(0)) | FloatAsByte<1, V>(out(1)) | FloatAsByte<2, V>(out(2)) |
           FloatAsByte<3, V>(ByteAsFloat<3>(pixels) + pre[3] + post[3]);
  }

  Float4 matrix[4][4], pre[4], post[4];
};

// Goes past the cache in the rows whose alignment allows it.
template <class V>
void TransformSteps(const KernelArgs& args, size_t steps) {
  simd::WithVector<V>([&args, steps, transform = FloatTransform(args.params.transform)]<class>() {
    for (uint32_t y = 0; y < args.size.height; ++y) {
      const uint8_t* from = args.source[0].Row(y);
      uint8_t* to = args.target[0].Row(y);
      // Streaming needs an aligned address. The pitch may change the alignment from row to row, so
      // each row is tested; within a row, moves of V::kBytes keep it.
      const bool streams = IsAligned(to, V::kBytes);
      for (size_t step = 0; step < steps; ++step, from += kStepBytes, to += kStepBytes) {
        // A prefetch is only a hint, so looking past the end of the last row does no harm.
        V::Prefetch(from + kStepBytes);
        for (size_t i = 0; i < kStepBytes; i += V::kBytes) {
          const V pixels = transform(V::Load(from + i));
          streams ? pixels.Stream(to + i) : pixels.Store(to + i);
        }
      }
    }
    // Streamed stores are weakly ordered; the fence makes them visible before any store that
    // follows.
    V::Fence();
  });
}

void ConvertBGRAToYUV4444_SIMD(const KernelArgs& args) {
  const uint32_t steps = args.size.width / kStepPixels;
  (args.HasSse2() ? TransformSteps<simd::Sse2> : TransformSteps<simd::MmxSse>)(args, steps);
  ConvertPixels<layout::Bgra, layout::Yuv4444>(args, TransformOf(args), steps * kStepPixels);
}

}  // namespace

Status ColorSpaceConvertFlp_SIMD(Request& request) {
  if (const Status status = CheckRequest(request, Pitches::WholeWords)) return status;
  if (request.from != PixelFormatCode::Bgra || request.to != PixelFormatCode::Yuv4444) return kUnsupportedFormat;
  if (request.args.level < CPUinstructionSetEnum::Sse) return kUnsupportedVariant;

  request.args.params.transform = request.TransformInUse(GetDefaultConversionMatrix(request.from, request.to));
  RunKernel(ConvertBGRAToYUV4444_SIMD, request.args);
  return kOk;
}

}  // namespace Ixo2::convert
