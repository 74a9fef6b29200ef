#pragma once

#include <cstdint>

#include "ixo2/enums.h"
#include "ixo2/export.h"
#include "ixo2/image.h"

namespace Ixo2 {

class IXO2_API Rectangle {
 public:
  constexpr Rectangle() = default;
  constexpr Rectangle(int32_t left, int32_t top, int32_t width, int32_t height)
      : left_(left), top_(top), width_(width), height_(height) {}

  constexpr int32_t getLeft() const { return left_; }
  constexpr int32_t getTop() const { return top_; }
  constexpr int32_t getWidth() const { return width_; }
  constexpr int32_t getHeight() const { return height_; }
  void setLeft(int32_t left) { left_ = left; }
  void setTop(int32_t top) { top_ = top; }
  void setWidth(int32_t width) { width_ = width; }
  void setHeight(int32_t height) { height_ = height; }

  /// The common part; its width or height is 0 when there is none.
  Rectangle intersection(const Rectangle& other) const;

 private:
  int32_t left_ = 0;
  int32_t top_ = 0;
  int32_t width_ = 0;
  int32_t height_ = 0;
};

/// The part of an image that an operation works on: a region, and in it the whole frame or one field.
///
/// A view always presents the picture from the top down, whatever the image's origin. It does not own the image, which
/// must outlive it. Without an image every query answers 0.
class IXO2_API ImageView {
 public:
  ImageView();
  /// The whole frame.
  ImageView(Image* image);
  ImageView(Image* image, Rectangle region, WhichFieldEnum field);

  void Set(Image* image);
  void Set(Image* image, Rectangle region, WhichFieldEnum field);
  /// The region is cut to the image. In packed 4:2:2 an odd left edge moves one pixel left, and the width stays.
  void SetRegionOfInterest(Rectangle region, WhichFieldEnum field);
  /// An unknown value selects the odd lines.
  void SetFieldOfInterest(WhichFieldEnum field);

  Image* GetImage() const { return image_; }
  Rectangle GetRegionOfInterest() const { return region_; }
  WhichFieldEnum GetFieldOfInterest() const { return field_; }

  uint32_t GetWidth() const;
  /// The lines of the region that belong to the field.
  uint32_t GetHeight() const;
  /// The channel's pitch in the image, negative for a bottom-up image and doubled for a field: the step from one line
  /// of the view to the next. In the chroma of 4:2:0, where one row serves two lines of the picture, it is the step
  /// from one chroma row to the next (in a field view, to the next but one). Lines do not all step on by it: in any
  /// view, line y of the picture takes row y / 2 of Yuv420P, and in Yuv420PI row 2k + f serves lines 4k + f and
  /// 4k + f + 2 (f is 0 or 1), as the table of layouts in docs/formats.md says. So from line 0, a frame view takes rows
  /// 0, 0, 1, 1, 2, 2 of Yuv420P and 0, 1, 0, 1, 2, 3, 2, 3, 4, 5, 4, 5 of Yuv420PI. The even field takes rows
  /// 0, 1, 2, 3 of Yuv420P, half a pitch apart, and 0, 0, 2, 2 of Yuv420PI.
  int32_t GetPitch(uint32_t channel) const;
  int32_t GetBytesPerLine(uint32_t channel) const;  ///< The same as GetPitch.
  /// The view's first pixel in the channel's plane. Planar chroma starts at the sample (blocked chroma: the block) that
  /// holds that pixel's column, which at a left edge inside a chroma group also serves pixels to its left. The chroma
  /// of 4:2:0 starts at row top / 2 of the picture, rounded down, and in a view of one field at the first row from
  /// there whose parity is the field's (even rows for the even lines); rows count from the top of the picture, in a
  /// bottom-up image too. In a frame of Yuv420P that is the row of the view's first line, but not in every view: from
  /// line 2, a frame of Yuv420PI starts at row 1 and its even field at row 2, where line 2 takes row 0, and the odd
  /// field of Yuv420P from line 1 starts at row 1, where line 1 takes row 0. The converter finds the chroma row of
  /// each line itself, as docs/formats.md says.
  void* GetMemoryPointer(uint32_t channel) const;

 private:
  Rectangle region_;
  WhichFieldEnum field_ = WhichFieldEnum::Frame;
  Image* image_ = nullptr;
};

/// Turns FirstField and SecondField into EvenLines or OddLines. The first field of a progressive image is its odd
/// lines. Frame, and any field of a missing or invalid image, gives EvenLines.
IXO2_API WhichFieldEnum GetSpatialField(Image* image, WhichFieldEnum field);
/// The inverse. Frame, and any field of a missing or invalid image, gives FirstField.
IXO2_API WhichFieldEnum GetTemporalField(Image* image, WhichFieldEnum field);
/// OddLines for EvenLines, else EvenLines.
IXO2_API WhichFieldEnum GetOtherSpatialField(WhichFieldEnum field);
/// SecondField for FirstField, else FirstField.
IXO2_API WhichFieldEnum GetOtherTemporalField(WhichFieldEnum field);

}  // namespace Ixo2
