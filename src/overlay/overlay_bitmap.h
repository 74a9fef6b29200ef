#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "image/plane.h"
#include "ixo2/enums.h"
#include "ixo2/status.h"
#include "overlay/bitmap_header.h"
#include "overlay/field.h"
#include "overlay/int_rect.h"

namespace Ixo2::Mixup2 {

/// The plane number of alpha, in packed and planar bitmaps alike. Planes 0 to 2 are those of a planar bitmap.
inline constexpr uint32_t kAlphaPlane = 3;

/// An operation on bitmaps met one that has no memory, or a size or format that does not suit.
inline constexpr Status kBitmapRefused = 1;

/// The order in which a pointer and a pitch walk the lines: as they lie in memory, or from the top of the picture.
enum class LineOrder { Stored, TopDown };

/// The layouts that the renderer works on, named by their bit counts. Yuv24 is packed 4:2:2 with an alpha plane.
enum class PixelLayout { Other, Rgb24, Rgb32, Yuv16, Yuv24 };

/// The first 40 bytes of a header.
using PlainBitmapHeader = std::array<uint8_t, kPlainHeaderSize>;

/// The renderer's image: a header, planes of its own or the caller's, and a place in the frame of coordinates that all
/// bitmaps of one call share. A line of packed 4:2:2 holds whole pairs, also when the width is odd.
class COverlayBitmap {
 public:
  COverlayBitmap() = default;
  /// Wraps the caller's planes, and measures their alignment. Without a colour plane it calls Create instead.
  COverlayBitmap(const tagBITMAPINFOHEADEREX& header, OriginEnum origin, uint8_t* color, int32_t colorPitch,
                 uint8_t* alpha, int32_t alphaPitch, uint32_t alphaAlignment);
  COverlayBitmap(const COverlayBitmap&) = delete;
  /// Copies the pixels into planes of its own.
  COverlayBitmap& operator=(const COverlayBitmap& other);

  /// Allocates planes without clearing them, and sets both rectangles to the whole picture. Returns false, with nothing
  /// allocated, for an invalid header, a `dwAlignment` of 0, a negative pitch or a size that overflows.
  /// Throws std::bad_alloc.
  bool Create(const tagBITMAPINFOHEADEREX* header, int32_t colorPitch, int32_t alphaPitch, uint32_t alphaAlignment);
  /// Releases planes of its own; the caller's stay wrapped.
  void Free();

  bool IsHeaderValid() const;
  bool IsAllocated() const;
  /// These give the header of an allocated bitmap; else zeros and false.
  bool GetHeader(tagBITMAPINFOHEADEREX* header) const;
  bool GetBitmapInfoHeader(PlainBitmapHeader* header) const;

  uint32_t GetCompression() const { return header_.biCompression; }
  int32_t GetWidth() const { return header_.biWidth; }
  int32_t GetHeight() const { return header_.biHeight; }
  uint16_t GetPlanes() const { return header_.biPlanes; }
  uint16_t GetBitCount() const { return header_.biBitCount; }
  /// In the packed colour plane; 0 for a planar bitmap.
  int32_t GetBytesPerPixel() const;
  bool IsRGB() const { return header_.biCompression == BI_RGB; }
  bool IsRGB32() const;
  bool Is422Packed() const;
  bool Is444Packed() const;
  /// Other, too, for a bitmap that is not allocated.
  PixelLayout GetLayout() const;

  bool HasAlpha() const { return hasAlpha_; }
  bool IsStraight() const { return header_.dwAlphaFlag == kAlphaFlagStraight; }
  bool IsPremultiplied() const { return header_.dwAlphaFlag == kAlphaFlagPremultiplied; }
  void SetStraight() { header_.dwAlphaFlag = kAlphaFlagStraight; }
  void SetPremultiplied() { header_.dwAlphaFlag = kAlphaFlagPremultiplied; }

  bool IsInterlaced() const { return header_.dwInterlacedFlag == kInterlacedFlagInterlaced; }
  bool IsNonInterlaced() const { return header_.dwInterlacedFlag == kInterlacedFlagProgressive; }
  bool IsFormatInterlaced() const { return header_.dwFormatFlag == kFormatFlagEvenFirst; }
  bool IsFormatOddEvenCrono() const { return header_.dwFormatFlag == kFormatFlagOddFirst; }
  /// Swaps those two formats, and leaves any other.
  void ToggleFieldOrder();

