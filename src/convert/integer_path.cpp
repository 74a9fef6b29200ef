/*
 * Runs a conversion through the integer kernels: it picks a kernel, prepares fixed-point
 * parameters, runs it and traces it. Each refusal returns before the kernel runs, so a failed
 * request leaves the target pixels untouched by it.
 */
#include "convert/integer_path.h"

#include "convert/one_buffer.h"
#include "convert/request.h"
#include "runtime/trace.h"

namespace Ixo2::convert {
namespace {

// A pair without a special one-buffer form falls back to the ordinary kernel; CheckOneBuffer then
// decides whether the request may use it.
Kernel ChooseIntegerKernel(const Request& request) {
  const Kernel oneBufferForm = request.oneBuffer ? FindIntegerOneBufferKernel(request.from, request.to) : nullptr;
  return oneBufferForm ? oneBufferForm : FindIntegerKernel(request.from, request.to);
}

}  // namespace

Status ColorSpaceConvertInt_MMXorSIMD(Request& request) {
  Stopwatch stopwatch;
  if (const Status status = CheckRequest(request)) return status;
  const Kernel kernel = ChooseIntegerKernel(request);
  if (!kernel) return kUnsupportedFormat;
  if (const Status status = CheckOneBuffer(request)) return status;

  // Equal codes need no colour transform, so their parameters are not built.
  if (request.from != request.to) {
    const ColorTransform transform = request.TransformInUse(GetDefaultConversionMatrix(request.from, request.to));
    const auto params = BuildIntKernelParams(transform, request.from, request.to);
    if (!params) return kUnsupportedFormat;
    request.args.params = *params;
    request.held = transform;
  }
  if (HasUnknownPlusFunction(request)) return kUnsupportedVariant;

  RunKernel(kernel, request.args);
  TraceConversion(kTraceLevelIntegerPath, L"** ColorSpaceConvertInt_MMXorSIMD", request, stopwatch);
  return kOk;
}

}  // namespace Ixo2::convert
