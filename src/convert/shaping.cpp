/*
 * Premultiplies the colour of whole images by alpha, or undoes it. The image's format selects a
 * ShapingLayout, the Operation a set of kernels in it, and the processor or the style one kernel
 * of that set. RunInPlace serves the converter's methods, RunInto the free functions with a
 * separate target. The image's shaping label decides whether an operation applies and changes once
 * the work is done, so repeating an operation is refused instead of multiplying twice.
 */
#include "convert/request.h"
#include "convert/scalar/kernels.h"
#include "convert/shaping_kernels.h"
#include "convert/simd/kernels.h"
#include "image/view_checks.h"
#include "ixo2/color_space_converter.h"
#include "runtime/feature_flags.h"
#include "runtime/trace.h"

namespace Ixo2 {
namespace {

using namespace convert;

// A null scalar form marks an operation that the layout lacks. SourceLayoutOf tests that one
// pointer for the whole set, so fill in all three together.
struct KernelForms {
  Kernel scalar = nullptr;
  Kernel withoutSse2 = nullptr;
  Kernel sse2 = nullptr;

  // The scalar slot is not a candidate here, though a layout can list the same kernel as
  // withoutSse2, as kBgra does to unshape.
  Kernel Best(const KernelArgs& args) const { return args.HasSse2() ? sse2 : withoutSse2; }
};

struct ShapingLayout {
  const wchar_t* name;
  bool hasAlphaPlane;
  Kernel copy;
  KernelForms shape;
  KernelForms unshape = {};
};

constexpr ShapingLayout kBgra{L"BGRA",
                              false,
                              CopyRows32bit,
                              {ShapeBGRA_C, ShapeBGRA_MMX, ShapeBGRA_SSE2},
                              {UnshapeBGRA_C, UnshapeBGRA_C, UnshapeBGRA_SSE2}};
// The kernel picks its registers itself, so one function fills the three slots and even a scalar
// style can run vector code. As unshape is left empty, Unshape returns kUnsupportedFormat for this
// layout.
constexpr ShapingLayout kYuv4444{L"YUV4444", false, CopyRows32bit, {ShapeYUV4444, ShapeYUV4444, ShapeYUV4444}};
constexpr ShapingLayout kYCbCrA{L"YUV4444", false, CopyRows32bit, {ShapeYCbCrA, ShapeYCbCrA, ShapeYCbCrA}};
constexpr ShapingLayout kYuv4224{L"YUV4224",
                                 true,
                                 InTurn<CopyUyvyPlane, CopyAlphaPlane>,
                                 {ShapeYUV4224_C, ShapeYUV4224_MMX, ShapeYUV4224_SSE2},
                                 {UnshapeYUV4224_C, UnshapeYUV4224_C, UnshapeYUV4224_SSE2}};

struct Operation {
  const wchar_t* name;
  ShapedEnum from;
  ShapedEnum to;
  // A pointer to member lets the same code read either set of kernels from whichever layout was
  // found.
  KernelForms ShapingLayout::*kernels;
};

constexpr Operation kShape{L"Shape", ShapedEnum::Straight, ShapedEnum::Shaped, &ShapingLayout::shape};
constexpr Operation kUnshape{L"Unshape", ShapedEnum::Shaped, ShapedEnum::Straight, &ShapingLayout::unshape};

// Points to one of the four constants above, so RunInto can compare the layouts of two images by
// address. Among 4:4:4:4 YCbCr images, a component order other than CbYCrA counts as kYCbCrA.
const ShapingLayout* ShapingLayoutOf(const Image& image) {
  // Channels past alpha are not looked at, and an image with fewer channels is tested on those it
  // has.
  for (uint32_t channel = 0; channel < std::min(image.GetNumberOfChannels(), kAlphaChannel + 1); ++channel) {
    if (image.GetBytesPerChannel(channel) != 1) return nullptr;
  }
  const bool isYCbCr = image.GetColorSpace() == ColorSpaceEnum::YCbCr;
  const bool chromaFirst = image.GetComponentOrder() == ComponentOrderEnum::CbYCrA;
  if (image.GetChannelSampling() == AggregateChannelSamplingEnum::Sampling4444) {
    if (image.GetColorSpace() == ColorSpaceEnum::Rgb) return &kBgra;
    if (isYCbCr) return chromaFirst ? &kYuv4444 : &kYCbCrA;
  } else if (image.GetChannelSampling() == AggregateChannelSamplingEnum::Sampling4224) {
    if (isYCbCr && chromaFirst && image.GetPixelPacking() == PixelPackingEnum::Packed) return &kYuv4224;
  }
  return nullptr;
}

// Null unless the operation applies to the image.
const ShapingLayout* SourceLayoutOf(const Image& image, const Operation& operation) {
  const ShapingLayout* layout = ShapingLayoutOf(image);
  return layout && (layout->*operation.kernels).scalar && image.GetPixelShaping() == operation.from ? layout : nullptr;
}

// Alpha 255 is a factor of one, so an opaque image has the same samples shaped or straight. A
// transparent image with colour still needs the kernel to be shaped, since alpha 0 takes its
// colour to zero.
bool ChangesNothing(const Image& image, const Operation& operation) {
  const AlphaDescriptionEnum alpha = image.GetAlphaChannelDescription();
  // Whatever its colour, a transparent image is black once it is shaped.
  const bool isBlack = operation.from == ShapedEnum::Shaped || image.GetColor() == ColorEnum::Black;
  return alpha == AlphaDescriptionEnum::Opaque || (alpha == AlphaDescriptionEnum::Transparent && isBlack);
}

bool HasPlanes(const ImageView& view, const ShapingLayout& layout) {
  return HasMemory(view) && (!layout.hasAlphaPlane || HasAlphaPlane(view));
}

KernelArgs ArgsFor(const ImageView& source, const ImageView& target, CPUinstructionSetEnum level) {
  KernelArgs args;
  // The four layouts keep their colour in the first plane, so alpha is the one other plane to pass
  // on.
  for (const uint32_t plane : {0u, kAlphaPlane}) {
    args.source[plane] = PlaneOf(source, plane);
    args.target[plane] = PlaneOf(target, plane);
  }
  args.size = CommonSize(source, target);
  args.level = level;
  return args;
}

// For the free functions, which have no CPUcapabilities at hand. Mmx is the answer when neither
// flag is set.
CPUinstructionSetEnum LevelOfFeatureFlags() {
  if (IsSSE2present()) return CPUinstructionSetEnum::Sse2;
  return IsSSEpresent() ? CPUinstructionSetEnum::Sse : CPUinstructionSetEnum::Mmx;
}

Status RunInPlace(const Operation& operation, ImageView& view, ProcessingStyleEnum style,
                  const CPUcapabilities& processor, bool mmxOnly) try {
  Stopwatch stopwatch;
  if (!HasImage(view)) return kMissingMemory;
  Image& image = *view.GetImage();
  const ShapingLayout* layout = SourceLayoutOf(image, operation);
  if (!layout) return kUnsupportedFormat;
  // Comes before the check for planes, because changing the label alone needs no pixel memory.
  if (ChangesNothing(image, operation)) {
    image.SetPixelShaping(operation.to);
    return kOk;
  }
  if (!HasPlanes(view, *layout)) return kMissingMemory;

  KernelArgs args = ArgsFor(view, view, processor.WhichInstructionSetIsSupported());
  args.mmxOnly = mmxOnly;
  const KernelForms& forms = layout->*operation.kernels;
  const bool scalar = style == ProcessingStyleEnum::ScalarFloat || style == ProcessingStyleEnum::ScalarFixed;
  RunKernel(scalar ? forms.scalar : forms.Best(args), args);
  // Not reached if RunKernel throws, so the label then stays as it was.
  image.SetPixelShaping(operation.to);
  TraceW(kTraceLevelIntegerPath, L"** ColorSpaceConverter::%s(%s %lux%lu): %u µsec\n", operation.name, layout->name,
         args.size.width, args.size.height, stopwatch.GetElapsedMicroseconds(false));
  return kOk;
} catch (...) {
  return kExceptionCaught;
}

Status RunInto(const Operation& operation, ImageView& target, const ImageView& source) try {
  Stopwatch stopwatch;
  if (!HasImage(source) || !HasImage(target)) return kMissingMemory;
  const ShapingLayout* layout = SourceLayoutOf(*source.GetImage(), operation);
  if (!layout || layout != ShapingLayoutOf(*target.GetImage())) return kUnsupportedFormat;
  if (!HasPlanes(source, *layout) || !HasPlanes(target, *layout)) return kMissingMemory;

  const KernelArgs args = ArgsFor(source, target, LevelOfFeatureFlags());
  // With two buffers, an operation that changes nothing still has to copy, since the target needs
  // the pixels.
  const bool copies = ChangesNothing(*source.GetImage(), operation);
  RunKernel(copies ? layout->copy : (layout->*operation.kernels).Best(args), args);
  target.GetImage()->SetPixelShaping(operation.to);
  TraceW(kTraceLevelIntegerPath, L"** %s(%s %lux%lu): %s %u µsec\n", operation.name, layout->name, args.size.width,
         args.size.height, copies ? L"xmemcpy" : L"", stopwatch.GetElapsedMicroseconds(false));
  return kOk;
} catch (...) {
  return kExceptionCaught;
}

}  // namespace

Status ColorSpaceConverter::Shape(ImageView& view, ProcessingStyleEnum style) {
  return RunInPlace(kShape, view, style, CPUinstructionSet, settings_.mmxOnly);
}

Status ColorSpaceConverter::Unshape(ImageView& view, ProcessingStyleEnum style) {
  return RunInPlace(kUnshape, view, style, CPUinstructionSet, settings_.mmxOnly);
}

// These go by the feature flags and not by a converter's settings, and they take no style, so
// RunInto goes straight to Best.
Status Shape(ImageView& target, ImageView& source) { return RunInto(kShape, target, source); }
Status Unshape(ImageView& target, ImageView& source) { return RunInto(kUnshape, target, source); }

}  // namespace Ixo2
