#pragma once

#include <cstdint>
#include <vector>

#include "ixo2/cpu_capabilities.h"
#include "ixo2/enums.h"
#include "ixo2/export.h"
#include "ixo2/image_view.h"
#include "ixo2/status.h"

namespace Ixo2 {

/// Fills, routes, mixes and wipes pictures. Unless an operation says otherwise:
///
/// - It covers the smallest width and the smallest height among its views.
/// - Pictures are packed and have 8 bits per sample. "4:2:2" includes 4:2:2:4, in any mixture. An odd last 4:2:2 pixel
///   gets its luma and both chroma samples; the other luma of its pair stays.
/// - The destination may be one of the sources, pixel for pixel, but must not overlap them in any other way.
/// - It returns kOk; kMissingMemory for a view without a valid image, a plane without memory or a null buffer;
///   kUnsupportedFormat; or kUnknownStyle. The styles differ from one operation, and one overload, to the next.
/// - A refused call writes nothing.
///
/// The raw overloads take the first line of each buffer, signed pitches in bytes, and the number of a
/// ProcessingStyleEnum. Mattes and gradients are bytes, although they are passed as pointers to words. Nothing has to
/// be aligned. A parameter that is NaN counts as 0.
///
/// Operations do not change the object, so several threads may share one.
class IXO2_API IxoCompositor {
 public:
  /// Where RouteChannels takes a byte from. Any other value counts as FromDestination.
  enum class ChannelRoutingEnum : int32_t { FromSource = 0, FromDestination = 1 };

  /// Has the value of kMissingMemory.
  static constexpr Status kBadRoute = 1;
  /// The mask of a plain Fill.
  static constexpr uint32_t kAllBits = 0xFFFFFFFF;

  IxoCompositor();

  /// Keeps MMX kernels to plain MMX; off at first. Operations that have a kernel for SSE2 processors still use it
  /// there. Apart from speed, this affects only SumOfAbsDiffs and the gradient wipe of 32-bit pixels.
  void SetMMXonlyStyle(bool mmxOnly);

  // ---- Channels and fills. These take any style, and give the same bytes in all.

  /// 4:4:4:4. Byte k of each destination pixel becomes byte route[k] of the pixel that kind[k] names, as it was before
  /// the call. Entries left out count as k and as FromDestination.
  /// kBadRoute: a route of 4 or more. kUnsupportedFormat: also more entries than the destination has channels.
  Status RouteChannels(ImageView& source, ImageView& destination, const std::vector<uint32_t>& route,
                       const std::vector<ChannelRoutingEnum>& kind, ProcessingStyleEnum style);

  /// 4:4:4:4. Copies the source, except that a set bit k of the mask KEEPS byte k of each destination pixel.
  Status ReplaceChannels(ImageView& source, ImageView& destination, uint32_t channelMask, ProcessingStyleEnum style);

  /// Sets the bits that the mask selects in the first plane. The value's lowest byte comes first in memory. It is one
  /// pixel of 4:4:4:4 or of a 32-bit key, or one pair of 4:2:2 (0x10801080 is black in Cb, Y0, Cr, Y1). An 8-bit key
  /// takes the lowest byte of value and mask.
  Status Fill(ImageView& view, uint32_t value, uint32_t mask, ProcessingStyleEnum style);

  /// Sets the alpha plane of 4:2:2:4 to the value's lowest byte.
  Status FillAlpha(ImageView& view, uint32_t value, ProcessingStyleEnum style);

  // ---- Layering.

  /// Lays straight YCbCr 4:2:2:4 over B. B and the destination are 4:2:2:4 with the shaping ShapedSecondForm; the
  /// destination's alpha becomes 255, and B's is not read. A pair's chroma follows the alpha of its first pixel.
  ///
  /// Both sources are read with the offsets 16 and 128, but the result is stored WITHOUT them, modulo 256, so it cannot
  /// serve as the B of another call. Negative results round upwards. Any style.
  Status AoverB(ImageView& a, ImageView& b, ImageView& destination, ProcessingStyleEnum style);

