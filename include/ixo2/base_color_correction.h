#pragma once

#include <cstdint>

#include "ixo2/enums.h"
#include "ixo2/export.h"
#include "ixo2/image_view.h"
#include "ixo2/status.h"

namespace Ixo2::BaseCC2 {

/// The bits of `wFlags`; the others are ignored. Any of the three also clips chroma to 16..240.
inline constexpr uint16_t BCC_FLAG_STUDIO_RANGE = 1;   ///< The luma levels span 16..235. Implies BCC_FLAG_CLIP_LUMA.
inline constexpr uint16_t BCC_FLAG_CLIP_LUMA = 2;      ///< Clips luma to 16..235.
inline constexpr uint16_t BCC_FLAG_NARROW_CHROMA = 4;  ///< Clips chroma to 44..212.

#pragma pack(push, 1)
/// What to correct. A setting of 0 changes nothing. Settings are limited to -255..255, the hue to -256..256.
///
/// Levels come as white, gamma and black. Black and white are added to the two ends of the range, with a straight line
/// between them. Gamma then bends that line with the exponent 1 / (1 + gamma / 50) when it is positive, which
/// brightens, and 1 / (1 + gamma / 260) when it is negative. The curve is anchored one step above white, so a negative
/// gamma darkens white too: -255 takes 255 to 208.
struct tagBASECOLORCORRINFO {
  /// At least sizeof(tagBASECOLORCORRINFO). A longer record is accepted, and all of its `dwSize` bytes may be read.
  uint32_t dwSize;
  uint16_t wFlags;

  /// In studio range these two keep luma within 16..235 only together with luma levels. On their own they span 0..255,
  /// and that is what the RGB levels see before the final clip.
  int16_t nBrightness;  ///< Added to luma, after the contrast.
  int16_t nContrast;    ///< Stretches luma about mid-grey by 1 + nContrast / 127.5: -255 gives a negative.

  /// In studio range, with a gamma of 0, a level that should come out as 128 comes out as 127.
  int16_t nLumaWhite;
  int16_t nLumaGamma;
  int16_t nLumaBlack;

  int16_t nHue;         ///< 256 is half a turn. The angle is cut to whole degrees.
  int16_t nSaturation;  ///< The gain of chroma falls evenly to 0 at -255, and rises ever faster to 5.18 at 255.

  /// These work in full-range RGB, whatever the flags and the image's matrix. A pair of pixels takes its new chroma
  /// from the first pixel alone. Below 0, outside the RGB cube, a channel follows the negated curve, so a positive
  /// black makes a jump at 0. On a processor with SSE2, red alone is corrected in coarser, fixed-point arithmetic.
  int16_t nRedWhite;
  int16_t nRedGamma;
  int16_t nRedBlack;
  int16_t nGreenWhite;
  int16_t nGreenGamma;
  int16_t nGreenBlack;
  int16_t nBlueWhite;
  int16_t nBlueGamma;
  int16_t nBlueBlack;
};
#pragma pack(pop)

static_assert(sizeof(tagBASECOLORCORRINFO) == 38);

/// Grades packed 8-bit 4:2:2 video. It holds no state, so any number of threads may use it at once. The first call
/// in a process may switch its thread's SSE unit to flush-to-zero, denormals-are-zero and round-to-nearest, for good.
///
///     tagBASECOLORCORRINFO info = {};
///     info.dwSize = sizeof info;
///     info.nSaturation = 40;
///     Status status = BaseColorCorrection().Do(view, view, info, ProcessingStyleEnum::Best);
class IXO2_API BaseColorCorrection {
 public:
  static constexpr Status kUnsupportedField = 98;

  /// Applies, in this order: luma levels, contrast and brightness, hue and saturation, RGB levels, and the clip.
  ///
  /// Both images are YCbCr 4:2:2 in the order Cb, Y0, Cr, Y1, and may be the same image. An alpha plane is left alone.
  /// The whole source is written to the start of the destination, in stored order, and the rest of a larger destination
  /// stays. Regions, origins, the destination's field and `style` are ignored. The source's field picks the stored rows
  /// of both images.
  ///
  /// A record that asks for nothing returns kOk and writes nothing: it does NOT copy the source to the destination.
  ///
  /// Without SSE, hue, saturation and RGB levels are rounded differently: mostly by a step, but by more where chroma is
  /// extreme or a curve is steep. Hue and saturation then never give a chroma of 0.
  ///
  /// kMissingMemory: no valid image or no memory, a pitch that is shorter than a row (so any image of one line), a
  ///     pitch or height of 2^31 or more, or no room for the work buffer. That is needed only when the destination's
  ///     address or pitch is no multiple of 16.
  /// kUnsupportedFormat: `dwSize` is too small, another format, or a source wider or taller than the destination.
  /// kNoProcessorRecord: the processor could not be examined.
  /// kUnsupportedField: the source's field is not Frame, EvenLines or OddLines. GetSpatialField translates the others.
  Status Do(ImageView& source, ImageView& destination, const tagBASECOLORCORRINFO& info, ProcessingStyleEnum style);
};

}  // namespace Ixo2::BaseCC2
