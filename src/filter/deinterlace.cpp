/*
 * Checks the views for deinterlacing, converts the caller's threshold and gain into an integer
 * KeyRule, and runs the matching kernel. With one reference view, the output's layout selects
 * between the 4:4:4:4 and the 4:2:2 kernel. With a first and a third view around the current one,
 * the four-view kernel runs, for UYVY without alpha.
 */
#include "ixo2/deinterlace.h"

#include "filter/arguments.h"
#include "filter/deinterlace_walk.h"
#include "runtime/arithmetic.h"
#include "runtime/processor_level.h"

namespace Ixo2 {
namespace {

using namespace filter;

bool IsFrame(const ImageView& view) { return view.GetFieldOfInterest() == WhichFieldEnum::Frame; }
bool IsFrame4444(const ImageView& view) { return IsFrame(view) && IsPacked4444(view); }
bool IsFrame422(const ImageView& view) { return IsFrame(view) && IsPacked8Bit(view, 2); }

// Interpolating along edges needs to know which bytes are luma.
bool IsUyvyFrameWithoutAlpha(const ImageView& view) {
  return IsFrame(view) && IsUyvy(view) &&
         view.GetImage()->GetChannelSampling() == AggregateChannelSamplingEnum::Sampling422;
}

// Clamps before the cast, since converting a double outside the range of int is undefined. A value
// of 2.6 becomes 3.1 and then 3.
int RoundWithin(double value, int limit) { return static_cast<int>(ClampOrLow<double>(value + 0.5, 0, limit)); }

// The threshold is a fraction of kLargestThreshold, while the gain is taken as it is, rounded and
// capped.
KeyRule KeyRuleOf(double threshold, double gain, bool showKey, bool forceInterpolation) {
  return {RoundWithin(kLargestThreshold * threshold, kLargestThreshold), RoundWithin(gain, kLargestGain), showKey,
          forceInterpolation};
}

}  // namespace

IXO2_BUILT_AT_LOAD const CPUcapabilities Deinterlace::CPUinstructionSet;

Status Deinterlace::Do(ImageView& reference, ImageView& current, ImageView& output, WhichFieldEnum field,
                       double threshold, double gain, ProcessingStyleEnum) {
  const bool is4444 = IsPacked4444(output);
  // The output alone chose the layout, so the inputs are held to that same predicate; the kernel
  // picked below relies on it.
  if (const Status status = CheckViews(is4444 ? IsFrame4444 : IsFrame422, reference, current, output)) return status;
  const auto kernel = is4444 ? Deinterlace4444 : Deinterlace422;
  kernel(reference, current, output, field, KeyRuleOf(threshold, gain, showKey_, forceInterpolation_),
         CPUinstructionSet);
  return kOk;
}

Status Deinterlace::Do(ImageView& first, ImageView& current, ImageView& third, ImageView& output, WhichFieldEnum field,
                       double threshold, double gain, ProcessingStyleEnum) {
  if (const Status status = CheckViews(IsUyvyFrameWithoutAlpha, first, current, third, output)) return status;
  Deinterlace422FourView(first, current, third, output, field,
                         KeyRuleOf(threshold, gain, showKey_, forceInterpolation_), CPUinstructionSet);
  return kOk;
}

}  // namespace Ixo2
