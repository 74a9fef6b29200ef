#pragma once

#include <cstddef>
#include <cstdint>

#include "image/plane.h"

namespace Ixo2::Mixup2 {

/// One or more pixels of a line of packed 4:2:2, counted from the start of the first one's pair. At either end there
/// may be a lone pixel, whose partner lies outside. The odd pixel of a pair owns its luma, the even one all the rest.
struct PairSpan {
  /// Calls `pairs(x, pixels)` for the whole pairs, if there are any, and `lone(x)` for each lone pixel.
  template <class Pairs, class Lone>
  void Split(Pairs pairs, Lone lone) const {
    const uint32_t firstInPairs = 2 * begin, endOfPairs = end - end % 2;
    if (begin != 0) lone(begin);
    if (firstInPairs < endOfPairs) pairs(firstInPairs, endOfPairs - firstInPairs);
    if (endOfPairs != end) lone(endOfPairs);
  }

  /// The offset in bytes of the pair that holds pixel x.
  static size_t PairOffset(uint32_t x) { return size_t{4} * (x / 2); }

  /// Gives pixel x of the line its bytes of `pair`.
  void PutPixel(uint8_t* line, uint32_t x, const uint8_t* pair) const {
    for (int i = 0; i < 4; ++i) {
      if ((i == secondLuma) == (x % 2 != 0)) line[PairOffset(x) + i] = pair[i];
    }
  }

  uint32_t begin = 0;  ///< 0 or 1.
  uint32_t end = 0;
  int secondLuma = kUyvySecondLuma;
};

}  // namespace Ixo2::Mixup2
