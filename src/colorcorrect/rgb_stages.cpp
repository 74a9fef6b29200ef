/*
 * Chooses the kernel for a stage's RGB curves and hands it the pass once Readiness allows. The
 * vector kernels need the tables; without them the scalar kernel evaluates the curves.
 */
#include "colorcorrect/rgb_stages.h"

#include "runtime/arithmetic.h"

namespace Ixo2::colorcorrect {

Status CRgbStage::Apply(const Header& dstHeader, uint8_t* dst, const Header& srcHeader, const uint8_t* src,
                        Field field) const {
  if (const Status status = Readiness()) return status;
  const PlanePass pass = PassOver(dstHeader, dst, srcHeader, src, field);
  const RgbCurves curves = Curves();
  // The packed form also asks for an aligned destination; otherwise it goes scalar.
  const Vectors vectors = buildTables_ && IsAligned(pass.to.data, kStageAlignment) ? FloatVectors() : Vectors::None;
  const bool redAlone = !curves[kGreen] && !curves[kBlue];
  if (redAlone && vectors == Vectors::Sse2) {
    // Red has a curve here, since a stage names at least one channel and the other two are absent.
    CorrectRedFixedPoint_SSE2(pass, *curves[kRed]);
  } else if (redAlone || vectors == Vectors::None) {
    CorrectRgb_C(pass, curves, buildTables_);
  } else {
    CorrectRgb_SSE(pass, curves, vectors);
  }
  return kOk;
}

Status CRgbStage::ApplyPlanar(const Header& header, TargetPlanes dst, SourcePlanes src, Field field) const {
  if (const Status status = Readiness()) return status;
  const PlanarPass pass = PassOver(header, dst, src, field);
  if (const Vectors vectors = FloatVectors(); buildTables_ && vectors != Vectors::None) {
    CorrectRgb_SSE(pass, Curves(), vectors);
  } else {
    CorrectRgb_C(pass, Curves(), buildTables_);
  }
  return kOk;
}

}  // namespace Ixo2::colorcorrect