  /// Lays straight BGRA over straight BGRA, with A's alpha scaled by `fade` (0 to 1), into a Shaped BGRA destination.
  /// When B's alpha is described as Opaque, B is used as stored and alpha is mixed like a colour: 128 over 255 then
  /// gives 191, not 255. Any style; the bytes are the same in all.
  Status CompositeUnshapedAoverBwithFadeOfA(ImageView& a, ImageView& b, ImageView& destination, double fade,
                                            ProcessingStyleEnum style);

  /// Lays source 1 over source 0 by source 1's alpha, which is byte 3 of each 32-bit word and is itself mixed like a
  /// colour. Raw style: IntegerSimd. View styles: ScalarFloat, ScalarFixed, IntegerSimd, Best; all give the same bytes.
  ///
  /// It is meant for 4:4:4:4, but any picture is taken as words. Source 0's bytes per pixel, over all its channels, set
  /// the length of a line; a view whose first plane holds less gives kUnsupportedFormat. Where a line of 3-byte pixels
  /// ends inside a word, that word's alpha counts as 0.
  Status CompositeTwoSources(uint32_t* source0, uint32_t* source1, uint32_t* destination, uint32_t words,
                             uint32_t height, int32_t pitch0, int32_t pitch1, int32_t destinationPitch, uint32_t style);
  Status CompositeTwoSources(ImageView& source0, ImageView& source1, ImageView& destination, ProcessingStyleEnum style);

  /// Mixes by a matte: 0 gives source 0 and 255 source 1. Pictures are taken as words, as above, whose four bytes are
  /// mixed alike, alpha included, and there is one matte byte per WORD: 4:2:2 uses only the left half of the matte. Raw
  /// styles: ScalarFixed, IntegerSimd. View styles: all but FloatSimd. All give the same bytes. kUnsupportedFormat:
  /// also a matte with fewer bytes than a line has words.
  Status CompositeTwoSrcAndAlpha(uint32_t* source0, uint32_t* source1, uint32_t* alpha, uint32_t* destination,
                                 uint32_t words, uint32_t height, int32_t pitch0, int32_t pitch1, int32_t alphaPitch,
                                 int32_t destinationPitch, uint32_t style);
  Status CompositeTwoSrcAndAlpha(ImageView& source0, ImageView& source1, ImageView& alpha, ImageView& destination,
                                 ProcessingStyleEnum style);

  // ---- Transitions. The views are all 4:4:4:4 or all 4:2:2, and any style is taken. Alpha is mixed like a colour; a
  // 4:2:2 source without an alpha plane is opaque. Note the direction: 1 shows source 0, and 0 shows source 1.

  /// `ratio`, 0 to 1, is the share of source 0. ScalarFixed weighs in 256ths, and so do IntegerSimd, FloatSimd and Best
  /// (without SSE2: in 255ths); the other styles work in floating point. Alpha planes are always weighed in 256ths.
  /// Raw styles: ScalarFloat, ScalarFixed, IntegerSimd.
  Status CrossDissolve(uint32_t* source0, uint32_t* source1, uint32_t* destination, uint32_t words, uint32_t height,
                       int32_t pitch0, int32_t pitch1, int32_t destinationPitch, double ratio, uint32_t style);
  Status CrossDissolve(ImageView& source0, ImageView& source1, ImageView& destination, double ratio,
                       ProcessingStyleEnum style);

