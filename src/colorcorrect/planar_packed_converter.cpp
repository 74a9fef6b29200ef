/*
 * Copies 4:2:2 images between three planes and packed pairs without changing a sample. Both
 * directions check the header and pointers first, then describe the two sides as one pass, and
 * pick an SSE2, MMX or scalar walk by what IntegerVectors reports. The walk's Load and Store do
 * the interleaving, so the map given to it is the identity.
 */
#include "colorcorrect/planar_packed_converter.h"

#include <functional>

#include "colorcorrect/pair_walk.h"
#include "colorcorrect/vectors.h"
#include "runtime/arithmetic.h"

namespace Ixo2::colorcorrect {
namespace {

bool IsPlanar422(const Header& header) {
  // The size is tested first, so the YUV fields are read only from a header large enough to have
  // them. The 16 bits are an average: each pixel has 8 of luma and half of the 16 that its pair
  // shares as chroma.
  return header.biSize >= kYuvHeaderSize && header.biCompression == BI_YUV && header.biBitCount == 16 &&
         header.biPlanes == kPlanesPlanar && header.dwYUVBitsPerSample == 8 &&
         header.dwYUVHSubSampling == kSubSamplingPlanar && header.dwYUVVSubSampling == 0;
}

template <class Byte>
Status Check(const Header* header, Triple<Byte*> planes, const uint8_t* packed) {
  if (!header || !packed || !planes.y || !planes.cb || !planes.cr) return kErrorInvalidArgument;
  return IsPlanar422(*header) ? kOk : kErrorImageNotValid;
}

template <class Byte>
auto PlanarRows(const Header& header, Triple<Byte*> planes, Field field) {
  const uint32_t alignment = header.dwAlignment != 0 ? header.dwAlignment : 4;
  // Each plane's width is rounded up on its own, so the chroma pitch need not be half the luma
  // pitch: with alignment 4, a width of 354 gives 356, and its chroma width of 177 gives 180.
  const auto pitchFor = [&](Size plane) { return static_cast<ptrdiff_t>(RoundUp(plane.width, alignment)); };
  const Size size = FieldSize(header, field);
  return FieldRows(planes, pitchFor(size), pitchFor(ChromaSize(size)), field);
}

template <class V, class AnyPass>
void Move(const AnyPass& pass) {
  simd::WithVector<V>([pass]<class Pairs>() { MapPairs<Pairs>(pass, std::identity()); });
}

}  // namespace

Status CPlanarPackedConverter::PlanarToPacked(uint8_t* dst, int32_t dstPitch, const Header* header, SourcePlanes src,
                                              Field field) const {
  if (const Status status = Check(header, src, dst)) return status;
  // Dereferences the header, so it must follow Check.
  const PackingPass pass{PlanarRows(*header, src, field), FieldRows(dst, dstPitch, field), FieldSize(*header, field)};
  switch (IntegerVectors()) {
    case Vectors::Sse2: PlanarToPacked_SSE2(pass); break;
    case Vectors::Mmx: PlanarToPacked_MMX(pass); break;
    case Vectors::None: PlanarToPacked_C(pass); break;
  }
  return kOk;
}

Status CPlanarPackedConverter::PackedToPlanar(const Header* header, TargetPlanes dst, const uint8_t* src,
                                              int32_t srcPitch, Field field) const {
  if (const Status status = Check(header, dst, src)) return status;
  const UnpackingPass pass{FieldRows(src, srcPitch, field), PlanarRows(*header, dst, field), FieldSize(*header, field)};
  switch (IntegerVectors()) {
    case Vectors::Sse2: PackedToPlanar_SSE2(pass); break;
    case Vectors::Mmx: PackedToPlanar_MMX(pass); break;
    case Vectors::None: PackedToPlanar_C(pass); break;
  }
  return kOk;
}

void CPlanarPackedConverter::PlanarToPacked_SSE2(const PackingPass& pass) { Move<simd::Sse2>(pass); }
void CPlanarPackedConverter::PlanarToPacked_MMX(const PackingPass& pass) { Move<simd::MmxSse>(pass); }
void CPlanarPackedConverter::PlanarToPacked_C(const PackingPass& pass) { MapPairs<Pair>(pass, std::identity()); }
void CPlanarPackedConverter::PackedToPlanar_SSE2(const UnpackingPass& pass) { Move<simd::Sse2>(pass); }
void CPlanarPackedConverter::PackedToPlanar_MMX(const UnpackingPass& pass) { Move<simd::MmxSse>(pass); }
void CPlanarPackedConverter::PackedToPlanar_C(const UnpackingPass& pass) { MapPairs<Pair>(pass, std::identity()); }

}  // namespace Ixo2::colorcorrect
