/*
 * Changes luma by levels, brightness and contrast, and copies chroma. Each Setup stores its
 * settings and ends in FinishSetup, which marks the stage valid and, when asked, fills a table
 * from the stage's own Map. Each Apply form asks Readiness first and then walks the rows, taking
 * samples from the table or from Map through LookUpOrMap. On some paths a vector kernel does this
 * instead, by table lookup or by computing the tone in 16-bit lanes.
 */
#include "colorcorrect/luma_stages.h"

#include <algorithm>

#include "colorcorrect/pair_walk.h"
#include "colorcorrect/vectors.h"
#include "runtime/arithmetic.h"

namespace Ixo2::colorcorrect {
namespace {

using simd::Float4;

// BrightnessContrast::Map on 16-bit lanes. No product comes near a tie, so it does not matter that this rounds to even,
// and before the contrast is subtracted.
template <class V>
class ToneLanes {
 public:
  ToneLanes(float slope, BrightnessContrast tone)
      : slope_(Float4::Splat(slope)), offset_(V::Splat16(tone.brightness - tone.contrast)) {}

  // The contrast is taken off after rounding, together with the brightness, as one whole number.
  // With brightness 5 and contrast 10, luma 100 gives 107.84, then 108, then 108 - 5 = 103;
  // BrightnessContrast::Map gets 97.84, then 98, then 103.
  V operator()(V luma) const { return PackS16(Scaled(WidenLow16(luma)), Scaled(WidenHigh16(luma))) + offset_; }

 private:
  V Scaled(V luma) const { return simd::RoundToInt32<V>(simd::ToFloat(luma) * slope_); }

