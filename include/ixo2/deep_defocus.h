#pragma once

#include <cstdint>
#include <memory>

#include "ixo2/cpu_capabilities.h"
#include "ixo2/enums.h"
#include "ixo2/export.h"
#include "ixo2/image_view.h"
#include "ixo2/status.h"

namespace Ixo2 {

class WorkerPool;

/// A box blur of packed 8-bit 4:4:4:4 pictures. Each byte of a pixel, alpha included, becomes its mean over a window
/// centred on the pixel. The source is mirrored at the edges of the region, without repeating the edge pixel.
///
///     style                            window size               mean
///     ScalarFloat, ScalarFixed         truncated; must be odd    fixed point, truncated
///     IntegerSimd, FloatSimd, Best     rounded, then made odd    single precision, rounded (without SSE: as above)
///     Reference and any other value    truncated; must be odd    double precision, rounded
///
/// Only the cost of Reference grows with the window. The fixed-point mean can be one too low (two at a depth of 16 or
/// more), even where the picture is flat: through 5 x 5, 255 becomes 254 and 1 becomes 0.
///
/// The width and the height of the window each become a whole count, and the statuses below judge that count:
/// - A truncated size above the region's width or height is cut to it. Any other truncated size keeps the low 32 bits
///   of its whole part, and NaN or a size of -2^63 or less gives 0. So a size above -1 and below 1 gives kEmptyWindow,
///   and one of -1 or less wraps to a count that is never cut: -1 to 4294967295, -2 to 4294967294, -4294967293 to 3.
/// - A rounded size below 1, or NaN, becomes 1. Any other goes to the nearest whole number (halves up, and from 2^52
///   an odd number goes up one) and keeps its low 32 bits (0 for infinity and from 2^63). That is cut to the region's
///   width or height, and an even count then gains 1. So a rounded size from 2^32 - 0.5 up wraps too: 4294967301 acts
///   as 5.
class IXO2_API DeepDefocus {
 public:
  static constexpr Status kEmptyWindow = -1;
  static constexpr Status kEvenWindow = -2;
  /// The window must be narrower and lower than the region. A count that reaches the region's width or height gives
  /// this status where it is odd, and kEvenWindow where it is even (both counts are checked for evenness first). In
  /// IntegerSimd, FloatSimd and Best every count is odd, so sizes from 15.5 give this status on a region 16 wide, and
  /// from 13.5 on one 15 wide, until kSumOverflow comes first or the size wraps at 2^32 - 0.5. The other styles cut
  /// only a size above the region's width or height, to that length, and so give kEvenWindow where it is even: 17 x 3
  /// gives kEvenWindow on a region 16 wide, and this status on one 15 wide. A size of -1 or less is not cut, and its
  /// wrapped count decides: -1 x 3 gives this status on a region 16 wide, and -2 x 3 gives kEvenWindow on one 15 wide.
  static constexpr Status kWindowTooLarge = -3;
  static constexpr Status kRegionTooLarge = -4;  ///< More than 2^31 columns or rows.
  static constexpr Status kNoMultiplier = -5;    ///< The fixed-point mean takes at most 65536 pixels.
  /// The area of the window as asked, before any cut, x (2^bitsPerChannel - 1) is above 2^32 - 1. A negative area
  /// never is. This comes before the statuses above: at 8 bits, 10000000 x 3 gives it on any region.
  static constexpr Status kSumOverflow = -10;

  /// The pictures always have 8 bits. A larger depth only lowers the largest window that kSumOverflow allows (it takes
  /// the depth modulo 32, so 0 and 32 allow any) and the precision of the fixed-point mean, which takes it as 8 to 16.
  explicit DeepDefocus(uint32_t bitsPerChannel = 8);

  /// The region is the smaller width and height of the two views. Of it, columns x0 to x1 - 1 and rows y0 to y1 - 1 are
  /// written, as far as they exist; a bound of 2^31 or more counts as negative, and then nothing is.
  ///
  /// The views must not overlap. Several threads may share one object if they write different pixels. Returns kOk,
  /// kMissingMemory, kUnsupportedFormat or a status above, and throws std::bad_alloc without memory for a row of sums.
  Status Do(ImageView& source, ImageView& destination, double windowWidth, double windowHeight, uint32_t x0,
            uint32_t x1, uint32_t y0, uint32_t y1, ProcessingStyleEnum style);

 private:
  static const CPUcapabilities CPUinstructionSet;

  uint32_t bitsPerChannel_;
};

/// DeepDefocus on worker threads, each with a band of the rows. The threads live as long as the object, pinned to one
/// processor each, at the priority of the thread that built it. An object serves one caller at a time.
class IXO2_API DeepDefocusMT {
 public:
  /// One worker for each physical processor. The constructors throw when a thread cannot be started.
  explicit DeepDefocusMT(uint32_t bitsPerChannel = 8);
  /// The count is limited to 1..64.
  DeepDefocusMT(uint32_t workerCount, uint32_t bitsPerChannel);
  /// A copy starts as many workers of its own.
  DeepDefocusMT(const DeepDefocusMT& other);
  /// Takes the bits per channel, and keeps its workers.
  DeepDefocusMT& operator=(const DeepDefocusMT& other);
  ~DeepDefocusMT();

  /// Gives the pixels and the status of DeepDefocus::Do, and kExceptionCaught for a worker that runs out of memory.
  /// Beyond 65793 rows in a window the single-precision sums of a column round, and a mean may then differ by one.
  Status Do(ImageView& source, ImageView& destination, double windowWidth, double windowHeight, uint32_t x0,
            uint32_t x1, uint32_t y0, uint32_t y1, ProcessingStyleEnum style);

 private:
  static const CPUcapabilities CPUinstructionSet;

  DeepDefocus filter_;
  std::unique_ptr<WorkerPool> workers_;
};

}  // namespace Ixo2