  /// Wipes through an 8-bit key image. As `position` goes from 0 to 1, source 0 replaces source 1, at the lowest
  /// gradient levels first. The edge is 1 + `softness` (0 to 32768) levels wide.
  ///
  /// - At position 0, a pixel of gradient level 0 shows 1 / (1 + softness) of source 0, and every higher level shows
  ///   source 1 alone; in fixed point within the bounds below.
  /// - 4:2:2 is taken as Cb, Y0, Cr, Y1, whatever its order. Chroma follows the first pixel of its pair.
  /// - An alpha plane described as Opaque counts as 255 in source 1, but is read in source 0.
  /// - 4:4:4:4 in IntegerSimd, FloatSimd and Best works in fixed point up to softness 254, within 3 codes of the other
  ///   styles either way: up to 3 codes nearer source 0, or 2 nearer source 1. That needs SSE2, or else the SSE
  ///   integer extensions and no MMX-only style.
  /// - 4:2:2 in ScalarFixed, IntegerSimd and Best works in fixed point, in colour and alpha alike. Its ramp climbs
  ///   n / 256 codes a level, n being 65280 / (1 + softness) cut to a whole number, where the other styles climb
  ///   255 / (1 + softness). Up to softness 254 that keeps it within 1 code of them either way. Beyond, a byte can lie
  ///   up to 1 + 255 * (1 - n * (1 + softness) / 65280) codes nearer source 0 than theirs, or 1 code nearer source 1.
  ///   In whole codes, the first comes to 2 at softness 300, 9 at 3000, 5 at 4000, 64 at 16320, 128 at 32640 and 127
  ///   at 32768, and a sweep reaches each of them.
  Status CompositeTwoSrcAndAlphaGradient(ImageView& source0, ImageView& source1, ImageView& gradient,
                                         ImageView& destination, double position, double softness,
                                         ProcessingStyleEnum style);

  /// The same on 32-bit pixels. At gradient level g, source 1's share is (g - 255 * threshold) * gain, within 0 to 1.
  /// Styles: ScalarFixed, which works in floating point here, and IntegerSimd. That falls back to floating point too in
  /// MMX-only style, without the SSE integer extensions, and beyond thresholds of about -1 to 1 or gains of 1/255 to 1.
  Status CompositeTwoSrcAndAlphaGradient(uint32_t* source0, uint32_t* source1, uint32_t* gradient,
                                         uint32_t* destination, uint32_t width, uint32_t height, int32_t pitch0,
                                         int32_t pitch1, int32_t gradientPitch, int32_t destinationPitch,
                                         double threshold, double gain, uint32_t style);

  /// The same from two sources of BT.601 Cb, Y0, Cr, Y1 into opaque BGRA; the width counts pixels, and the sources hold
  /// whole pairs. The ramp has HALF the slope: 127 codes per level at gain 1, and none below a gain of about 1/128.
  /// Style: IntegerSimd.
  Status CompositeTwoSrcCSCAndAlphaGradient(uint32_t* source0, uint32_t* source1, uint32_t* gradient,
                                            uint32_t* destination, uint32_t width, uint32_t height, int32_t pitch0,
                                            int32_t pitch1, int32_t gradientPitch, int32_t destinationPitch,
                                            double threshold, double gain, uint32_t style);

