#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "image/plane.h"
#include "overlay/bitmap_header.h"

// From headers, pointers and a field to the rows that a kernel walks.
namespace Ixo2::colorcorrect {

using Header = tagBITMAPINFOHEADEREX;

/// Rows count in stored order. Any other value selects the even rows.
enum class Field : int32_t { Frame = 0, EvenRows = 1, OddRows = 2 };

/// Something for each plane of a planar picture. A packed picture has only the first.
template <class T>
struct Triple {
  T y{};
  T cb{};
  T cr{};
};
using SourcePlanes = Triple<const uint8_t*>;
using TargetPlanes = Triple<uint8_t*>;

/// The pixels of a field. A negative width or height counts as 0.
inline Size FieldSize(const Header& header, Field field) {
  if (header.biWidth <= 0 || header.biHeight <= 0) return {};
  const auto rows = static_cast<uint32_t>(header.biHeight);
  const uint32_t fieldRows = field == Field::Frame ? rows : (field == Field::OddRows ? rows : rows + 1) / 2;
  return {static_cast<uint32_t>(header.biWidth), fieldRows};
}

/// The samples of one chroma plane.
inline Size ChromaSize(Size pixels) { return {(pixels.width + 1) / 2, pixels.height}; }

inline ptrdiff_t PitchOf(const Header& header) { return static_cast<int32_t>(header.dwUser1); }
inline ptrdiff_t ChromaPitchOf(const Header& header) { return static_cast<int32_t>(header.dwUser2); }

/// A planar header as the operations on chroma planes alone take it: with their pitch in `dwUser1`.
inline Header ChromaHeader(Header header) {
  header.dwUser1 = header.dwUser2;
  return header;
}

inline ptrdiff_t FieldStart(ptrdiff_t pitch, Field field) { return field == Field::OddRows ? pitch : 0; }
inline ptrdiff_t FieldPitch(ptrdiff_t pitch, Field field) { return field == Field::Frame ? pitch : 2 * pitch; }

inline Plane FieldRows(uint8_t* data, ptrdiff_t pitch, Field field) {
  return {data + FieldStart(pitch, field), FieldPitch(pitch, field)};
}

inline ConstPlane FieldRows(const uint8_t* data, ptrdiff_t pitch, Field field) {
  return {data + FieldStart(pitch, field), FieldPitch(pitch, field)};
}

template <class Byte>
auto FieldRows(Triple<Byte*> planes, ptrdiff_t lumaPitch, ptrdiff_t chromaPitch, Field field) {
  const auto luma = FieldRows(planes.y, lumaPitch, field);
  return Triple<std::remove_const_t<decltype(luma)>>{luma, FieldRows(planes.cb, chromaPitch, field),
                                                     FieldRows(planes.cr, chromaPitch, field)};
}

/// One walk over a field, from the rows of one layout to those of another. The size is in pixels.
template <class From, class To>
struct Pass {
  From from;
  To to;
  Size size;
};

template <class Rows>
struct ChromaRows {
  Rows cb;
  Rows cr;
};

using PlanePass = Pass<ConstPlane, Plane>;
using PlanarPass = Pass<Triple<ConstPlane>, Triple<Plane>>;
using ChromaPass = Pass<ChromaRows<ConstPlane>, ChromaRows<Plane>>;
using PackingPass = Pass<Triple<ConstPlane>, Plane>;
using UnpackingPass = Pass<ConstPlane, Triple<Plane>>;

/// Over as many pixels as `extent` has.
inline PlanePass PassOver(const Header& extent, const Header& dstHeader, uint8_t* dst, const Header& srcHeader,
                          const uint8_t* src, Field field) {
  return {FieldRows(src, PitchOf(srcHeader), field), FieldRows(dst, PitchOf(dstHeader), field),
          FieldSize(extent, field)};
}

/// Over the source.
inline PlanePass PassOver(const Header& dstHeader, uint8_t* dst, const Header& srcHeader, const uint8_t* src,
                          Field field) {
  return PassOver(srcHeader, dstHeader, dst, srcHeader, src, field);
}

inline PlanarPass PassOver(const Header& header, TargetPlanes dst, SourcePlanes src, Field field) {
  return {FieldRows(src, PitchOf(header), ChromaPitchOf(header), field),
          FieldRows(dst, PitchOf(header), ChromaPitchOf(header), field), FieldSize(header, field)};
}

}  // namespace Ixo2::colorcorrect
