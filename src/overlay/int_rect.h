#pragma once

#include <algorithm>
#include <cstdint>

namespace Ixo2::Mixup2 {

/// A rectangle of pixels; the right and bottom edges are exclusive. Crossed edges are kept, and make it empty.
class CIntRect {
 public:
  constexpr CIntRect() = default;
  constexpr CIntRect(int32_t left, int32_t top, int32_t right, int32_t bottom)
      : left_(left), top_(top), right_(right), bottom_(bottom) {}

  bool operator==(const CIntRect&) const = default;

  int32_t GetLeft() const { return left_; }
  int32_t GetTop() const { return top_; }
  int32_t GetRight() const { return right_; }
  int32_t GetBottom() const { return bottom_; }
  int32_t GetWidth() const { return right_ - left_; }
  int32_t GetHeight() const { return bottom_ - top_; }
  bool IsEmpty() const { return right_ <= left_ || bottom_ <= top_; }

  void SetRect(int32_t left, int32_t top, int32_t right, int32_t bottom) { *this = {left, top, right, bottom}; }
  void SetRight(int32_t right) { right_ = right; }
  void SetBottom(int32_t bottom) { bottom_ = bottom; }
  void Offset(int32_t dx, int32_t dy) { SetRect(left_ + dx, top_ + dy, right_ + dx, bottom_ + dy); }

  /// Shrinks to the common part, and returns whether that is *empty*.
  bool Intersect(const CIntRect& other) {
    SetRect(std::max(left_, other.left_), std::max(top_, other.top_), std::min(right_, other.right_),
            std::min(bottom_, other.bottom_));
    return IsEmpty();
  }

 private:
  int32_t left_ = 0;
  int32_t top_ = 0;
  int32_t right_ = 0;
  int32_t bottom_ = 0;
};

inline CIntRect Intersection(CIntRect a, const CIntRect& b) {
  a.Intersect(b);
  return a;
}

inline CIntRect Moved(CIntRect rect, int32_t dx, int32_t dy) {
  rect.Offset(dx, dy);
  return rect;
}

}  // namespace Ixo2::Mixup2