  /// A wipe through an 8-bit or 16-bit key image whose edge is a band: source 0 blends into the border colour over
  /// `softness1` levels, the colour holds for `borderWidth`, and blends into source 1 over `softness2`. The widths are
  /// 8-bit levels at either depth. With a 16-bit gradient the band's place counts 257 codes a level, but its widths 255
  /// codes a level: a border of 100 covers 25500 codes. ScalarFixed, IntegerSimd and Best work in single precision; so
  /// do all styles for alpha planes, and for 4:2:2 with a 16-bit gradient. The rest work in double precision. The two
  /// differ by at most 1 + (1 + b / 32) / (256 * s) codes, either way, b being the band's width, softness1 + border +
  /// softness2, and s that of its second blend. A hard edge counts as 1/255 of a level in both, and a negative border
  /// as 0. So while the second blend is 1 level or more and b at most 8000, they differ by 1 code at most. A hard
  /// second edge allows 42 codes in a band of 1300 levels, and any difference from a band of about 8130 levels. Sweeps
  /// found up to 17 codes with an 8-bit gradient and 26 with a 16-bit one in bands within 5% of 1300 levels, 116 and
  /// 159 near 8000, 195 and 255 near 16000, and 254 and 255 near 30000. A first blend narrower than 1/255 of a level
  /// can add 1 / (256 * w) codes, w being its width.
  ///
  /// - The colour is 0xAARRGGBB. When all three pictures are YCbCr it becomes Cb, Y, Cr, A, always by BT.601.
  /// - Pictures are taken as Cb, Y, Cr, A or Cb, Y0, Cr, Y1, whatever their order.
  /// - The blends stop at 255/256 of the colour.
  /// - A negative border width counts as 0. In the band, a softness of 0 or less makes a hard edge, 1/255 of a level
  ///   wide, but the travel takes the softnesses as they are. Let T be the sum of the three widths, taken within 0 to
  ///   32768. With the position taken within 0 to 1, the band starts at ((255 + T) * position - T) / 255 of the
  ///   gradient's range, and at most at its top. Levels up to its start show source 0, and those beyond its end show
  ///   source 1: in single precision, those from about 1/100 of a level beyond it.
  /// - So at position 0 the band starts T levels below level 0 of an 8-bit gradient. Where the sum of the widths is 0
  ///   or less, T is 0 and level 0 shows source 0. Where the sum lies above 0 and at most 32768, the band ends at level
  ///   e1 + e2, one term for each softness: 0 for a softness above 0, and 1/255 - softness for one of 0 or less. Such
  ///   an edge is 1/255 of a level wide in the band, but adds its own value to T.
  /// - For example, with both softnesses above 0 the band ends at level 0, and source 1 shows throughout. Level 0
  ///   keeps a little of the colour only where softness2 is under 1/16000 of the band's width in single precision
  ///   (and then at most band / (16000 * softness2) codes), or under 1/10^13 of it in double.
  ///   Softness1 0, a border of 5 and softness2 0 end the band at level 2/255, so level 0 shows the border.
  ///   Softness1 -3, a border of 5 and softness2 0 end it at 3 + 2/255, so levels 0 to 3 show it; with softness2 2
  ///   instead, the band ends at 3 + 1/255, and the border holds at levels 0 and 1.
  /// - A 16-bit gradient's band starts 257 * T codes below level 0 at position 0, and ends 2 * T codes below
  ///   255 * (e1 + e2). There, softness1 0, a border of 5 and softness2 0 show source 1 from level 0 up. Softness1 -3,
  ///   a border of 5 and softness2 0 show the border at codes 0 to 761 in single precision, and 0 to 762 in double.
  /// - Alpha planes are read whatever their description. If neither source has one, the border is opaque too.
  Status CompositeTwoSrcAndAlphaGradientWithBorder(ImageView& source0, ImageView& source1, ImageView& gradient,
                                                   ImageView& destination, double position, double softness1,
                                                   double borderWidth, double softness2, uint32_t borderColor,
                                                   ProcessingStyleEnum style);

  // ---- Raw 32-bit pixels.

  /// Samples each line at x + 1 - fraction, with the fraction limited to 0..255/256. So 0 moves the picture one WHOLE
  /// pixel left, and the last pixel of a line blends with zero. Style: ScalarFixed.
  Status XSubPixelPosition(uint32_t* source, uint32_t* destination, uint32_t width, uint32_t height,
                           int32_t sourcePitch, int32_t destinationPitch, double fraction, uint32_t style);

  /// Writes one byte per pixel: the sum of the absolute differences of bytes 0 to 2, at most 255.
  /// Styles: ScalarFixed; IntegerSimd, but only with the SSE integer extensions and not in MMX-only style.
  Status SumOfAbsDiffs(uint32_t* a, uint32_t* b, uint8_t* map, uint32_t width, uint32_t height, int32_t pitchA,
                       int32_t pitchB, int32_t mapPitch, uint32_t style);

  // ---- Probes, for timing memory traffic. They take the whole words of lines as long as CompositeTwoSources makes
  // them. Styles: IntegerSimd and Best, and only with SSE2.

  /// Writes source 0 OR source 1.
  Status ReadTwoSourcesWriteDst(ImageView& source0, ImageView& source1, ImageView& destination,
                                ProcessingStyleEnum style);
  /// These read every word, but the result is no checksum: it is the OR of every fourth word in a line's blocks of 16,
  /// and of all words after its last block.
  Status ReadOnlySingleSource(ImageView& source, uint32_t& result, ProcessingStyleEnum style);
  Status ReadOnlyTwoSources(ImageView& source0, ImageView& source1, uint32_t& result, ProcessingStyleEnum style);

 private:
  static const CPUcapabilities CPUinstructionSet;

  bool mmxOnly_ = false;
};

}  // namespace Ixo2
