/*
 * Clamps the luma and chroma bytes of a picture to a range, in planar and packed layouts. Apply
 * forwards to ApplyPlanes, which reads both headers, rejects pairs it has no kernel for and hands
 * the rest to one kernel; planar pictures go on through ApplyPlanar. Setup marks the stage valid
 * and stores two flags, from which the kernels choose their ranges. Single planes share
 * ClipSamples and packed 4:2:2 shares ClipPairs, each with a scalar and a vector form, while 4:4:4
 * goes pixel by pixel. The soft clip table is built from its arguments alone.
 */
#include "colorcorrect/clip_stage.h"

#include <algorithm>
#include <cmath>

#include "colorcorrect/pair_walk.h"
#include "colorcorrect/vectors.h"
#include "runtime/arithmetic.h"

namespace Ixo2::colorcorrect {
namespace {

struct Range {
  uint8_t low;
  uint8_t high;

  uint8_t operator()(uint8_t sample) const { return std::clamp(sample, low, high); }
};

constexpr Range kLegalLuma{kLumaZero, kStudioWhite};
constexpr Range kLegalChroma{kLumaZero, kStudioChromaMax};
constexpr Range kNarrowChroma{44, 212};

// 0..255 lets each byte through, so luma that is not to be clipped is copied by the same loop that
// clips chroma.
Range LumaRange(bool clip) { return clip ? kLegalLuma : Range{0, 255}; }
// Chroma has no open range: without narrow, a sample of 250 still becomes 240.
Range ChromaRange(bool narrow) { return narrow ? kNarrowChroma : kLegalChroma; }

void ClipSamples(const PlanePass& pass, Range range) {
  const Vectors vectors = IntegerVectors();
  if (vectors == Vectors::None) return MapSamples<uint8_t>(pass, range);
  WithVectors(vectors, [=]<class V>() {
    MapSamples<V>(pass, [=](V samples) { return ClampU8(samples, V::Splat8(range.low), V::Splat8(range.high)); });
  });
}

template <class AnyPass>
void ClipPairs(const AnyPass& pass, Range luma, Range chroma) {
  const Vectors vectors = IntegerVectors();
  if (vectors == Vectors::None) {
    return MapPairs<Pair>(pass, [=](Pair p) { return Pair{chroma(p.cb), luma(p.y0), chroma(p.cr), luma(p.y1)}; });
  }
  WithVectors(vectors, [=]<class V>() {
    // A 4:2:2 pair is stored as Cb, Y0, Cr, Y1, so each 16-bit word has chroma in its low byte and
    // luma in its high byte. With both legal ranges the limits are 0x1010 and 0xEBF0, and one
    // bytewise clamp handles both kinds of sample.
    const V low = V::Splat16(chroma.low | luma.low << 8);
    const V high = V::Splat16(chroma.high | luma.high << 8);
    MapPairs<V>(pass, [=](V pairs) { return ClampU8(pairs, low, high); });
  });
}

// Leaves the identity without a kink, and has moved away from it by `depth` after `length` inputs.
struct Knee {
  Knee(int64_t depth, uint8_t softness) {
    // Without depth, length stays 0 and the knee covers no input, which also avoids a division by
    // zero below.
    if (depth <= 0) return;
    // The exponent length / depth makes DepthAt(length) equal depth with a slope of 1 there, so
    // the curve meets the flat part without a kink too. Depth 10 and softness 255 give length 20,
    // exponent 2 and scale 0.025, hence DepthAt(10) = 2.5 and DepthAt(20) = 10. Softness 0 gives
    // exponent 1, a plain hard limit.
    length = depth + softness * depth / 255;
    exponent = static_cast<double>(length) / static_cast<double>(depth);
    scale = static_cast<double>(depth) / std::pow(static_cast<double>(length), exponent);
  }

  double DepthAt(int64_t step) const { return scale * std::pow(static_cast<double>(step), exponent); }

