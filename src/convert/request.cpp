#include "convert/request.h"

#include <algorithm>
#include <type_traits>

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

// Where the lines of a 4:2:0 view find their chroma rows: the view's first line is line `lines.phase` of a walk over
// the chroma rows of the picture, or of one of its fields.
struct ChromaWalk {
  LineSharing lines;
  uint32_t firstRow = 0;   ///< The picture's row that the walk starts on.
  uint32_t rowsApart = 1;  ///< In the picture, between two rows of the walk.
};

ChromaWalk ChromaWalkOf(const ImageView& view) {
  const auto line = static_cast<uint32_t>(FirstLineOf(view));
  const bool interlaced = GetPixelFormatCode(view.GetImage()) == Yuv420PI;
  if (view.GetFieldOfInterest() == WhichFieldEnum::Frame) {
    return {(interlaced ? kInterlacedPairs : kProgressivePairs).AtPhase(line)};
  }
  // A field of an interlaced picture is a progressive picture of its own lines and chroma rows.
  if (interlaced) return {kProgressivePairs.AtPhase(line / 2), line % 2, 2};
  // In a field of a progressive picture, each line has a chroma row of its own.
  return {kOwnLines.AtPhase(line / 2)};
}

template <class P>
void FollowChromaRows(const ImageView& view, PlaneSet<P>& set) {
  ChromaWalk walk = ChromaWalkOf(view);
  const uint32_t pictureRows = view.GetImage()->GetHeight(kCbPlane);
  set.lines = walk.lines;
  set.chromaRows =
      static_cast<uint32_t>(DivideRoundingUp(pictureRows - std::min(walk.firstRow, pictureRows), walk.rowsApart));
  // A source field without a chroma row of its own reads row 0.
  if constexpr (std::is_same_v<P, ConstPlane>) {
    if (set.chromaRows == 0 && pictureRows > 0) {
      walk.firstRow = 0;
      set.chromaRows = 1;
    }
  }
  const Rectangle region = view.GetRegionOfInterest();
  const ImageView frame(view.GetImage(), {region.getLeft(), 0, region.getWidth(), 1}, WhichFieldEnum::Frame);
  for (const uint32_t plane : {kCbPlane, kCrPlane}) {
    const Plane rows = PlaneOf(frame, plane);
    set[plane] = {rows.Row(walk.firstRow), rows.pitch * static_cast<ptrdiff_t>(walk.rowsApart)};
  }
}

template <class P>
PlaneSet<P> PlanesOf(const ImageView& view) {
  PlaneSet<P> set;
  for (uint32_t channel = 0; channel < set.planes.size(); ++channel) set[channel] = PlaneOf(view, channel);
  if (Is420(view)) FollowChromaRows(view, set);
  return set;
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