  Float4 slope_;
  V offset_;
};

void BrightnessContrastPacked_SSE2(const PlanePass& pass, BrightnessContrast tone) {
  simd::WithVector<simd::Sse2>([pass, tone, slope = tone.Slope()]<class V>() {
    const ToneLanes<V> map(slope, tone);
    MapPairs<V>(pass, [map](V pairs) {
      // The mapped luma can lie outside 0..255, so it is clamped while still in 16 bits; the join
      // needs values that fit one byte.
      return JoinBytes(EvenBytes(pairs), ClampS16(map(OddBytes(pairs)), V::Zero(), V::Splat16(255)));
    });
  });
}

void BrightnessContrastPlane_SSE(const PlanePass& pass, BrightnessContrast tone, Vectors vectors) {
  WithVectors(vectors, [pass, tone, slope = tone.Slope()]<class V>() {
    const ToneLanes<V> map(slope, tone);
    MapSamples<V>(pass, [map](V luma) { return PackU8(map(WidenLow8(luma)), map(WidenHigh8(luma))); });
  });
}

// Twice as fast as taking the pairs apart byte by byte.
void LookUpPacked_MMX(const PlanePass& pass, const uint8_t* table, Vectors vectors) {
  WithVectors(vectors, [pass, table]<class V>() {
    MapPairs<V>(pass, [table](V pairs) { return JoinBytes(EvenBytes(pairs), LookUp16(OddBytes(pairs), table)); });
  });
}

}  // namespace

int32_t BrightnessContrast::Map(int32_t luma) const {
  // The slope turns about 127.5, and the result may leave 0..255: with brightness 5 and contrast
  // 10, luma 0 gives -5 and 255 gives 270. The callers clamp.
  return RoundTo(static_cast<float>(luma * double{Slope()} - contrast)) + brightness;
}

Status CLumaStage::FinishSetup(bool buildTables) {
  // Must come before IsIdentity, which is true for a stage not yet valid and would keep the table
  // from being built.
  SetValid();
  buildTables_ = buildTables;
  // Map reads the stored settings here, so they must be in place before. An identity setting
  // builds nothing, yet HasTable still says what was asked for.
  if (buildTables && !IsIdentity()) BuildTable();
  return kOk;
}

void CLumaStage::BuildTable() {
  table_ = Tabulate([this](int luma) { return Map(static_cast<uint8_t>(luma)); });
}

Status CLumaStage::Apply(const Header& dstHeader, uint8_t* dst, const Header& srcHeader, const uint8_t* src,
                         Field field) const {
  if (const Status status = Readiness()) return status;
  MapPacked(PassOver(dstHeader, dst, srcHeader, src, field));
  return kOk;
}

void CLumaStage::MapPacked(const PlanePass& pass) const {
  const Vectors vectors = IntegerVectors();
  if (HasTable() && vectors != Vectors::None) return LookUpPacked_MMX(pass, table_.data(), vectors);
  MapPairs<Pair>(pass, [this](Pair p) { return Pair{p.cb, LookUpOrMap(p.y0), p.cr, LookUpOrMap(p.y1)}; });
}

void CLumaStage::MapPlane(const PlanePass& pass) const {
  MapSamples<uint8_t>(pass, [this](uint8_t luma) { return LookUpOrMap(luma); });
}

Status CLumaLevelsStage::Setup(Levels levels, bool buildTables, bool studioRange) {
  if (IsSame(levels)) return kOk;
  curve_ = LevelCurve(levels, studioRange);
  return FinishSetup(buildTables);
}

Status CLumaLevelsStage::ApplyPlanar(const Header& header, uint8_t* dstY, const uint8_t* srcY, Field field) const {
  if (const Status status = Readiness()) return status;
  MapPlane(PassOver(header, dstY, header, srcY, field));
  return kOk;
}

Status CLumaLevelsStage::ApplyInPlace(const Header& header, uint8_t* pixels, Field field) const {
  // With nothing to do the pixels already hold the result, so that status becomes success; the
  // other Apply forms pass it on.
  if (const Status status = Readiness()) return status == kErrorNothingToDo ? kOk : status;
  ForEachPixel(PassOver(header, pixels, header, pixels, field), header, header,
               [this](const uint8_t* from, uint8_t* to) { *to = LookUpOrMap(*from); });
  return kOk;
}

Status CLumaLevelsStage::ApplyPacked444(const Header& dstHeader, uint8_t* dst, const Header& srcHeader,
                                        const uint8_t* src, Field field) const {
  if (const Status status = Readiness()) return status;
  const PlanePass pass = PassOver(dstHeader, dstHeader, dst, srcHeader, src, field);
  // Each side steps by its own pixel size: from 32 to 24 bits, the pixel at x = 2 is read at byte
  // 8 and written at byte 6.
  ForEachPixel(pass, dstHeader, srcHeader, [this](const uint8_t* from, uint8_t* to) {
    to[0] = LookUpOrMap(from[0]);
    to[1] = from[1];
    to[2] = from[2];
  });
  return kOk;
}

Status CBrightnessContrastStage::Setup(BrightnessContrast tone, bool buildTables, bool /*studioRange*/) {
  if (IsSame(tone)) return kOk;
  tone_ = tone.Limited();
  return FinishSetup(buildTables);
}

uint8_t CBrightnessContrastStage::Map(uint8_t luma) const { return ClampToByte(tone_.Map(luma)); }

void CBrightnessContrastStage::MapPacked(const PlanePass& pass) const {
  // With Sse2 the tone is computed even though a table was asked for; the other cases go to the
  // base class, which looks up or maps pair by pair.
  if (HasTable() && FloatVectors() == Vectors::Sse2) return BrightnessContrastPacked_SSE2(pass, tone_);
  CLumaStage::MapPacked(pass);
}

Status CBrightnessContrastStage::ApplyPlanar(const Header& header, uint8_t* dstY, const uint8_t* srcY,
                                             Field field) const {
  if (const Status status = Readiness()) return status;
  const PlanePass pass = PassOver(header, dstY, header, srcY, field);
  if (const Vectors vectors = FloatVectors(); !HasTable() && vectors != Vectors::None) {
    BrightnessContrastPlane_SSE(pass, tone_, vectors);
  } else {
    MapPlane(pass);
  }
  return kOk;
}

Status CBrightnessContrastLevelsStage::Setup(Levels levels, BrightnessContrast tone, bool buildTables,
                                             bool studioRange) {
  if (IsSame(levels, tone)) return kOk;
  curve_ = LevelCurve(levels, studioRange);
  tone_ = tone.Limited();
  // Map reads this too, so it must be set before FinishSetup fills the table.
  studioRange_ = studioRange;
  return FinishSetup(buildTables);
}

uint8_t CBrightnessContrastLevelsStage::Map(uint8_t luma) const {
  const uint8_t leveled = curve_.levels().IsZero() ? luma : curve_.Map(luma);
  // Returns before the studio clamp, which therefore bears only on toned values. A leveled 250
  // with brightness 20 and no contrast gives 270, is cut to 255 and then, in studio range, to
  // kStudioWhite.
  if (tone_.IsZero()) return leveled;
  const uint8_t toned = ClampToByte(tone_.Map(leveled));
  return studioRange_ ? std::clamp(toned, kLumaZero, kStudioWhite) : toned;
}

Status CBrightnessContrastLevelsStage::ApplyPlanar(const Header& dstHeader, uint8_t* dstY, const Header& srcHeader,
                                                   const uint8_t* srcY, Field field) const {
  if (const Status status = Readiness()) return status;
  MapPlane(PassOver(dstHeader, dstHeader, dstY, srcHeader, srcY, field));
  return kOk;
}

}  // namespace Ixo2::colorcorrect
