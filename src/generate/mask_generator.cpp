/*
 * Validates a mask request, brings its fields into the form the renderers need and passes it to
 * the one for its kind. An unknown kind is noticed last, so faults in the record are reported
 * ahead of it.
 */
#include <cmath>
#include <utility>

#include "generate/masks.h"
#include "ixo2/gradient_generator.h"
#include "runtime/arithmetic.h"

Ixo2::Status GradientGenerator2::WGrGenerateMask(WGrMaskData* data, uint32_t kind) {
  using namespace Ixo2::generate;
  if (const Ixo2::Status status = CheckPicture(data, kMinMaskDataSize); status != kOk) return status;
  // Clamping and swapping change this copy, so the caller's record keeps its values.
  WGrMaskData request = *data;
  // A NaN would slip through the swaps below, since x0 > x1 is false for it.
  for (const float coordinate : {request.x0, request.y0, request.x1, request.y1}) {
    if (!std::isfinite(coordinate)) return kBadGeometry;
  }
  if (!request.pixels) return kMissingMemory;
  request.softness = Ixo2::ClampOrLow(request.softness, 0.0f, 1.0f);
  request.softness2 = Ixo2::ClampOrLow(request.softness2, 0.0f, 1.0f);

  // The order of a line's points tells its inside from its outside.
  if (kind != kHalfPlaneMask) {
    if (request.x0 > request.x1) std::swap(request.x0, request.x1);
    if (request.y0 > request.y1) std::swap(request.y0, request.y1);
  }
  switch (kind) {
    case kHalfPlaneMask: MaskHalfPlane(request); return kOk;
    case kRectangleMask: MaskRectangle(request); return kOk;
    case kEllipseMask: MaskEllipse(request); return kOk;
    default: return kUnknownCode;
  }
}