  int64_t length = 0;
  double exponent = 1.0;
  double scale = 0.0;
};

// The floor keeps halves going upwards below zero as well: -2.5 becomes -2, where truncation alone
// would treat the two signs differently.
int32_t RoundHalfUp(double value) { return TruncateTo(std::floor(value + 0.5)); }

}  // namespace

Status CLegalRangeClipStage::Setup(bool clip, bool narrow, bool /*buildTables*/, bool studioRange) {
  if (IsSame(clip, narrow)) return kOk;
  SetValid();
  clipLuma_ = clip || studioRange;
  narrowChroma_ = narrow;
  return kOk;
}

Status CLegalRangeClipStage::Apply(const Header& dstHeader, uint8_t* dst, const Header& srcHeader, const uint8_t* src,
                                   Field field) const {
  return ApplyPlanes(dstHeader, {dst}, srcHeader, {src}, field);
}

Status CLegalRangeClipStage::ApplyPlanar(const Header& dstHeader, TargetPlanes dst, const Header& srcHeader,
                                         SourcePlanes src, Field field) const {
  if (const Status status = Readiness()) return status;
  if (clipLuma_) {
    ClipLumaPlane(dstHeader, dst.y, srcHeader, src.y, field);
  } else {
    // The destination must be complete even when luma is left alone, so its rows are copied.
    const PlanePass luma = PassOver(dstHeader, dst.y, srcHeader, src.y, field);
    CopyRows(luma.from, luma.to, luma.size);
  }
  ClipChromaPlanes(ChromaHeader(dstHeader), dst.cb, dst.cr, ChromaHeader(srcHeader), src.cb, src.cr, field);
  return kOk;
}

Status CLegalRangeClipStage::ApplyPlanes(const Header& dstHeader, TargetPlanes dst, const Header& srcHeader,
                                         SourcePlanes src, Field field) const {
  if (const Status status = Readiness()) return status;
  const bool fromPlanar = srcHeader.biPlanes == kPlanesPlanar;
  if (fromPlanar && dstHeader.biPlanes == kPlanesPlanar) return ApplyPlanar(dstHeader, dst, srcHeader, src, field);
  if (dstHeader.biPlanes != kPlanesPacked) return kErrorConversionFailed;

  const bool to444 = dstHeader.dwYUVHSubSampling == kSubSamplingPacked444;
  // Planar to packed 4:4:4 fails this test and ends in the error of the next branch, because only
  // the 4:2:2 kernel can pack planes.
  if (fromPlanar && !to444) {
    ClipPlanarToPacked(dstHeader, dst.y, srcHeader, src, field);
  } else if (srcHeader.biPlanes != kPlanesPacked) {
    return kErrorConversionFailed;
  } else if (to444) {
    ClipPacked444(dstHeader, dst.y, srcHeader, src.y, field);
  } else {
    ClipPacked422(dstHeader, dst.y, srcHeader, src.y, field);
  }
  return kOk;
}

void CLegalRangeClipStage::ClipLumaPlane(const Header& dstHeader, uint8_t* dstY, const Header& srcHeader,
                                         const uint8_t* srcY, Field field) const {
  ClipSamples(PassOver(dstHeader, dstY, srcHeader, srcY, field), kLegalLuma);
}

void CLegalRangeClipStage::ClipChromaPlanes(const Header& dstHeader, uint8_t* dstCb, uint8_t* dstCr,
                                            const Header& srcHeader, const uint8_t* srcCb, const uint8_t* srcCr,
                                            Field field) const {
  for (const PlanePass& plane :
       {PassOver(dstHeader, dstCb, srcHeader, srcCb, field), PassOver(dstHeader, dstCr, srcHeader, srcCr, field)}) {
    ClipSamples({plane.from, plane.to, ChromaSize(plane.size)}, ChromaRange(narrowChroma_));
  }
}

void CLegalRangeClipStage::ClipPlanarToPacked(const Header& dstHeader, uint8_t* dst, const Header& srcHeader,
                                              SourcePlanes src, Field field) const {
  // Rows are stepped with separate luma and chroma pitches, and the source header sets how many
  // pixels are written.
  const PackingPass pass{FieldRows(src, PitchOf(srcHeader), ChromaPitchOf(srcHeader), field),
                         FieldRows(dst, PitchOf(dstHeader), field), FieldSize(srcHeader, field)};
  ClipPairs(pass, LumaRange(clipLuma_), ChromaRange(narrowChroma_));
}

void CLegalRangeClipStage::ClipPacked422(const Header& dstHeader, uint8_t* dst, const Header& srcHeader,
                                         const uint8_t* src, Field field) const {
  ClipPairs(PassOver(dstHeader, dst, srcHeader, src, field), LumaRange(clipLuma_), ChromaRange(narrowChroma_));
}

void CLegalRangeClipStage::ClipPacked444(const Header& dstHeader, uint8_t* dst, const Header& srcHeader,
                                         const uint8_t* src, Field field) const {
  const Range luma = LumaRange(clipLuma_);
  const Range chroma = ChromaRange(narrowChroma_);
  // The leading header gives the size, here the destination's, unlike in the other kernels.
  const PlanePass pass = PassOver(dstHeader, dstHeader, dst, srcHeader, src, field);
  ForEachPixel(pass, dstHeader, srcHeader, [=](const uint8_t* from, uint8_t* to) {
    to[0] = luma(from[0]);
    to[1] = chroma(from[1]);
    to[2] = chroma(from[2]);
  });
}

void CLegalRangeClipStage::BuildSoftClipTable(SoftClipTable& table, int32_t lowIn, int32_t lowOut, int32_t highIn,
                                              int32_t highOut, uint8_t knee) {
  // The differences are taken in 64 bits, so extreme arguments cannot overflow them.
  const Knee low(int64_t{lowOut} - lowIn, knee);
  const Knee high(int64_t{highIn} - highOut, knee);
  const int64_t lowEnd = lowIn + low.length;
  const int64_t highStart = highIn - high.length;
  const auto limit = [&](int32_t x) {
    // The order of the tests decides overlaps: the high knee wins over the low one, and both win
    // over the flat top. With highIn 255, highOut 235 and knee 255 the knee starts at 215, and the
    // input 235 gives 235 - 5 = 230.
    if (x >= highStart && x < highIn) return RoundHalfUp(x - high.DepthAt(x - highStart));
    if (x > lowIn && x <= lowEnd) return RoundHalfUp(x + low.DepthAt(lowEnd - x));
    if (x >= highIn) return highOut;
    return x <= lowIn ? lowOut : x;
  };
  for (int32_t x = -kSoftClipCenter; x < kSoftClipCenter; ++x) table[kSoftClipCenter + x] = limit(x);
}

}  // namespace Ixo2::colorcorrect
