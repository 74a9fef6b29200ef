/*
 * Runs ForEachGroup over YUY2 rows of 1 to 17 pixels, which covers rows shorter than a group of 8,
 * whole groups and remainders. The results are checked byte by byte against the source.
 */
#include <gtest/gtest.h>

#include "image/plane.h"
#include "simd/simd.h"
#include "support/picture.h"

namespace Ixo2::test {
namespace {

using namespace simd;

// Inverts YUY2 pixels and hands their luma to a key row.
TEST(ForEachGroup, FinishesEveryWidthWithoutTouchingItsNeighbours) {
  for (uint32_t width = 1; width <= 17; ++width) {
    const Picture source(formats::Yuy2(width, 1)), key(formats::Key(width, 1));
    // Seed 2 gives the target other noise than the source, and the copy records it for the byte
    // that must survive.
    const Picture target(formats::Yuy2(width, 1), kTight, 2), before(target);
    const auto body = [](const uint8_t* from, uint8_t* to, uint8_t* luma) {
      const Sse2 pixels = Sse2::Load(from);
      (pixels ^ Sse2::Splat8(0xFF)).Store(to);
      PackU8(EvenBytes(pixels), Sse2::Zero()).StoreHalf(luma);
    };
    ForEachGroup<8>(width, body, InPairs<16>{source.Row(0)}, OutPairs<16, kYuy2SecondLuma>{target.Row(0)},
                    Out<8>{key.Row(0)});

    for (uint32_t i = 0; i < target.RowBytes(); ++i) {
      // An odd width leaves a luma byte without a pixel: at width 3 the row has 8 bytes and byte 6
      // must keep its value. At even widths the index lies past the row.
      const bool isSpare = i == 2 * width;
      EXPECT_EQ(target.Row(0)[i], isSpare ? before.Row(0)[i] : 255 - source.Row(0)[i]) << width << ", byte " << i;
    }
    for (uint32_t x = 0; x < width; ++x) EXPECT_EQ(key.Row(0)[x], source.Row(0)[2 * x]) << width;
  }
}

}  // namespace
}  // namespace Ixo2::test
