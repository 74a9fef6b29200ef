/*
 * Requests conversions between pixel formats, and shaping and unshaping by alpha, through views as
 * well as through raw pointers. For raw memory, the format code drawn for each side decides how
 * large its buffer is. The converters behind the conversion requests are static and carry state
 * from one call to the next, while the shaping requests start afresh. Matrices and offsets are
 * owned by the request and lent to the converter as pointers for the length of the call.
 */
#include <vector>

#include "hostile/requests.h"
#include "ixo2/color_space_converter.h"

namespace Ixo2::test {
namespace {

using namespace formats;

// A caller's matrix or offsets, which are mostly absent.
struct Numbers {
  Numbers(Input& input, size_t count, double limit) : values(input.OneIn(4) ? count : 0) {
    const bool isTame = input.Flag();
    // Tame values lie on an even grid. With a limit of 4, byte 0 gives -4, byte 128 gives 0 and
    // byte 255 gives 3.96875.
    for (double& value : values) value = isTame ? limit * (input.Byte() - 128) / 128 : input.Real(-limit, limit);
  }

  // An empty vector may return a non-null pointer from data(), so absence is turned into null
  // explicitly.
  double* data() { return values.empty() ? nullptr : values.data(); }

  std::vector<double> values;
};

template <class Converter>
Converter& WithSettings(Input& input, Converter& converter) {
  // Each of the three settings is written on every call, so none is left over from an earlier
  // request on a kept converter.
  converter.SetMMXonlyStyle(input.OneIn(4));
  converter.SetAlphaChannel(input.Byte());
  converter.SetPlusFunction(input.Count(static_cast<int32_t>(PlusFunction::OpaqueAlpha)));
  return converter;
}

template <class Converter>
Status ConvertViews(Input& input, Scene& scene) {
  static Converter converter;  // Kept, so that one request can spoil the next.
  ImageView& source = scene.Source();
  ImageView& target = scene.TargetOr(source);
  // Named objects, because the converter gets pointers into them. Each is absent or present on its
  // own.
  Numbers matrix(input, 16, 4), offsets(input, 8, 256);
  return WithSettings(input, converter).Do(source, target, scene.Style(), matrix.data(), offsets.data());
}

struct ThreadedConverter : ColorSpaceConverterMT {
  // ConvertViews default-constructs its converter, so the argument has to be bound here.
  ThreadedConverter() : ColorSpaceConverterMT(3) {}
};

// The bytes of a row in a packed layout; nothing for a planar one.
std::optional<uint32_t> RowBytes(PixelFormatCode code, uint32_t width) {
  using enum PixelFormatCode;
  switch (code) {
    case Yuv420P:
    case Yuv422P:
    case Yuv420PI:
    case Yuv411P:
    case Yuv422PB: return std::nullopt;
    case Key: return width;
    case Rgb24:
    case Yuv444:
    case YCbCr24: return 3 * width;
    case Yuv422x10:
    case Yuv422x10_709:
    // Five bytes for each pair of pixels, with an odd last pixel taking a whole pair: width 5
    // gives 3 pairs and 15 bytes.
    case Yuv4224x10_709: return (width + 1) / 2 * 5;
    case Uyvy:
    case Uyvy709:
    case Yuy2:
    case Yuy2_709:
    case MonoUyvy:
    case MonoUyvy709: return PairBytes(width);
    // Codes not named above count as four bytes a pixel.
    default: return 4 * width;
  }
}

// A planar side is one block: the luma rows, and no more than as much again.
Rows RawSide(Input& input, Scene& scene, uint32_t code, bool isTarget) {
  // The test is whether a size is present, not whether it is zero, so a packed format of width 0
  // still takes this path.
  if (const auto bytes = RowBytes(PixelFormatCode{code}, scene.width())) {
    return isTarget ? scene.TargetRows(*bytes) : scene.SourceRows(*bytes);
  }
  // Usually the width plus 0 to 4 bytes of padding. One time in eight the pitch is anywhere from 0
  // to the width, and so often too short for a row.
  const uint32_t pitch = input.OneIn(8) ? input.Below(scene.width() + 1) : scene.width() + input.Below(5);
  // The added ones leave room for chroma sizes that round up. Pitch 8 and height 4 give 90 bytes,
  // of which the luma takes 32.
  const uint32_t bytes = 2 * (pitch + 1) * (scene.height() + 1);
  return {isTarget ? scene.TargetBlock(bytes) : scene.SourceBlock(bytes), static_cast<int32_t>(pitch)};
}

Status ConvertRaw(Input& input, Scene& scene) {
  static ColorSpaceConverter converter;
  const auto last = static_cast<int32_t>(input.Flag() ? PixelFormatCode::ShapedBgra : PixelFormatCode::YCbCrA709);
  const uint32_t from = input.Count(last), to = input.Count(last);
  const Rows source = RawSide(input, scene, from, false), target = RawSide(input, scene, to, true);
  Numbers matrix(input, 16, 4), offsets(input, 8, 256);
  // The buffers above keep the real width. With the top bit set, a width of 16 is passed as
  // 2147483664.
  const uint32_t width = scene.width() | (input.OneIn(32) ? 0x80000000 : 0);
  return WithSettings(input, converter)
      .Do(source.words(), target.words(), width, scene.height(), source.pitch, target.pitch, from, to, scene.RawStyle(),
          matrix.data(), offsets.data());
}

Status ShapeInPlace(Input& input, Scene& scene) {
  ColorSpaceConverter converter;
  ImageView& view = scene.Target({Bgra, Yuv4444, YCbCrA, Yuv4224});
  WithSettings(input, converter);
  return input.Flag() ? converter.Shape(view, scene.Style()) : converter.Unshape(view, scene.Style());
}

Status ShapeInto(Input& input, Scene& scene) {
  const Formats likely = {Bgra, Yuv4444, YCbCrA, Yuv4224};
  ImageView& source = scene.Source(likely);
  ImageView& target = scene.TargetOr(source, likely);
  // These are the free functions, which take the target first, unlike the converter's Do.
  return input.Flag() ? Shape(target, source) : Unshape(target, source);
}

// The converter has far more paths than any other operation, so it is listed more than once.
constexpr Request kRequests[] = {
    {"convert", ConvertViews<ColorSpaceConverter>},
    {"convert", ConvertViews<ColorSpaceConverter>},
    {"convert", ConvertViews<ColorSpaceConverter>},
    {"convert on threads", ConvertViews<ThreadedConverter>},
    {"convert raw memory", ConvertRaw},
    {"shape in place", ShapeInPlace},
    {"shape into a view", ShapeInto},
};

}  // namespace

std::span<const Request> ConversionRequests() { return kRequests; }

}  // namespace Ixo2::test
