#pragma once

#include <cstdint>

#include "image/plane.h"
#include "overlay/overlay_bitmap.h"
#include "overlay/pair_span.h"

namespace Ixo2::Mixup2 {

/// How a field pass finds its lines in a progressive bitmap: by parity, as if it were interlaced, or by line offset.
enum class Progressive { ByParity, ByLineOffset };

/// A bitmap as one pass sees it. It turns rectangles of the common coordinates into addresses and counts. Lines are
/// frame lines from the top of the picture; only the top edge of a rectangle is moved onto the field.
///
/// The view of a bitmap that is not allocated has no addresses and an empty region.
class CBitmapROI {
 public:
  CBitmapROI(const COverlayBitmap& bitmap, Dominance fieldOrder, Field field, Progressive progressive);

  /// Returns false, and keeps the region, unless the rectangle lies inside the full rectangle.
  bool SetROI(const CIntRect& rect);
  void SetLineOffset(int32_t lines) { lineOffset_ = lines; }

  bool IsYuv() const { return header_.biCompression == BI_YUV; }
  Field GetField() const { return field_; }
  CIntRect GetROI() const { return region_; }
  /// The bitmap's placement.
  CIntRect GetFullRect() const { return full_; }
  int32_t GetFullTop() const { return full_.GetTop(); }

  /// The first line of the pass at or below the bitmap's line y.
  int32_t AdjustLine(int32_t y) const;

  /// The first byte that the rectangle's top left pixel owns: for an odd pixel of 4:2:2, its luma.
  uint8_t* GetColorAddress(const CIntRect& rect) const;
  /// Null unless `plane` is kAlphaPlane and the bitmap has that plane.
  uint8_t* GetAlphaAddress(const CIntRect& rect, uint32_t plane) const;
  /// The bytes that the pixels of one line of the rectangle own.
  int32_t GetRowBytes(const CIntRect& rect) const;
  int32_t GetAlphaRowBytes(const CIntRect& rect, uint32_t plane) const;
  /// The same for the first pixels of a line.
  int32_t GetBytesFor(int32_t pixels) const;

  /// In 4:2:2, the rectangle from the start of its first pair; else the rectangle itself.
  CIntRect FromWholePair(const CIntRect& rect) const;
  /// The columns of a rectangle of 4:2:2, counted from there.
  PairSpan PairSpanOf(const CIntRect& rect) const;

  /// The region's lines above the rectangle, the rectangle's own, and the region's below it; none is negative.
  /// `shifted` tells whether the rectangle's top had to move.
  int32_t GetUpperLines(const CIntRect& rect) const;
  int32_t GetMiddleLines(const CIntRect& rect) const;
  int32_t GetMiddleLines(const CIntRect& rect, bool& shifted) const;
  int32_t GetLowerLines(const CIntRect& rect) const;

  int32_t GetLeftSkip(const CIntRect& rect) const { return rect.GetLeft() - region_.GetLeft(); }
  int32_t GetRightSkip(const CIntRect& rect) const { return region_.GetRight() - rect.GetRight(); }
  static int32_t GetWidth(const CIntRect& rect) { return rect.GetWidth(); }

  uint8_t* GetROIColorAddress() const { return GetColorAddress(region_); }
  uint8_t* GetROIAlphaAddress(uint32_t plane) const { return GetAlphaAddress(region_, plane); }
  int32_t GetROIRowBytes() const { return GetRowBytes(region_); }
  int32_t GetROIAlphaRowBytes(uint32_t plane) const { return GetAlphaRowBytes(region_, plane); }
  int32_t GetROIMiddleLines() const { return GetMiddleLines(region_); }
  int32_t GetROIWidth() const { return region_.GetWidth(); }
  int32_t GetROILeftOffset() const { return region_.GetLeft() - full_.GetLeft(); }

  static bool IsEven(int32_t n) { return n % 2 == 0; }
  static bool IsOdd(int32_t n) { return n % 2 != 0; }

 private:
  /// AdjustLine in the common coordinates.
  int32_t OntoField(int32_t y) const { return AdjustLine(y - GetFullTop()) + GetFullTop(); }

  tagBITMAPINFOHEADEREX header_;
  Plane color_;  ///< Both from the top of the picture.
  Plane alpha_;
  int32_t bytesPerPixel_ = 0;
  int secondLuma_ = kUyvySecondLuma;
  CIntRect full_;
  CIntRect region_;
  Field field_;
  int32_t lineOffset_ = 0;
};

}  // namespace Ixo2::Mixup2
