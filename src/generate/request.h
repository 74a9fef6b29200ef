#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <limits>

#include "image/plane.h"
#include "ixo2/gradient_generator.h"

// What the requests for wipes and for masks have in common: their first fields describe the picture alike.
namespace Ixo2::generate {

using namespace GradientGenerator2;

inline constexpr uint32_t kMinSide = 8;

/// Checks all but the pixel pointer. Every offset within a picture that passes fits ptrdiff_t.
template <class Request>
Status CheckPicture(const Request* request, uint32_t minSize) {
  if (!request) return kMissingMemory;
  if (request->size < minSize) return kRecordTooSmall;
  if (request->bitsPerSample != 8 && request->bitsPerSample != 16) return kBadSampleSize;
  if (request->significantBits > request->bitsPerSample) return kBadValueRange;
  if (request->significantBits != 0 && request->maxValue >> request->significantBits != 0) return kBadValueRange;
  if (request->width < kMinSide || request->height < kMinSide) return kBadGeometry;

  const uint64_t rowBytes = uint64_t{request->width} * request->bitsPerSample / 8;
  const uint64_t stride = std::abs(int64_t{request->pitch});
  if (stride < rowBytes) return kBadGeometry;
  constexpr uint64_t kMaxBytes = std::numeric_limits<ptrdiff_t>::max();
  return stride * (request->height - 1) + rowBytes <= kMaxBytes ? kOk : kBadGeometry;
}

/// The picture of a request that has passed the checks.
struct GreyPicture {
  template <class Request>
  explicit GreyPicture(const Request& request)
      : plane{static_cast<uint8_t*>(request.pixels), request.pitch},
        width(static_cast<ptrdiff_t>(request.width)),
        height(static_cast<ptrdiff_t>(request.height)),
        sampleBytes(static_cast<ptrdiff_t>(request.bitsPerSample / 8)),
        maxValue(static_cast<uint16_t>(std::min(request.maxValue, (1u << request.bitsPerSample) - 1))) {}

  size_t RowBytes() const { return width * sampleBytes; }

  Plane plane;
  ptrdiff_t width;
  ptrdiff_t height;
  ptrdiff_t sampleBytes;
  uint16_t maxValue;
};

}  // namespace Ixo2::generate
