#pragma once

#include <array>
#include <cstdint>

#include "colorcorrect/stage.h"

namespace Ixo2::colorcorrect {

/// Limits chroma to 16..240 or, when narrow, to 44..212, and on request luma to 16..235. All forms give the same bytes.
class CLegalRangeClipStage final : public CCorrectionStage {
 public:
  static bool AreAllZero(bool clip, bool narrow) { return !clip && !narrow; }
  /// Studio range implies `clip`. This stage has no tables.
  Status Setup(bool clip, bool narrow, bool buildTables, bool studioRange);
  bool IsSame(bool clip, bool narrow) const { return IsValid() && clip == clipLuma_ && narrow == narrowChroma_; }
  bool IsIdentity() const override { return !IsValid() || AreAllZero(clipLuma_, narrowChroma_); }

  Status Apply(const Header& dstHeader, uint8_t* dst, const Header& srcHeader, const uint8_t* src,
               Field field) const override;
  Status ApplyPlanar(const Header& dstHeader, TargetPlanes dst, const Header& srcHeader, SourcePlanes src,
                     Field field) const;
  /// Picks the kernel by the headers: planar to planar, planar to packed 4:2:2, or packed to packed. Anything else
  /// gives kErrorConversionFailed.
  Status ApplyPlanes(const Header& dstHeader, TargetPlanes dst, const Header& srcHeader, SourcePlanes src,
                     Field field) const;

  // The kernels check nothing.
  /// Clips whether or not luma was asked for.
  void ClipLumaPlane(const Header& dstHeader, uint8_t* dstY, const Header& srcHeader, const uint8_t* srcY,
                     Field field) const;
  /// Each header's `dwUser1` is the pitch of its chroma planes.
  void ClipChromaPlanes(const Header& dstHeader, uint8_t* dstCb, uint8_t* dstCr, const Header& srcHeader,
                        const uint8_t* srcCb, const uint8_t* srcCr, Field field) const;
  void ClipPlanarToPacked(const Header& dstHeader, uint8_t* dst, const Header& srcHeader, SourcePlanes src,
                          Field field) const;
  void ClipPacked422(const Header& dstHeader, uint8_t* dst, const Header& srcHeader, const uint8_t* src,
                     Field field) const;
  /// For pixels that start with Y, Cb, Cr; as many as the destination has. A fourth byte is not written.
  void ClipPacked444(const Header& dstHeader, uint8_t* dst, const Header& srcHeader, const uint8_t* src,
                     Field field) const;

  /// Entry kSoftClipCenter + x is the output for the input x.
  static constexpr int32_t kSoftClipCenter = 512;
  using SoftClipTable = std::array<int32_t, 2 * kSoftClipCenter>;
  /// A limiter that gives `lowOut` up to `lowIn` and `highOut` from `highIn` on, and joins the identity between them in
  /// two knees. A knee spans the distance between its two values, and twice that when `knee` is 255. There is none
  /// unless lowOut > lowIn, or highOut < highIn.
  static void BuildSoftClipTable(SoftClipTable& table, int32_t lowIn, int32_t lowOut, int32_t highIn, int32_t highOut,
                                 uint8_t knee);

 private:
  bool clipLuma_ = false;
  bool narrowChroma_ = false;
};

}  // namespace Ixo2::colorcorrect
