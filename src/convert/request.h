#pragma once

#include <cstdint>

#include "convert/kernel_args.h"
#include "ixo2/image_view.h"
#include "ixo2/status.h"
#include "runtime/stopwatch.h"

namespace Ixo2::convert {

/// One call of the converter, as its paths see it.
struct Request {
  KernelArgs args;
  PixelFormatCode from = PixelFormatCode::Unknown;
  PixelFormatCode to = PixelFormatCode::Unknown;
  bool oneBuffer = false;  ///< On raw memory: only plane 0 of each side is given.
  bool matrixGiven = false;
  bool offsetsGiven = false;
  ColorTransform held;  ///< What the converter reports. A path that stores its transform does so here.

  /// What the caller gave, and the default for the rest.
  ColorTransform TransformInUse(const ColorTransform& defaults) const {
    return {matrixGiven ? held.matrix : defaults.matrix, offsetsGiven ? held.offsets : defaults.offsets};
  }
};

/// Whether the view has an image whose chroma has half its lines.
bool Is420(const ImageView& view);

/// Fills in the planes, the size and the codes.
Status DescribeViews(const ImageView& source, const ImageView& target, Request& request);

enum class Pitches { Any, WholeWords };

/// The checks that every path starts with.
Status CheckRequest(const Request& request, Pitches pitches = Pitches::Any);

/// Whether the pair applies the plus function, and that is none of the known ones.
bool HasUnknownPlusFunction(const Request& request);

/// Runs the kernel, unless there are no pixels.
void RunKernel(Kernel kernel, const KernelArgs& args);

/// Writes the timing line of a path.
void TraceConversion(uint32_t level, const wchar_t* path, const Request& request, Stopwatch& stopwatch);

// The paths.
Status ColorSpaceConvertFlp(Request& request);
Status ColorSpaceConvertFP(Request& request);
Status ColorSpaceConvertInt_MMXorSIMD(Request& request);
Status ColorSpaceConvertFlp_SIMD(Request& request);
Status AnyToAny(Request& request);

}  // namespace Ixo2::convert
