#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <ostream>
#include <vector>

#include "ixo2/image_view.h"
#include "support/formats.h"
#include "support/guarded_memory.h"

namespace Ixo2::test {

using Bytes = std::vector<uint8_t>;

/// How a picture's rows lie in memory.
struct Storage {
  uint32_t padding = 0;    ///< Canary bytes between rows.
  uint32_t alignment = 1;  ///< Of the pitch; with Guard::Before, of every row's start too.
  Guard guard = Guard::After;
  OriginEnum origin = OriginEnum::TopDown;
};
std::ostream& operator<<(std::ostream& out, const Storage& storage);

inline constexpr Storage kTight{};
inline constexpr Storage kAligned{.padding = 1, .alignment = 64, .guard = Guard::Before};
inline constexpr Storage kOddPitch{.padding = 3};
inline constexpr Storage kBottomUp{.padding = 4, .guard = Guard::Before, .origin = OriginEnum::BottomUp};
inline constexpr Storage kAllStorages[] = {kTight, kAligned, kOddPitch, kBottomUp};

/// An image whose planes each touch an inaccessible page and have canary bytes between their rows. The test fails if a
/// canary is gone when the picture is destroyed. Planes are numbered as they are stored (4:2:2:4: colour 0, alpha 1),
/// and rows from the top of the picture, whatever the origin.
class Picture {
 public:
  /// Starts as noise, which depends on the seed and the size but not on the storage.
  explicit Picture(ImageDescriptor descriptor, Storage storage = {}, uint32_t seed = 1);
  /// Copies the pixels and the description as it now stands.
  Picture(const Picture& other);
  Picture& operator=(const Picture&) = delete;
  ~Picture();

  Image& image() const { return *image_; }
  /// The whole frame. It lives as long as the picture, so it can be passed straight to an operation.
  ImageView& view() const { return view_; }
  ImageView View(Rectangle region, WhichFieldEnum field = WhichFieldEnum::Frame) const;

  uint32_t PlaneCount() const { return static_cast<uint32_t>(planes_.size()); }
  uint32_t RowBytes(uint32_t plane = 0) const { return planes_[plane].rowBytes; }
  uint32_t Rows(uint32_t plane = 0) const { return planes_[plane].rows; }
  uint8_t* Row(uint32_t y, uint32_t plane = 0) const;
  /// All rows of a plane, without padding.
  Bytes Pixels(uint32_t plane = 0) const;

  void FillNoise(uint32_t seed);
  /// Repeats the bytes over the plane, running on from row to row.
  void Fill(const Bytes& pattern, uint32_t plane = 0);

 private:
  struct GuardedPlane {
    uint32_t rowBytes;
    uint32_t rows;
    uint32_t pitch;
    std::unique_ptr<GuardedMemory> memory;
  };

  Storage storage_;
  std::vector<GuardedPlane> planes_;
  std::unique_ptr<Image> image_;
  mutable ImageView view_;
};

/// Compares every plane, and names the first byte that differs by more than the tolerance.
testing::AssertionResult SamePixels(const Picture& actual, const Picture& expected, int tolerance = 0);

/// Whether `after` still equals `before` everywhere outside the view's region and field. Chroma that a pixel of the
/// region shares may change.
testing::AssertionResult UnchangedOutside(const ImageView& view, const Picture& after, const Picture& before);

}  // namespace Ixo2::test
