/*
 * Moves YCbCr samples between packed layouts without a colour transform. Nearly all kernels load a
 * pixel by one layout and store it by another; the ten-bit one packs its bits by hand.
 */
#include <cstring>

#include "convert/scalar/kernels.h"
#include "convert/scalar/walk.h"

namespace Ixo2::convert {

using namespace layout;

void ConvertUYVYToYUV4444_C(const KernelArgs& args) { ConvertPixels<Uyvy, Yuv4444>(args, kSamePixel); }

void ConvertUYVYToYCbCrA_C(const KernelArgs& args) { ConvertPixels<Uyvy, YCbCrA>(args, kSamePixel); }

void ConvertUYVYToYCbCr24_C(const KernelArgs& args) { ConvertPixels<Uyvy, YCbCr24>(args, kSamePixel); }

void ConvertYUV4224ToYUV4444_C(const KernelArgs& args) { ConvertPixels<Yuv4224, Yuv4444>(args, kSamePixel); }

void ConvertYUV4224ToYCbCrA_C(const KernelArgs& args) { ConvertPixels<Yuv4224, YCbCrA>(args, kSamePixel); }

// The chroma of a pair's second pixel is dropped here, whereas ConvertYUV444ToUYVY_C averages
// both.
void ConvertYUV4444ToUYVY_C(const KernelArgs& args) { ConvertPixels<Yuv4444, Uyvy>(args, kSamePixel); }

void ConvertYUV4444ToYUV4224_C(const KernelArgs& args) { ConvertPixels<Yuv4444, Yuv4224>(args, kSamePixel); }

void ConvertYCbCrAToYUV4224_C(const KernelArgs& args) { ConvertPixels<YCbCrA, Yuv4224>(args, kSamePixel); }

void ConvertYCbCr24ToUYVY_C(const KernelArgs& args) { ConvertPixels<YCbCr24, Uyvy>(args, kSamePixel); }

void ConvertYUV444ToUYVY_C(const KernelArgs& args) { ConvertAveraging<Yuv444, Uyvy>(args, kSamePixel); }

void ConvertUYVYToYUY2_C(const KernelArgs& args) { ConvertPixels<Uyvy, Yuy2>(args, kSamePixel); }

void ConvertYUY2ToUYVY_C(const KernelArgs& args) { ConvertPixels<Yuy2, Uyvy>(args, kSamePixel); }

// The target stays UYVY: luma is kept and the chroma bytes are set to their zero level.
void ConvertUYVYToMonochrome_C(const KernelArgs& args) {
  ConvertPixels<Uyvy, Uyvy>(args, [](Pixel pixel) { return WithoutChroma(pixel); });
}

void ConvertUYVYToYUV422x10_C(const KernelArgs& args) {
  // The four samples of a pair fill five bytes, lowest bit first.
  constexpr size_t kPackedBytes = 5;
  for (uint32_t y = 0; y < args.size.height; ++y) {
    const uint8_t* from = args.source[0].Row(y);
    uint8_t* to = args.target[0].Row(y);
    // Works on whole pairs, so the last pixel of an odd width would not be written.
    for (size_t pair = 0; pair < args.size.width / 2; ++pair) {
      uint64_t bits = 0;
      // Sample i takes bits 10i to 10i + 9. The extra shift by 2 multiplies it by 4 to fill ten
      // bits, so 235 becomes 940.
      for (int i = 0; i < 4; ++i) bits |= uint64_t{from[4 * pair + i]} << (10 * i + 2);
      // Copies only the low 40 bits, which relies on little-endian order; storing all eight bytes
      // would run past the pair.
      std::memcpy(to + kPackedBytes * pair, &bits, kPackedBytes);
    }
  }
}

}  // namespace Ixo2::convert
