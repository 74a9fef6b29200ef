// The operations of COverlayBitmap on whole planes.

#include <algorithm>
#include <cstring>

#include "overlay/overlay_bitmap.h"
#include "overlay/rgb_pixels.h"
#include "overlay/yuv_samples.h"

namespace Ixo2::Mixup2 {
namespace {

// Pixels of 3 bytes take only the first three; the last is the alpha of 4-byte pixels.
constexpr uint8_t kBlack444[] = {kLumaZero, kChromaZero, kChromaZero, 0};

// The lines of a bitmap that belong to a field.
struct FieldLines {
  FieldLines(const COverlayBitmap& bitmap, Field field)
      : first(field == Field::Odd && bitmap.GetHeight() > 1 ? 1 : 0),
        step(StepOf(field)),
        width(bitmap.GetWidth()),
        count(VisitedLines(bitmap.GetHeight() - (field == Field::Odd ? 1 : 0), field)) {}

  // With the pitch multiplied by the step, consecutive rows are lines of the field, and the row
  // functions need not know about fields.
  Plane Of(Plane plane) const { return {plane.Row(first), plane.pitch * step}; }
  Plane Color(const COverlayBitmap& bitmap) const { return Of(bitmap.ColorPlane(LineOrder::TopDown)); }
  Plane Alpha(const COverlayBitmap& bitmap) const { return Of(bitmap.PlaneAt(kAlphaPlane, LineOrder::TopDown)); }
  Size Bytes(uint32_t perPixel) const { return {width * perPixel, count}; }

  /// Calls `visit(x, y)` for each pixel, with y counting the field's lines.
  template <class Visit>
  void ForEachPixel(Visit visit) const {
    for (uint32_t y = 0; y < count; ++y) {
      for (size_t x = 0; x < width; ++x) visit(x, y);
    }
  }