  /// The byte of a 4:2:2 pair that its odd pixel owns. It only decides what an edge inside a pair leaves alone: black
  /// and the blends always take Cb to come first.
  int GetSecondLuma() const { return secondLuma_; }
  void SetSecondLuma(int byte) { secondLuma_ = byte; }

  OriginEnum GetOrigin() const { return origin_; }
  void SetOrigin(OriginEnum origin) { origin_ = origin; }
  CIntRect GetPlacement() const { return placement_; }
  void SetPlacement(CIntRect placement) { placement_ = placement; }
  /// In the same coordinates as the placement, and inside it.
  CIntRect GetRegionOfInterest() const { return region_; }
  void SetRegionOfInterest(CIntRect region) { region_ = region; }

  uint8_t* GetColorPointer(LineOrder order) const;
  int32_t GetPitch(LineOrder order) const;
  /// Null and 0 for a plane that the bitmap lacks.
  uint8_t* GetPlanePointer(uint32_t plane, LineOrder order) const;
  int32_t GetPlanePitch(uint32_t plane, LineOrder order) const;
  uint32_t GetAlphaAlignment() const { return alphaAlignment_; }
  /// Pointer and pitch in one.
  Plane ColorPlane(LineOrder order) const { return {GetColorPointer(order), GetPitch(order)}; }
  Plane PlaneAt(uint32_t plane, LineOrder order) const {
    return {GetPlanePointer(plane, order), GetPlanePitch(plane, order)};
  }

  /// In bytes. The image size of a packed bitmap leaves out its alpha plane.
  uint64_t GetImageSize() const;
  uint64_t GetPlaneSize(uint32_t plane) const;

  /// The pitches that an allocation needs; 0 when the header has no such plane, or a line overflows.
  static int32_t ComputePitch(const tagBITMAPINFOHEADEREX* header);
  static int32_t ComputeAlphaPitch(const tagBITMAPINFOHEADEREX* header, int32_t alignment);
  static constexpr int32_t GetDefaultAlignment() { return 64; }
  /// 0 when the result overflows.
  static int32_t AlignUp(uint64_t value, uint32_t alignment);

  /// Copies a picture of the same size with its origin and rectangles, and creates the destination if need be. Pixels
  /// of unequal size share their first bytes; an alpha plane that the source lacks becomes opaque.
  static Status Copy(COverlayBitmap& destination, const COverlayBitmap& source, Field field);
  /// Between two Yuv24 or two 32-bit bitmaps of the same size.
  static Status CopyAlpha(COverlayBitmap& destination, const COverlayBitmap& source, Field field);
  /// Paints a packed bitmap black and transparent.
  void FillBlack(Field field);
  /// Does nothing to a layout without alpha.
  void SetAlpha(uint8_t value, Field field);
  /// These two do nothing unless the bitmap is 4:2:2 with an alpha plane. The grey is alpha + 16, up to 255.
  void DropAlphaPlane();
  Status ShowAlphaAsLuma();

 private:
  struct Storage {
    std::unique_ptr<uint8_t[]> block;  ///< Null when the plane is the caller's.
    uint8_t* data = nullptr;
    int32_t pitch = 0;
  };

  bool IsPlanar() const { return header_.biPlanes >= kPlanesPlanar; }
  int32_t StoredPlanePitch(uint32_t plane) const;
  bool RunsUpwards(LineOrder order) const { return order == LineOrder::TopDown && origin_ == OriginEnum::BottomUp; }
  uint8_t* FirstLine(uint8_t* data, int32_t storedPitch, LineOrder order) const;
  bool AllocatePacked();
  bool AllocatePlanar();
  bool AllocatePlane(Storage& plane, int32_t pitch, uint64_t rowBytes, uint32_t alignment);

  tagBITMAPINFOHEADEREX header_;
  Storage color_;
  Storage alpha_;
  std::array<Storage, kPlanesPlanarWithAlpha> planar_;
  uint32_t alphaAlignment_ = 4;
  bool hasAlpha_ = false;
  int secondLuma_ = kUyvySecondLuma;
  CIntRect placement_;
  CIntRect region_;
  OriginEnum origin_ = OriginEnum::BottomUp;
};

}  // namespace Ixo2::Mixup2
