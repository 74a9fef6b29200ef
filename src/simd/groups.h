#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

// Walks a row in groups of pixels. The last, partial group goes through scratch memory, so it gets the same arithmetic
// as the others while no byte beyond the row is touched:
//
//   ForEachGroup<kPixels>(width, [&](const uint8_t* from, uint8_t* to) { ... },
//                         InPairs<2 * kPixels>{uyvyRow}, Out<4 * kPixels>{bgraRow});
namespace Ixo2::simd {

/// One of the rows of a walk, with the bytes that a group takes of it. A partial group takes its share, rounded up to
/// whole units. Byte kSpare of the last unit, if there is one, belongs to the neighbour of an odd last pixel.
template <class Byte, size_t kGroupBytes, size_t kUnitBytes = 1, int kSpare = -1>
struct GroupedRow {
  Byte* data;

  Byte* Group(size_t index) const { return data + index * kGroupBytes; }

  /// The stand-in for a partial group: the row's bytes and then zeros. An output is copied back at the end.
  class Scratch {
   public:
    Scratch(Byte* group, uint32_t pixels, uint32_t groupPixels)
        : group_(group),
          size_((pixels * (kGroupBytes / kUnitBytes) + groupPixels - 1) / groupPixels * kUnitBytes),
          keepsSpare_(kSpare >= 0 && pixels % 2 != 0) {
      std::memcpy(bytes_, group_, size_);
    }
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;
    ~Scratch() {
      if constexpr (!std::is_const_v<Byte>) {
        const size_t whole = keepsSpare_ ? size_ - kUnitBytes : size_;
        std::memcpy(group_, bytes_, whole);
        for (int i = 0; kSpare >= 0 && keepsSpare_ && i < static_cast<int>(kUnitBytes); ++i) {
          if (i != kSpare) group_[whole + i] = bytes_[whole + i];
        }
      }
    }

    Byte* data() { return bytes_; }

   private:
    alignas(16) uint8_t bytes_[kGroupBytes] = {};
    Byte* group_;
    size_t size_;
    bool keepsSpare_;
  };
};

template <size_t kGroupBytes>
using In = GroupedRow<const uint8_t, kGroupBytes>;
/// An output may be read as well.
template <size_t kGroupBytes>
using Out = GroupedRow<uint8_t, kGroupBytes>;

/// Packed 4:2:2. An odd last pixel reads its whole pair, and writes all of it but the second luma, which is byte 3 of
/// Cb, Y0, Cr, Y1 and byte 2 of Y0, Cb, Y1, Cr.
template <size_t kGroupBytes>
using InPairs = GroupedRow<const uint8_t, kGroupBytes, 4>;
template <size_t kGroupBytes, int kSecondLuma = 3>
using OutPairs = GroupedRow<uint8_t, kGroupBytes, 4, kSecondLuma>;

/// Calls `body` with one pointer into each row, for every group of kGroupPixels among `pixels`.
template <uint32_t kGroupPixels, class Body, class... Rows>
void ForEachGroup(uint32_t pixels, Body body, Rows... rows) {
  const size_t groups = pixels / kGroupPixels;
  for (size_t index = 0; index < groups; ++index) body(rows.Group(index)...);
  if (const uint32_t rest = pixels % kGroupPixels) {
    body(typename Rows::Scratch(rows.Group(groups), rest, kGroupPixels).data()...);
  }
}

}  // namespace Ixo2::simd
