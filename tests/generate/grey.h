/*
 * Draws gradients into guarded pictures and returns them as rows of integers that tests can
 * compare. DrawWipe makes the whole trip: a Grey owns the memory, Describe fills a request that
 * points into it, the generator writes through that request, and Read copies the samples out. The
 * memory starts as noise that depends on the seed, so pixels left undrawn can be told from drawn
 * ones.
 */
#pragma once

#include <cstdint>
#include <vector>

#include "ixo2/gradient_generator.h"
#include "runtime/arithmetic.h"
#include "support/picture.h"

namespace Ixo2::test {

using namespace GradientGenerator2;

using Samples = std::vector<int>;
using Rows = std::vector<Samples>;

/// A guarded picture of 8- or 16-bit samples that starts as noise.
class Grey {
 public:
  Grey(uint32_t width, uint32_t height, uint32_t bits = 8, Storage storage = {}, uint32_t seed = 1)
      : width_(width), bits_(bits), picture_(formats::Key(width * bits / 8, height), storage, seed) {}

  /// A request that describes the picture, with the full range of values.
  template <class Request>
  Request Describe() const {
    // The pointer leads into picture_, so the request must not outlive this object. Row 0 together
    // with a signed pitch also describes bottom-up storage.
    return {.width = width_,
            .height = picture_.Rows(),
            .pitch = picture_.view().GetPitch(0),
            .bitsPerSample = bits_,
            .significantBits = bits_,
            .maxValue = (1u << bits_) - 1,
            .pixels = picture_.Row(0)};
  }

  Rows Read() const {
    Rows rows(picture_.Rows(), Samples(width_));
    for (uint32_t y = 0; y < rows.size(); ++y) {
      const uint8_t* row = picture_.Row(y);
      // Depending on the storage, a row may start at an odd address, hence the unaligned load of
      // 16-bit samples.
      for (uint32_t x = 0; x < width_; ++x) rows[y][x] = bits_ == 8 ? row[x] : LoadUnaligned<uint16_t>(row + 2 * x);
    }
    return rows;
  }

 private:
  uint32_t width_;
  uint32_t bits_;
  Picture picture_;
};

struct Screen {
  uint32_t width;
  uint32_t height;
  float aspect = 4.0f / 3;
  float sizeFraction = 0.5f;
  uint32_t bits = 8;
  // Follows bits, which is declared and therefore set before it: 255 for 8 bits, 65535 for 16.
  uint32_t maxValue = (1u << bits) - 1;
};

inline Rows DrawWipe(uint32_t code, const Screen& screen, Storage storage = {}, uint32_t seed = 1) {
  const Grey grey(screen.width, screen.height, screen.bits, storage, seed);
  auto request = grey.Describe<WGrGradientData>();
  // Describe has set the full range for the bit depth, which the screen may narrow.
  request.maxValue = screen.maxValue;
  request.aspect = screen.aspect;
  request.sizeFraction = screen.sizeFraction;
  // A failure is recorded without leaving the function, so the caller still gets rows.
  EXPECT_EQ(WGrGenerateGradient(&request, code), kOk) << "code " << code;
  return grey.Read();
}

inline Rows UpsideDown(const Rows& rows) { return {rows.rbegin(), rows.rend()}; }

inline Rows Mirrored(Rows rows) {
  for (Samples& row : rows) std::reverse(row.begin(), row.end());
  return rows;
}

}  // namespace Ixo2::test
