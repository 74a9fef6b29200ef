#include "convert/request.h"

#include <algorithm>

#include "convert/pixel_format.h"
#include "image/view_checks.h"
#include "runtime/arithmetic.h"
#include "runtime/trace.h"

namespace Ixo2::convert {
namespace {

using enum PixelFormatCode;

bool HasAllPlanes(const ImageView& view) {
  if (!HasMemory(view)) return false;
  for (uint32_t channel = 0; channel < view.GetImage()->GetNumberOfChannels(); ++channel) {
    if (!view.GetImage()->GetMemoryPointer(channel)) return false;
  }
  return true;
}

// A kernel takes its first chroma byte for the start of a block.
bool StartsInsideChromaBlock(const ImageView& view) {
  return GetPixelFormatCode(view.GetImage()) == Yuv422PB &&
         view.GetRegionOfInterest().getLeft() % kChromaBlockPixels != 0;
}

// The rows of a 4:2:0 chroma plane from the view's first one on, in its field.
uint32_t ChromaRowsOf(const ImageView& view) {
  const int32_t top = view.GetRegionOfInterest().getTop() / 2;
  const auto rows = static_cast<int32_t>(view.GetImage()->GetHeight(kCbPlane));
  // A view counts the rows of its field alike in any plane.
  return ImageView(view.GetImage(), {0, top, 0, rows - top}, view.GetFieldOfInterest()).GetHeight();
}

// The chroma rows that a target may write. The lines of a field view own half as many rows of their field, rounded
// up; kernels pair the lines of interlaced 4:2:0 as two fields, which in a field view reaches a row of lines below.
uint32_t OwnChromaRowsOf(const ImageView& view) {
  const uint32_t rows = ChromaRowsOf(view);
  if (view.GetFieldOfInterest() == WhichFieldEnum::Frame) return rows;
  return std::min(rows, static_cast<uint32_t>(DivideRoundingUp(view.GetHeight(), 2)));
}

template <class P>
PlaneSet<P> PlanesOf(const ImageView& view) {
  PlaneSet<P> set;
  for (uint32_t channel = 0; channel < set.planes.size(); ++channel) set[channel] = PlaneOf(view, channel);
  if (Is420(view)) set.chromaRows = ChromaRowsOf(view);
  return set;
}

// For a field that starts below the last chroma row of its own. A plane of one row has pitch 0, so this is row 0.
void StepBackToLastChromaRow(SourcePlanes& source) {
  for (const uint32_t plane : {kCbPlane, kCrPlane}) source[plane].data = source[plane].Row(-1);
  source.chromaRows = 1;
}

}  // namespace

bool Is420(const ImageView& view) {
  return view.GetImage() && view.GetImage()->GetChannelSampling() == AggregateChannelSamplingEnum::Sampling420;
}

Status DescribeViews(const ImageView& source, const ImageView& target, Request& request) {
  if (!HasAllPlanes(source) || !HasAllPlanes(target)) return kMissingMemory;
  KernelArgs& args = request.args;
  const uint32_t channels =
      std::max(source.GetImage()->GetNumberOfChannels(), target.GetImage()->GetNumberOfChannels());
  if (channels > args.source.planes.size()) return kUnsupportedFormat;
  if (StartsInsideChromaBlock(source) || StartsInsideChromaBlock(target)) return kUnsupportedFormat;

  args.size = CommonSize(source, target);
  args.source = PlanesOf<ConstPlane>(source);
  args.target = PlanesOf<Plane>(target);
  if (Is420(target)) args.target.chromaRows = OwnChromaRowsOf(target);
  if (args.source.chromaRows == 0 && !args.size.IsEmpty()) StepBackToLastChromaRow(args.source);
  args.targetShaping = target.GetImage()->GetPixelShaping();

  request.from = GetPixelFormatCode(source.GetImage());
  request.to = GetPixelFormatCode(target.GetImage());
  AdjustShapedFormatCodes(request.from, source, request.to);
  return kOk;
}

Status CheckRequest(const Request& request, Pitches pitches) {
  const KernelArgs& args = request.args;
  if (!args.source[0].data || !args.target[0].data) return kMissingMemory;
  const bool wholeWords = args.source[0].pitch % 4 == 0 && args.target[0].pitch % 4 == 0;
  if (pitches == Pitches::WholeWords && !wholeWords) return kUnsupportedPacking;
  return static_cast<int32_t>(args.size.width) < 0 ? kNegativeWidth : kOk;
}

bool HasUnknownPlusFunction(const Request& request) {
  constexpr FormatPairs kPlusPairs{{ClampedBgra, ClampedStudioBgra}, {Yuv4444}};
  return kPlusPairs.Has(request.from, request.to) && request.args.plusFunction > PlusFunction::OpaqueAlpha;
}

void RunKernel(Kernel kernel, const KernelArgs& args) {
  if (!args.size.IsEmpty()) kernel(args);
}

void TraceConversion(uint32_t level, const wchar_t* path, const Request& request, Stopwatch& stopwatch) {
  TraceW(level, L"%s(%lux%lu): SL=%lu DL=%lu, %u µsec\n", path, request.args.size.width, request.args.size.height,
         static_cast<uint32_t>(request.from), static_cast<uint32_t>(request.to),
         stopwatch.GetElapsedMicroseconds(false));
}

}  // namespace Ixo2::convert
