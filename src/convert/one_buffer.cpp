/*
 * Handles requests in which a planar picture is one block of memory: luma, then Cb, then Cr.
 * CheckOneBuffer decides whether the pair and pitch allow this, and WithSourceChroma and
 * WithTargetChroma derive the chroma planes from the luma pitch and the height. Both steps take
 * their numbers from PlaneSizes, so the check and the placement agree.
 */
#include "convert/one_buffer.h"

#include <limits>

#include "convert/pair_kernels.h"
#include "convert/scalar/kernels.h"
#include "runtime/arithmetic.h"

namespace Ixo2::convert {
namespace {

using enum PixelFormatCode;
using enum AggregateChannelSamplingEnum;

// The integer path takes the same pairs.
constexpr PairKernel kForms[] = {
    {{{Yuv420P}, {Bgra, StudioBgra}}, ConvertYUV420PToBGRA_OneBuffer_C},
    {{{Yuv420PI}, {Bgra, StudioBgra}}, ConvertYUV420PIToBGRA_OneBuffer_C},
    {{{Bgra}, {Yuv420P}}, ConvertBGRAToYUV420P_OneBuffer_C},
    {{{Bgra}, {Yuv420PI}}, ConvertBGRAToYUV420PI_OneBuffer_C},
    {{{Bgra, StudioBgra}, {Yuv411P}}, ConvertBGRAToYUV411P_OneBuffer_C},
    {{{Uyvy}, {Yuv420P}}, ConvertUYVYToYUV420P_OneBuffer_C},
    {{{Uyvy}, {Yuv422P}}, ConvertUYVYToYUV422P_OneBuffer_C},
};

bool IsPlanar(PixelFormatCode code) {
  const FormatRule* rule = RuleOf(code);
  return rule && rule->layout.packing == PixelPackingEnum::Planar;
}

bool HasSampling(PixelFormatCode code, AggregateChannelSamplingEnum sampling) {
  const FormatRule* rule = RuleOf(code);
  return rule && rule->layout.sampling == sampling;
}

// A 4:2:2:4 target always needs the plane, a 4:2:2:4 source only if the target keeps alpha:
// Yuv4224 to Uyvy does not, Yuv4224 to Bgra does.
bool NeedsAlphaPlane(PixelFormatCode from, PixelFormatCode to) {
  constexpr FormatSet kWithoutAlpha{Uyvy, Uyvy709, Rgb24};
  return HasSampling(to, Sampling4224) || (HasSampling(from, Sampling4224) && !kWithoutAlpha.Has(to));
}

// For a pitch that is not negative.
struct PlaneSizes {
  // For Yuv420P with pitch 720 and height 480, luma takes 345600 bytes and each chroma plane 360 *
  // 240 = 86400. Odd sizes round up, so 5 lines have 3 chroma rows.
  PlaneSizes(PixelFormatCode code, uint64_t pitch, uint32_t height)
      : lumaBytes(pitch * height),
        chromaPitch(DivideRoundingUp(pitch, HasSampling(code, Sampling411) ? 4 : 2)),
        chromaRows(DivideRoundingUp(height, HasSampling(code, Sampling420) ? 2 : 1)) {}

  uint64_t ChromaBytes() const { return chromaPitch * chromaRows; }

  uint64_t lumaBytes, chromaPitch, chromaRows;
};

bool HoldsPlanes(PixelFormatCode code, ptrdiff_t pitch, Size size) {
  // Also turns away negative pitches, which would become huge once PlaneSizes takes them as
  // unsigned.
  if (pitch < int64_t{size.width}) return false;
  const PlaneSizes sizes(code, pitch, size.height);
  return sizes.lumaBytes + 2 * sizes.ChromaBytes() <= uint64_t{std::numeric_limits<ptrdiff_t>::max()};
}

// Plane 0 must be set already. In the 720 by 480 example of Yuv420P, Cb starts at byte 345600 and
// Cr at 432000.
template <class P>
void PlaceChromaPlanes(PlaneSet<P>& set, PixelFormatCode code, uint32_t height) {
  const PlaneSizes sizes(code, set[0].pitch, height);
  const auto pitch = static_cast<ptrdiff_t>(sizes.chromaPitch);
  set[kCbPlane] = {set[0].data + sizes.lumaBytes, pitch};
  set[kCrPlane] = {set[kCbPlane].data + sizes.ChromaBytes(), pitch};
  set.chromaRows = static_cast<uint32_t>(sizes.chromaRows);
  // Other samplings keep the line sharing they came with.
  if (HasSampling(code, Sampling420)) set.lines = code == Yuv420PI ? kInterlacedPairs : kProgressivePairs;
}

}  // namespace

Status CheckOneBuffer(const Request& request) {
  if (!request.oneBuffer) return kOk;
  if (NeedsAlphaPlane(request.from, request.to)) return kUnsupportedFormat;
  // Two packed sides have no chroma planes to place, so no further test applies.
  if (!IsPlanar(request.from) && !IsPlanar(request.to)) return kOk;
  if (!FindPair(kForms, request.from, request.to)) return kUnsupportedFormat;
  const KernelArgs& args = request.args;
  // One side is enough to test, since every pair in kForms has exactly one planar side.
  const bool holds = IsPlanar(request.from) ? HoldsPlanes(request.from, args.source[0].pitch, args.size)
                                            : HoldsPlanes(request.to, args.target[0].pitch, args.size);
  return holds ? kOk : kUnsupportedPacking;
}

KernelArgs WithSourceChroma(KernelArgs args, PixelFormatCode code) {
  PlaceChromaPlanes(args.source, code, args.size.height);
  return args;
}

KernelArgs WithTargetChroma(KernelArgs args, PixelFormatCode code) {
  PlaceChromaPlanes(args.target, code, args.size.height);
  return args;
}

// The copy table is empty, and no row of kForms pairs a code with itself, so equal codes give
// null.
Kernel FindScalarOneBufferKernel(PixelFormatCode from, PixelFormatCode to) { return FindKernel({}, kForms, from, to); }

}  // namespace Ixo2::convert
