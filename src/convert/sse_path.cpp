#include "convert/float_lanes.h"
#include "convert/request.h"
#include "convert/scalar/walk.h"
#include "convert/vector_columns.h"

namespace Ixo2::convert {
namespace {

using simd::Float4;

constexpr uint32_t kStepPixels = 8;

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
    return FloatAsByte<0, V>(out(0)) | FloatAsByte<1, V>(out(1)) | FloatAsByte<2, V>(out(2)) |
           FloatAsByte<3, V>(ByteAsFloat<3>(pixels) + pre[3] + post[3]);
  }

  Float4 matrix[4][4], pre[4], post[4];
};

template <class V>
uint32_t TransformVectors(const KernelArgs& args) {
  return MapPixelVectors<V, kStepPixels>(args, [transform = FloatTransform(args.params.transform)](
                                                   const uint8_t* from) { return transform(V::Load(from)); });
}

void ConvertBGRAToYUV4444_SIMD(const KernelArgs& args) {
  const uint32_t columns = args.HasSse2() ? TransformVectors<simd::Sse2>(args) : TransformVectors<simd::MmxSse>(args);
  ConvertPixels<layout::Bgra, layout::Yuv4444>(args, TransformOf(args), columns);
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
