/*
 * Runs a colour conversion from either two image views or raw pointers with format codes. Both
 * forms of Do fill a Request and pass it to Convert, which adds the settings, the processor level
 * and the matrix and offsets, and lets RunPath choose a conversion path by style. Afterwards the
 * matrix and offsets held by the request are stored in the converter, where the getters read them.
 */
#include <algorithm>
#include <cstring>

#include "convert/request.h"
#include "ixo2/color_space_converter.h"
#include "runtime/processor_level.h"

namespace Ixo2 {
namespace {

using namespace convert;

// Tries the integer path, then the floating-point one, then the generic one. Only
// kUnsupportedFormat leads on to the next; any other status, including an error, is final.
Status RunBestPath(Request& request) {
  if (const Status status = ColorSpaceConvertInt_MMXorSIMD(request); status != kUnsupportedFormat) return status;
  // The integer path stays outside this block, so an exception from it reaches the handler of
  // RunPath and becomes kExceptionCaught instead.
  try {
    const Status status = ColorSpaceConvertFlp(request);
    return status == kUnsupportedFormat ? AnyToAny(request) : status;
  } catch (...) {
    return kUnsupportedFormat;  // The answer of the last path that gave one.
  }
}

Status RunPath(ProcessingStyleEnum style, Request& request) try {
  using enum ProcessingStyleEnum;
  // Raw-pointer calls accept only the styles between these two. The comparison relies on the order
  // of the enumerators.
  if (request.oneBuffer && (style < ScalarFloat || style > FloatSimd)) return kUnknownStyle;
  switch (style) {
    case ScalarFloat: return ColorSpaceConvertFlp(request);
    case ScalarFixed: return ColorSpaceConvertFP(request);
    case FloatSimd: return ColorSpaceConvertFlp_SIMD(request);
    case Best: return RunBestPath(request);
    case Generic: return AnyToAny(request);
    // For views, a style without a case of its own, even an unknown number, ends up on the integer
    // path.
    default: return ColorSpaceConvertInt_MMXorSIMD(request);
  }
} catch (...) {
  return kExceptionCaught;
}

}  // namespace

IXO2_BUILT_AT_LOAD const CPUcapabilities ColorSpaceConverter::CPUinstructionSet;

ColorSpaceConverter::ColorSpaceConverter() = default;
ColorSpaceConverter::ColorSpaceConverter(const ColorSpaceConverter& other) = default;
ColorSpaceConverter& ColorSpaceConverter::operator=(const ColorSpaceConverter& other) = default;

void ColorSpaceConverter::SetMMXonlyStyle(bool mmxOnly) { settings_.mmxOnly = mmxOnly; }
void ColorSpaceConverter::SetAlphaChannel(uint8_t alpha) { settings_.alpha = alpha; }
void ColorSpaceConverter::SetPlusFunction(uint32_t function) { settings_.plusFunction = function; }

// The array must have room for the whole stored matrix; a null pointer is ignored.
void ColorSpaceConverter::GetMatrixCoef(double* matrix) const {
  if (matrix) std::copy(std::begin(matrix_), std::end(matrix_), matrix);
}

void ColorSpaceConverter::GetOffset(double* offsets) const {
  if (offsets) std::copy(std::begin(offsets_), std::end(offsets_), offsets);
}

Status ColorSpaceConverter::Do(ImageView& source, ImageView& target, ProcessingStyleEnum style, double* matrix,
                               double* offsets) {
  Request request;
  // A failure here leaves the stored matrix and offsets as they were.
  if (const Status status = DescribeViews(source, target, request)) return status;
  return Convert(request, style, matrix, offsets);
}

Status ColorSpaceConverter::Do(uint32_t* source, uint32_t* target, uint32_t width, uint32_t height, int32_t sourcePitch,
                               int32_t targetPitch, uint32_t sourceCode, uint32_t targetCode, uint32_t style,
                               double* matrix, double* offsets) {
  Request request;
  request.args.source[0] = {reinterpret_cast<const uint8_t*>(source), sourcePitch};
  request.args.target[0] = {reinterpret_cast<uint8_t*>(target), targetPitch};
  request.args.size = {width, height};
  request.from = static_cast<PixelFormatCode>(sourceCode);
  request.to = static_cast<PixelFormatCode>(targetCode);
  // Only the first plane of each side is filled in, and RunPath narrows the choice of styles by
  // this flag.
  request.oneBuffer = true;
  return Convert(request, static_cast<ProcessingStyleEnum>(style), matrix, offsets);
}

// Each call writes the stored matrix and offsets, so one converter must not run two conversions at
// the same time.
Status ColorSpaceConverter::Convert(Request& request, ProcessingStyleEnum style, const double* matrix,
                                    const double* offsets) {
  request.args.alpha = settings_.alpha;
  request.args.plusFunction = static_cast<PlusFunction>(settings_.plusFunction);
  request.args.mmxOnly = settings_.mmxOnly;
  request.args.level = CPUinstructionSet.WhichInstructionSetIsSupported();
  // The flags let a path tell the caller's values from stored ones, which look alike once they are
  // copied into the request.
  request.matrixGiven = matrix != nullptr;
  request.offsetsGiven = offsets != nullptr;
  std::memcpy(&request.held.matrix, matrix ? matrix : matrix_, sizeof matrix_);
  std::memcpy(&request.held.offsets, offsets ? offsets : offsets_, sizeof offsets_);

  const Status status = RunPath(style, request);
  // This happens after a failure too, since RunPath turns exceptions into a status. A matrix
  // passed by the caller thus replaces the stored one, unless the path changed it.
  std::memcpy(matrix_, &request.held.matrix, sizeof matrix_);
  std::memcpy(offsets_, &request.held.offsets, sizeof offsets_);
  return status;
}

}  // namespace Ixo2
