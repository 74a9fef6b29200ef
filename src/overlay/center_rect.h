#pragma once

#include <cstdint>

#include "overlay/int_rect.h"

// The floating-point geometry that places a foreground. A position is that of a pixel's centre.
namespace Ixo2::Mixup2 {

/// Its arithmetic works on each component.
class CDoublePoint {
 public:
  constexpr CDoublePoint() = default;
  constexpr CDoublePoint(double x, double y) : x_(x), y_(y) {}

  double X() const { return x_; }
  double Y() const { return y_; }

  bool operator==(const CDoublePoint&) const = default;
  CDoublePoint& operator+=(CDoublePoint other) { return *this = {x_ + other.x_, y_ + other.y_}; }
  CDoublePoint& operator-=(CDoublePoint other) { return *this = {x_ - other.x_, y_ - other.y_}; }
  CDoublePoint& operator*=(CDoublePoint other) { return *this = {x_ * other.x_, y_ * other.y_}; }
  CDoublePoint& operator/=(CDoublePoint other) { return *this = {x_ / other.x_, y_ / other.y_}; }
  friend CDoublePoint operator+(CDoublePoint a, CDoublePoint b) { return a += b; }
  friend CDoublePoint operator*(CDoublePoint a, CDoublePoint b) { return a *= b; }
  friend CDoublePoint operator/(CDoublePoint a, CDoublePoint b) { return a /= b; }

 private:
  double x_ = 0;
  double y_ = 0;
};

/// The common part of two centre rectangles. Its size runs from the first pixel to the last: n pixels are n - 1 wide.
class CDoubleRect {
 public:
  CDoubleRect() = default;
  /// A negative size becomes 0.
  CDoubleRect(double width, double height, double centerX, double centerY)
      : width_(width < 0 ? 0 : width), height_(height < 0 ? 0 : height), center_(centerX, centerY) {}

  /// A single column or line is empty too.
  bool IsEmpty() const { return !(width_ > 0 && height_ > 0); }
  double GetWidth() const { return width_; }
  double GetHeight() const { return height_; }
  CDoublePoint GetSize() const { return {width_, height_}; }
  CDoublePoint GetCenter() const { return center_; }
  double GetLeft() const { return center_.X() - width_ / 2; }
  double GetBottom() const { return center_.Y() + height_ / 2; }
  int32_t GetColumns() const;
  int32_t GetLines() const;

 private:
  double width_ = 0;
  double height_ = 0;
  CDoublePoint center_;
};

/// A rectangle of whole pixels, held by its centre.
///
/// The centre is measured from a region to the frame around it, so both axes run against those of the pixels: the
/// "bottom" edge, with the largest y, is the picture's first line.
class CCenterRect {
 public:
  /// How a part of the rectangle lies in it, in whole pixels.
  struct Skips {
    int32_t lines = 0;
    int32_t bottomSkip = 0;
    int32_t columns = 0;
    int32_t leftSkip = 0;
  };
  /// What becomes of a skip with a fraction.
  enum class Rounding { Down, Up };

  /// The size of `region`, with the centre of `frame` less that of `region` as its centre.
  CCenterRect(CIntRect frame, CIntRect region);

  bool IsEmpty() const { return width_ <= 0 || height_ <= 0; }
  int32_t GetWidth() const { return width_; }
  int32_t GetHeight() const { return height_; }
  CDoublePoint GetSize() const { return {static_cast<double>(width_), static_cast<double>(height_)}; }
  double GetSpanX() const { return width_ - 1.0; }
  double GetSpanY() const { return height_ - 1.0; }
  double GetLeft() const { return center_.X() - GetSpanX() / 2; }
  double GetRight() const { return center_.X() + GetSpanX() / 2; }
  double GetTop() const { return center_.Y() - GetSpanY() / 2; }
  double GetBottom() const { return center_.Y() + GetSpanY() / 2; }
  /// The centre, moved by a percentage of the size.
  CDoublePoint GetPosition(const CDoublePoint& percent) const;
  /// The pixel that lies dx columns and dy lines from the bottom left one.
  CDoublePoint GetCorner(int32_t dx, int32_t dy) const { return {GetLeft() + dx, GetBottom() - dy}; }

  void MoveBy(const CDoublePoint& distance) { center_ += distance; }
  /// Takes the size of that rectangle and subtracts its centre. Crossed edges give size 0; an empty rectangle stays.
  void SetRelativeTo(int32_t left, int32_t top, int32_t right, int32_t bottom);

  /// All 0 unless the two share more than one column and more than one line.
  static CDoubleRect Intersect(const CCenterRect& a, const CCenterRect& b);
  /// Changes nothing when the intersection is empty.
  void IntersectWith(const CCenterRect& other);

  /// All 0 when this rectangle is empty.
  Skips GetSkips(const CDoubleRect& intersection, Rounding rounding) const;
  /// Rounds down, and hands out what is left over.
  Skips GetSkipsAndFractions(const CDoubleRect& intersection, CDoublePoint& fractions) const;

 private:
  CDoublePoint center_;
  int32_t width_;
  int32_t height_;
};

}  // namespace Ixo2::Mixup2
