#pragma once

#include <cstdint>

#include "colorcorrect/rows.h"
#include "ixo2/status.h"

namespace Ixo2::colorcorrect {

/// Moves 8-bit 4:2:2 between three planes and the packed order Cb, Y0, Cr, Y1.
///
/// The header describes the planar image. The pitch of each plane is its width rounded up to `dwAlignment`, or to 4
/// when that is 0.
class CPlanarPackedConverter {
 public:
  /// kErrorInvalidArgument: a null pointer. kErrorImageNotValid: the header is not that of planar 8-bit 4:2:2.
  Status PlanarToPacked(uint8_t* dst, int32_t dstPitch, const Header* header, SourcePlanes src, Field field) const;
  Status PackedToPlanar(const Header* header, TargetPlanes dst, const uint8_t* src, int32_t srcPitch,
                        Field field) const;

 private:
  static void PlanarToPacked_SSE2(const PackingPass& pass);
  static void PlanarToPacked_MMX(const PackingPass& pass);
  static void PlanarToPacked_C(const PackingPass& pass);
  static void PackedToPlanar_SSE2(const UnpackingPass& pass);
  static void PackedToPlanar_MMX(const UnpackingPass& pass);
  static void PackedToPlanar_C(const UnpackingPass& pass);
};

}  // namespace Ixo2::colorcorrect
