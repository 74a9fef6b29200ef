/*
 * Converts one pixel at a time between two formats of the kAccesses table, with speed given up for
 * generality. AnyToAny checks the request, looks up a reader and a writer by format code, and
 * hands both to ConvertEveryPixel. Between reading and writing, a ClassConverter built from the
 * two format rules takes each pixel through full-range RGB, or the pixel stays as it is when both
 * codes are equal. Memory layout is thus settled by the table alone, and the meaning of the
 * samples by the rules alone.
 */
#include "convert/pixel_format.h"
#include "convert/request.h"
#include "convert/scalar/walk.h"
#include "runtime/trace.h"

namespace Ixo2::convert {
namespace {

using enum PixelFormatCode;

template <class Layout>
Pixel ReadPixelAnyFormat(const SourcePlanes& planes, size_t x, uint32_t y) {
  // The alpha handed to the layout is the constant 255; the `alpha` field of the kernel arguments
  // does not reach this path.
  return Layout::Load(layout::RowOf<Layout>(planes, y), x, 255);
}

template <class Layout>
void WritePixelAnyFormat(const TargetPlanes& planes, size_t x, uint32_t y, Pixel pixel) {
  const bool ownsChroma = Layout::kSharedLines == 1 || planes.lines.OwnsChroma(y);
  // Chroma is stored once per horizontal group: with a group width of 4, x = 8 passes and x = 9 to
  // 11 do not.
  const bool firstOfGroup = x % Layout::kGroupWidth == 0 && ownsChroma;
  layout::StorePixel<Layout>(layout::RowOf<Layout>(planes, y), x, pixel, firstOfGroup);
}

// Ties the codes that share one memory layout to the functions that read and write it.
struct PixelAccess {
  FormatSet codes;
  Pixel (*read)(const SourcePlanes&, size_t, uint32_t);
  void (*write)(const TargetPlanes&, size_t, uint32_t, Pixel);
};

template <class Layout>
constexpr PixelAccess AccessFor(FormatSet codes) {
  return {codes, ReadPixelAnyFormat<Layout>, WritePixelAnyFormat<Layout>};
}

// Codes in one row differ in levels, standard, shaping or content, but not in where their bytes
// lie. Each code stands in one row at most. One that is absent, such as Yuv420PI, has no access,
// and AnyToAny refuses it.
constexpr PixelAccess kAccesses[] = {
    AccessFor<layout::Bgra>({Bgra, ClampedBgra, ClampedStudioBgra, StudioBgra, ShapedBgra}),
    AccessFor<layout::Rgb24>({Rgb24}),
    AccessFor<layout::Yuv4444>({Yuv4444, ShapedYuv4444, Yuv4444_709}),
    AccessFor<layout::YCbCrA>({YCbCrA, ShapedYCbCrA, YCbCrA709}),
    AccessFor<layout::Yuv444>({Yuv444}),
    AccessFor<layout::YCbCr24>({YCbCr24}),
    AccessFor<layout::Uyvy>({Uyvy, MonoUyvy, Uyvy709, MonoUyvy709}),
    AccessFor<layout::Yuv4224>({ShapedYuv4224, Yuv4224, MonoYuv4224, ShapedMonoYuv4224, Yuv4224_709, ShapedYuv4224_709,
                                MonoYuv4224_709, ShapedMonoYuv4224_709}),
    AccessFor<layout::Yuy2>({Yuy2}),
    AccessFor<layout::Yuv420P>({Yuv420P}),
    AccessFor<layout::Yuv422P>({Yuv422P}),
    AccessFor<layout::Yuv411P>({Yuv411P}),
    AccessFor<layout::Yuv422PB>({Yuv422PB}),
};

const PixelAccess* AccessOf(PixelFormatCode code) {
  for (const PixelAccess& access : kAccesses) {
    if (access.codes.Has(code)) return &access;
  }
  return nullptr;
}

// What the samples of a code mean.
struct SignalClass {
  // A rule without a standard compares unequal to Bt709, so a format such as Yuv422P is treated as
  // BT.601 here. Clamped levels count the same as their unclamped counterparts.
  explicit SignalClass(const FormatRule& rule)
      : rgb(rule.layout.space == ColorSpaceEnum::Rgb),
        studio(rule.levels == FormatRule::Levels::Studio || rule.levels == FormatRule::Levels::StudioClamped),
        bt709(rule.standard == ColorSpaceDetailEnum::Bt709),
        shaped(rule.shaping == FormatRule::Shaping::Shaped || rule.shaping == FormatRule::Shaping::ShapedWithAlpha),
        monochrome(rule.content == FormatRule::Content::Monochrome) {}

