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
/// more), even where the picture is flat: through 5 x 5, 255 becomes 254 and 1 becomes 0. Below 1, a rounded size
/// becomes 1, and a truncated one gives kEmptyWindow, or from -1 down wraps to a 32-bit count and gives kEvenWindow or
/// kWindowTooLarge.
class IXO2_API DeepDefocus {
 public:
  static constexpr Status kEmptyWindow = -1;
  static constexpr Status kEvenWindow = -2;
  /// The window must be narrower and lower than the region, or IntegerSimd, FloatSimd and Best give this status. The
  /// other styles first cut a larger window to the region's width or height, and give kEvenWindow where that is even:
  /// 17 x 3 gives kEvenWindow on a region 16 wide, and this status on one 15 wide.
  static constexpr Status kWindowTooLarge = -3;
  static constexpr Status kRegionTooLarge = -4;  ///< More than 2^31 columns or rows.
  static constexpr Status kNoMultiplier = -5;    ///< The fixed-point mean takes at most 65536 pixels.
  /// The area of the window as asked, before any cut, x (2^bitsPerChannel - 1) does not fit 32 bits.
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