  int32_t first;
  int32_t step;
  uint32_t width;
  uint32_t count;
};

bool IsInPairs(const COverlayBitmap& bitmap) { return bitmap.Is422Packed() && bitmap.GetBytesPerPixel() == 2; }

bool HasAlphaByte(const COverlayBitmap& bitmap) {
  return bitmap.GetPlanes() == kPlanesPacked && bitmap.GetBitCount() == 32;
}

bool AreAllocatedAlike(const COverlayBitmap& a, const COverlayBitmap& b) {
  return a.IsAllocated() && b.IsAllocated() && a.GetWidth() == b.GetWidth() && a.GetHeight() == b.GetHeight();
}

// Chooses among three ways: 4:2:2 pairs to pairs, whole rows where the pixels have the same size,
// and otherwise pixel by pixel.
void CopyPackedColor(const COverlayBitmap& destination, const COverlayBitmap& source, const FieldLines& lines) {
  const Plane from = lines.Color(source), to = lines.Color(destination);
  const uint32_t fromBytes = source.GetBytesPerPixel(), toBytes = destination.GetBytesPerPixel();
  if (IsInPairs(source) && IsInPairs(destination)) {
    // Here Bytes(1) gives the width in pixels, not in bytes.
    return CopyRows422(from, to, lines.Bytes(1), destination.GetSecondLuma());
  }
  if (fromBytes == toBytes) return CopyRows(from, to, lines.Bytes(toBytes));
  lines.ForEachPixel([&](size_t x, uint32_t y) {
    // Copies only the bytes both pixels have. From 3 to 4 bytes, the destination's fourth byte
    // keeps its value; from 4 to 3, the source's fourth is dropped.
    std::memcpy(to.Row(y) + x * toBytes, from.Row(y) + x * fromBytes, std::min(fromBytes, toBytes));
  });
}

void CopyPacked(const COverlayBitmap& destination, const COverlayBitmap& source, const FieldLines& lines) {
  CopyPackedColor(destination, source, lines);
  if (destination.GetPlanes() != kPlanesPackedWithAlpha) return;
  // A source without an alpha plane counts as opaque.
  if (source.GetPlanes() != kPlanesPackedWithAlpha) return FillRows(lines.Alpha(destination), lines.Bytes(1), 255);
  CopyRows(lines.Alpha(source), lines.Alpha(destination), lines.Bytes(1));
}

void CopyPlanar(const COverlayBitmap& destination, const COverlayBitmap& source, const FieldLines& lines) {
  for (uint32_t plane = 0; plane < destination.GetPlanes(); ++plane) {
    // Chroma has half the columns, rounded up: a width of 5 takes 3 bytes. Its line count is that
    // of the luma.
    const uint32_t bytes = plane == 0 || plane == kAlphaPlane ? lines.width : (lines.width + 1) / 2;
    CopyRows(lines.Of(source.PlaneAt(plane, LineOrder::Stored)),
             lines.Of(destination.PlaneAt(plane, LineOrder::Stored)), {bytes, lines.count});
  }
}

}  // namespace

Status COverlayBitmap::Copy(COverlayBitmap& destination, const COverlayBitmap& source, Field field) {
  // An empty destination takes over the source's format and pitches. The outcome of Create is not
  // looked at here; the check that follows refuses the copy if there is still no memory.
  if (!destination.IsAllocated()) {
    tagBITMAPINFOHEADEREX header;
    source.GetHeader(&header);
    destination.Create(&header, source.color_.pitch, source.alpha_.pitch, source.alphaAlignment_);
  }
  if (!AreAllocatedAlike(destination, source)) return kBitmapRefused;
  // A planar destination needs a source for each of its planes, so 3 planes can be filled from 4,
  // but not 4 from 3. Packed sources have at most 2 planes and are refused as well. A packed
  // destination refuses any planar source.
  const bool lacksPlanes = destination.IsPlanar() ? source.GetPlanes() < destination.GetPlanes() : source.IsPlanar();
  if (lacksPlanes) return kBitmapRefused;

  // The position is taken over only once nothing can be refused any more, and for the whole bitmap
  // even if just one field is copied.
  destination.origin_ = source.origin_;
  destination.region_ = source.region_;
  destination.placement_ = source.placement_;
  (destination.IsPlanar() ? CopyPlanar : CopyPacked)(destination, source, FieldLines(source, field));
  return kOk;
}

// Alpha is copied only between bitmaps that store it alike, both in a plane or both in the fourth
// byte of a pixel; other combinations are refused.
Status COverlayBitmap::CopyAlpha(COverlayBitmap& destination, const COverlayBitmap& source, Field field) {
  if (!AreAllocatedAlike(destination, source)) return kBitmapRefused;
  const FieldLines lines(source, field);
  if (source.GetLayout() == PixelLayout::Yuv24 && destination.GetLayout() == PixelLayout::Yuv24) {
    CopyRows(lines.Alpha(source), lines.Alpha(destination), lines.Bytes(1));
    return kOk;
  }
  if (!HasAlphaByte(source) || !HasAlphaByte(destination)) return kBitmapRefused;

  const Plane from = lines.Color(source), to = lines.Color(destination);
  lines.ForEachPixel([&](size_t x, uint32_t y) { to.Row(y)[4 * x + kAlphaByte] = from.Row(y)[4 * x + kAlphaByte]; });
  return kOk;
}

// The alpha is cleared together with the colour, so the black is fully transparent. Planar bitmaps
// are left untouched.
void COverlayBitmap::FillBlack(Field field) {
  if (!IsAllocated() || IsPlanar()) return;
  const FieldLines lines(*this, field);
  const Plane color = lines.Color(*this);
  const uint32_t pixelBytes = GetBytesPerPixel();
  if (IsInPairs(*this)) {
    for (uint32_t y = 0; y < lines.count; ++y) FillBlack422(color.Row(y), {.end = lines.width});
  } else if (Is444Packed() && (pixelBytes == 3 || pixelBytes == 4)) {
    lines.ForEachPixel(
        [&](size_t x, uint32_t y) { std::memcpy(color.Row(y) + x * pixelBytes, kBlack444, pixelBytes); });
  } else if (IsRGB()) {
    FillRows(color, lines.Bytes(pixelBytes), 0);
  }
  if (GetPlanes() == kPlanesPackedWithAlpha) FillRows(lines.Alpha(*this), lines.Bytes(1), 0);
}

// Bitmaps that are neither Yuv24 nor RGB32 are left as they are, without an error.
void COverlayBitmap::SetAlpha(uint8_t value, Field field) {
  if (!IsAllocated()) return;
  const FieldLines lines(*this, field);
  if (GetLayout() == PixelLayout::Yuv24) {
    FillRows(lines.Alpha(*this), lines.Bytes(1), value);
  } else if (IsRGB32()) {
    const Plane color = lines.Color(*this);
    lines.ForEachPixel([&](size_t x, uint32_t y) { color.Row(y)[4 * x + kAlphaByte] = value; });
  }
}

// Makes a grey picture of the alpha plane; other layouts are left alone and still return kOk.
Status COverlayBitmap::ShowAlphaAsLuma() {
  if (GetLayout() != PixelLayout::Yuv24) return kOk;
  const FieldLines lines(*this, Field::Frame);
  const Plane color = lines.Color(*this), alpha = lines.Alpha(*this);
  lines.ForEachPixel([&](size_t x, uint32_t y) {
    ForEachSampleOf(x, [&](size_t byte, int32_t zero) {
      // A sample's zero level tells luma from chroma, which works only while kLumaZero and
      // kChromaZero differ. Luma becomes kLumaZero plus alpha, so the highest alphas all end at
      // 255; chroma becomes neutral.
      color.Row(y)[byte] = ClampToByte(zero == kLumaZero ? zero + alpha.Row(y)[x] : zero);
    });
  });
  return kOk;
}

}  // namespace Ixo2::Mixup2