  bool rgb, studio, bt709, shaped, monochrome;
};

ColorTransform GetSourceClassMatrix(const SignalClass& from) {
  using enum ConversionMode;
  const ConversionMode rgbMode = from.studio ? StudioRgbToFullRgb : Identity;
  const ConversionMode yCbCrMode = from.bt709 ? Bt709ToFullRgb : Bt601ToFullRgb;
  ColorTransform transform = GetConversionMatrixForMode(from.rgb ? rgbMode : yCbCrMode);
  // Only the second transform truncates, so only that one keeps its half step.
  for (double& offset : transform.offsets[kPost]) offset -= 0.5;
  return transform;
}

ColorTransform GetDestinationClassMatrix(const SignalClass& to) {
  using enum ConversionMode;
  const ConversionMode rgbMode = to.studio ? FullRgbToStudioRgb : Identity;
  const ConversionMode yCbCrMode = to.bt709 ? FullRgbToBt709 : FullRgbToBt601;
  return GetConversionMatrixForMode(to.rgb ? rgbMode : yCbCrMode);
}

// Nothing is clamped here, so a channel may be negative or exceed 255 until the second transform
// brings it into the target's range.
Channels<float> TransformPixelFromSource(const ColorTransform& toRgb, Pixel pixel) {
  const Channels<double> rgb = TransformUnclamped(toRgb, pixel);
  return {static_cast<float>(rgb.c0), static_cast<float>(rgb.c1), static_cast<float>(rgb.c2),
          static_cast<float>(rgb.a)};
}

// Truncation rounds to nearest because the post offsets still hold their half step: 99.7 becomes
// 100.2 and then 100.
Pixel TransformPixelToDestination(const ColorTransform& fromRgb, Channels<float> rgb) {
  return TruncateToPixel(TransformUnclamped(fromRgb, rgb));
}

// Takes a pixel from one class to another through straight, unclamped full-range RGB.
class ClassConverter {
 public:
  ClassConverter(const FormatRule& from, const FormatRule& to) : from_(from), to_(to) {}

  Pixel operator()(Pixel pixel) const { return ConvertPixelToDestinationClass(ConvertPixelFromSourceClass(pixel)); }

 private:
  Channels<float> ConvertPixelFromSourceClass(Pixel pixel) const {
    // Premultiplied samples have to be made straight in their own colour space first, as the
    // matrix expects straight colour.
    if (from_.shaped) pixel = from_.rgb ? UnshapeRgb(pixel) : UnshapeYCbCr(pixel);
    return TransformPixelFromSource(toRgb_, pixel);
  }

  // Mirrors the way in. Chroma is dropped while the samples are still straight, and shaping comes
  // last because it has to apply to the final samples of the target's colour space.
  Pixel ConvertPixelToDestinationClass(Channels<float> rgb) const {
    Pixel pixel = TransformPixelToDestination(fromRgb_, rgb);
    if (to_.monochrome) pixel = WithoutChroma(pixel);
    if (to_.shaped) pixel = to_.rgb ? ShapeRgb(pixel) : ShapeYCbCr(pixel);
    return pixel;
  }

  SignalClass from_;
  SignalClass to_;
  // The initializers of the two transforms read from_ and to_, and members are initialized in
  // order of declaration, so the two classes must stay declared above them.
  ColorTransform toRgb_ = GetSourceClassMatrix(from_);
  ColorTransform fromRgb_ = GetDestinationClassMatrix(to_);
};

template <class Step>
void ConvertEveryPixel(const KernelArgs& args, const PixelAccess& from, const PixelAccess& to, const Step& step) {
  // The widest chroma group is read whole before it is written, which keeps shared chroma intact in place.
  constexpr uint32_t kWidth = layout::Yuv411P::kGroupWidth;
  for (uint32_t y = 0; y < args.size.height; ++y) {
    ForEachColumnGroup<kWidth>(0, args.size.width, [&](size_t x, uint32_t count) {
      // The buffer has room for kWidth pixels, so `count` must never exceed that.
      Pixel pixels[kWidth];
      for (uint32_t i = 0; i < count; ++i) pixels[i] = step(from.read(args.source, x + i, y));
      for (uint32_t i = 0; i < count; ++i) to.write(args.target, x + i, y, pixels[i]);
    });
  }
}

}  // namespace

Status AnyToAny(Request& request) {
  Stopwatch stopwatch;
  if (const Status status = CheckRequest(request)) return status;
  const PixelAccess* from = AccessOf(request.from);
  const PixelAccess* to = AccessOf(request.to);
  if (!from || !to) return kUnsupportedFormat;

  // Equal codes bypass the trip through RGB, whose rounding could alter samples.
  if (request.from == request.to) {
    ConvertEveryPixel(request.args, *from, *to, kSamePixel);
  } else {
    // Both rules can be dereferenced untested because each code in kAccesses also has a row in the
    // rule table; a code added there needs a rule too.
    ConvertEveryPixel(request.args, *from, *to, ClassConverter(*RuleOf(request.from), *RuleOf(request.to)));
  }
  TraceConversion(kTraceLevelScalarPath, L"**** ColorSpaceConverter::AnyToAny", request, stopwatch);
  return kOk;
}

}  // namespace Ixo2::convert
