#pragma once

#include <cstdint>

#include "ixo2/export.h"
#include "ixo2/status.h"

/// Wipe patterns and masks, drawn as grey samples into the host's memory. The functions keep no state, so threads may
/// draw different pictures at once.
namespace GradientGenerator2 {

// A request with several faults gets the status of the first of these that applies.
using Ixo2::kMissingMemory;  ///< A null record. Null `pixels` too, but only when the rest of the record is sound.
inline constexpr Ixo2::Status kRecordTooSmall = 2;
inline constexpr Ixo2::Status kBadSampleSize = 3;  ///< Neither 8 nor 16 bits.
inline constexpr Ixo2::Status kBadValueRange = 4;  ///< `significantBits` or `maxValue` is too large.
inline constexpr Ixo2::Status kBadGeometry = 5;    ///< A size, pitch or coordinate that cannot be drawn.
inline constexpr Ixo2::Status kUnknownCode = 9;    ///< No such wipe code or kind of mask.
inline constexpr Ixo2::Status kFileNotWritten = 10;
inline constexpr Ixo2::Status kOutOfMemory = 11;
using Ixo2::kOk;

/// The least `size` of each record. These are their sizes in a 32-bit program; wider pointers make the records larger,
/// and the whole record is read whatever its `size` says.
inline constexpr uint32_t kMinGradientDataSize = 44;
inline constexpr uint32_t kMinMaskDataSize = 64;

/// WGrGradientData::flags. A query draws nothing and needs no pixels. When it returns kOk, the whole field has been
/// replaced by the answer: 0, kUsesAspect, or kUsesAspect | kUsesSizeFraction.
inline constexpr uint32_t kQuery = 1;
inline constexpr uint32_t kUsesAspect = 2;
inline constexpr uint32_t kUsesSizeFraction = 4;

/// These codes stand for a wipe that is picked afresh by every call, a query included. The picks come from the
/// library's one random sequence, which NoiseSource seeds and draws from too.
inline constexpr uint32_t kRandomWipe = 409;
inline constexpr uint32_t kRandomEdgeWipe = 501;
inline constexpr uint32_t kRandomIrisWipe = 502;
inline constexpr uint32_t kRandomClockWipe = 503;
inline constexpr uint32_t kRandomMatrixWipe = 504;

/// A request for a wipe pattern. Parameters are clamped to their ranges, and NaN counts as the lower bound.
struct WGrGradientData {
  uint32_t size = sizeof(WGrGradientData);
  uint32_t width = 0;   ///< At least 8.
  uint32_t height = 0;  ///< At least 8.
  int32_t pitch = 0;    ///< Bytes from a row to the one below it. It may be negative or odd, but must hold a row.
  uint32_t bitsPerSample = 0;    ///< 8 or 16.
  uint32_t significantBits = 0;  ///< At most bitsPerSample; 0 counts as bitsPerSample, and caps maxValue silently.
  uint32_t maxValue = 0;         ///< The brightest sample. It must fit the significant bits.
  void* pixels = nullptr;        ///< The top row.
  float aspect = 0.0f;           ///< Of the whole picture on the display, such as 4.0f / 3; from 0.01 to 100.
  float sizeFraction = 0.0f;     ///< The size of teeth and cells, or the roundness of an eye; from 0.001 to 1.
  uint32_t flags = 0;
};

/// Draws the pattern of a wipe. It is brightest where the wipe starts, and pixels of one value trace the wipe's edge at
/// one moment. Every sample is written, none above maxValue; the bytes between rows are not touched.
///
/// The codes are those of SMPTE 258M:
///
///     edge    1-2 bars, 3-6 and 23-26 boxes, 7-8 four boxes, 21-22 and 45-46 barn doors, 41-42 diagonals,
///             43-44 bow ties, 47-48 double diagonals, 61-64 vees, 65-68 barn vees, 71-74 zig-zags
///     iris    101 square, 102 diamond, 103-106 triangles, 107-110 arrowheads, 111-112 pentagons, 113-114 hexagons,
///             119-121 circle and ellipses, 122-123 eyes, 127-129 stars
///     clock   201-204 clocks, 205-207 pinwheels, 211-214, 231-236 and 263-264 fans, 221-228 and 241-246 sweeps,
///             251-254 saloon doors, 261-262 windshields
///     matrix  301-306 snakes, 310-317 spirals, 320-329 parallel snakes, 340-345 box snakes, 350-353 waterfalls
///
/// What may surprise:
/// - Halves that look like mirror images can differ by one unit. 63 and 62 are one step off 61 and 64 turned over, the
///   boxes are not quite monotonic along their diagonals, and the two doors of 73 and 74 meet with a jump.
/// - Teeth too deep for the picture (a large sizeFraction, with pixels that are not square) clip at 0 and maxValue.
///   Teeth finer than 2 pixels are widened to that.
/// - Some codes peak below maxValue, and the smaller the picture, the further. With h the shorter side in pixels,
///   nearly every code peaks within 2 * maxValue / h of maxValue, rounded up to a whole code; clock wipes do so on
///   pixels from 2/3 to 4/3 times as wide as tall. The exceptions are at 16 bits in larger pictures, as a sweep to 8000
///   pixels found them: the eyes 122 and 123 fall up to 14 codes further short from about 470 pixels on, and the
///   square 101 and the hexagon 114 up to 2 further from about 1500.
/// - At 16 bits nearly every picture falls short in the bow tie 44, the vees 62 to 64, the irises but 102, 107 to 110
///   and 119 to 121, and every clock wipe. Other codes fall short less often, and by at most half the bound, except
///   that the zig-zags 71 and 72 come near the bound on pixels far from square. At 4:3 and 16:9 the shortfall reached
///   9 of 255 and 2389 of 65535 at 64 x 48, 1 and 206 at 720 x 576, and 0 and 95 at 1920 x 1080.
/// - On pixels further from square, clock wipes fall further short: by up to 2.7 * maxValue / h on pixels twice or half
///   as wide as tall, and 5.3 * maxValue / h on pixels 4 times or a quarter as wide, each rounded up. At an aspect of
///   0.01 or 100 they fall short by up to 98% of maxValue at 8 x 8, 85% at 64 x 48, 21% at 720 x 576 and 12% at
///   1920 x 1080.
/// - Pentagons and stars are centred on column width / 2, and so are not symmetric at even widths. The pivots of the
///   clock wipes differ by half a pixel from code to code.
/// - Below an aspect of about 0.52, the notch between the lower legs of star 128 reaches into the picture as a flat 0.
///   Small pictures show it at fewer aspects: 0.04 to about 0.466 at 64 x 48, 0.13 to 0.30 at 16 x 12, and none at
///   8 x 8.
/// - 245 and 246 answer kUsesAspect, yet ignore the aspect.
/// - Matrix cells are square on the display, sizeFraction of the height (at most half) and at least 2 pixels each way.
///   328 and 329 are darkest where their snakes start.
///
/// Matrix wipes of many cells, and codes 72 and 74, take heap memory; std::bad_alloc leaves before anything is written.
IXO2_API Ixo2::Status WGrGenerateGradient(WGrGradientData* data, uint32_t code);

/// Writes a pattern of aspect 4:3 and sizeFraction 1/12 as an uncompressed grey TGA file, top row first. With 1 byte
/// per sample it is of image type 3. With 2 it is of the private type 35, which few programs read: samples run to
/// 16320, and an extension area of 592 bytes follows them.
///
/// kBadSampleSize: more than 2 bytes per sample. kBadGeometry: 0 bytes per sample, or a side outside 8..65535.
/// kOutOfMemory: also for 4 GB of samples or more. After these and kUnknownCode an existing file is as it was.
/// kFileNotWritten: a null path, or a failure to open, write or close the file.
IXO2_API Ixo2::Status writeGradientPatternToTGAfile(const char* path, uint32_t code, uint32_t width, uint32_t height,
                                                    uint32_t bytesPerSample);

/// All that lies to the left, on the display, of the line from (x0, y0) to (x1, y1). Every sample is written. The soft
/// band is softness * max(width, height) pixels wide, and at least one; a ramp that spans hundreds of columns or more
/// can stop short of 255 and jump there. A level line ignores the softness, and its partly covered row is the one below
/// the row of y0.
inline constexpr uint32_t kHalfPlaneMask = 1;
/// The rectangle with these opposite corners. The soft bands are `softness` of half its width and `softness2` of half
/// its height; where two overlap, the right or the bottom one wins. A width or height of 0 draws nothing on a whole
/// coordinate, but a thin line inside a pixel. Bands thousands of pixels wide stop short of 255, and from 65535 pixels
/// on they stay 0.
inline constexpr uint32_t kRectangleMask = 2;
/// The ellipse in that rectangle. The soft band is `softness` of its radius, and at least a pixel on the longer axis.
inline constexpr uint32_t kEllipseMask = 3;

/// WGrMaskData::flags. The half-plane heeds only kMaskBottomUp.
inline constexpr uint32_t kMaskClearOutside = 1;    ///< Write 0 outside the bounding box, instead of leaving it alone.
inline constexpr uint32_t kMaskBottomUp = 2;        ///< Count y from the last row upwards.
inline constexpr uint32_t kMaskRoundCorners = 4;    ///< The rectangle's bands meet in quarter circles, not in mitres.
inline constexpr uint32_t kMaskProductCorners = 8;  ///< They multiply; kMaskRoundCorners takes precedence.
inline constexpr uint32_t kMaskSmoothEdge = 16;     ///< Bend the ramps into an S.

/// A request for a mask. The fields up to `aspect` are checked like those of WGrGradientData.
struct WGrMaskData {
  uint32_t size = sizeof(WGrMaskData);
  uint32_t width = 0;
  uint32_t height = 0;
  int32_t pitch = 0;
  uint32_t bitsPerSample = 0;
  uint32_t significantBits = 0;
  uint32_t maxValue = 0;  ///< Full coverage in a 16-bit mask. In an 8-bit mask that is always 255.
  void* pixels = nullptr;
  float aspect = 0.0f;  ///< No mask depends on it.
  uint32_t flags = 0;
  /// In pixels, column c spanning [c, c + 1). They may lie outside the picture, but NaN or infinity gives kBadGeometry.
  float x0 = 0.0f;
  float y0 = 0.0f;
  float x1 = 0.0f;
  float y1 = 0.0f;
  float softness = 0.0f;  ///< Both are clamped to 0..1.
  float softness2 = 0.0f;
};

/// Draws an anti-aliased mask of 256 levels: 0 outside the shape, rising to full coverage across a soft band that lies
/// inside its edge. The record is never changed. Takes one row of heap memory; std::bad_alloc leaves before anything is
/// written.
IXO2_API Ixo2::Status WGrGenerateMask(WGrMaskData* data, uint32_t kind);

static_assert(sizeof(WGrGradientData) == (sizeof(void*) == 4 ? kMinGradientDataSize : 56));
static_assert(sizeof(WGrMaskData) == (sizeof(void*) == 4 ? kMinMaskDataSize : 72));

}  // namespace GradientGenerator2
