#pragma once

#include <cstddef>
#include <cstdint>

#include "convert/kernel_args.h"
#include "simd/simd.h"

// Loops over the columns that fill whole steps of kStepPixels. Each returns the first column that it left out.
namespace Ixo2::convert {

/// Between layouts of four bytes a pixel: `V body(const uint8_t* pixels)` makes one vector of the target.
template <class V, uint32_t kStepPixels, class Body>
uint32_t MapPixelVectors(const KernelArgs& args, const Body& body) {
  const uint32_t columns = args.size.width - args.size.width % kStepPixels;
  simd::WithVector<V>([&args, columns, body]<class>() {
    for (uint32_t y = 0; y < args.size.height; ++y) {
      const uint8_t* from = args.source[0].Row(y);
      uint8_t* to = args.target[0].Row(y);
      for (size_t i = 0; i < size_t{4} * columns; i += V::kBytes) body(from + i).Store(to + i);
    }
  });
  return columns;
}

/// From 4:2:2:4 to UYVY: `V body(V pairs, V alpha)`, with one alpha in each 16-bit lane.
template <class V, uint32_t kStepPixels, class Body>
uint32_t MapPairVectors(const KernelArgs& args, const Body& body) {
  const uint32_t columns = args.size.width - args.size.width % kStepPixels;
  simd::WithVector<V>([&args, columns, body]<class>() {
    for (uint32_t y = 0; y < args.size.height; ++y) {
      const uint8_t* from = args.source[0].Row(y);
      const uint8_t* alpha = args.source[kAlphaPlane].Row(y);
      uint8_t* to = args.target[0].Row(y);
      for (size_t x = 0; x < columns; x += V::kBytes / 2) {
        body(V::Load(from + 2 * x), WidenLow8(V::LoadHalf(alpha + x))).Store(to + 2 * x);
      }
    }
  });
  return columns;
}

}  // namespace Ixo2::convert
