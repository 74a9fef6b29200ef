/*
 * Maps packed 32-bit pixels through one table indexed by their low 24 bits. The constructor fills
 * it with the identity, and Do checks its arguments, then reads, maps and writes the pixels row by
 * row.
 */
#include <numeric>

#include "image/plane.h"
#include "ixo2/look_up_table.h"
#include "runtime/arithmetic.h"

namespace Ixo2 {
namespace {

constexpr uint32_t kEntries = 1u << 24;
constexpr uint32_t kSizeLimit = 1u << 31;

Plane PixelRows(uint32_t* pixels, uint32_t pitch) {
  return {reinterpret_cast<uint8_t*>(pixels), static_cast<int32_t>(pitch)};
}

}  // namespace

LookUpTable3D::LookUpTable3D() {
  // The 64 MiB are not cleared first because iota writes each entry.
  auto table = std::make_unique_for_overwrite<uint32_t[]>(kEntries);
  std::iota(table.get(), table.get() + kEntries, 0u);
  table_ = std::move(table);
}

LookUpTable3D::LookUpTable3D(const LookUpTable3D& other) = default;
LookUpTable3D& LookUpTable3D::operator=(const LookUpTable3D& other) = default;
LookUpTable3D::~LookUpTable3D() = default;

Status LookUpTable3D::Do(uint32_t* source, uint32_t* destination, uint32_t width, uint32_t height, uint32_t sourcePitch,
                         uint32_t destinationPitch, uint32_t) {
  if (width > kSizeLimit || height > kSizeLimit) return kSizeTooLarge;
  if (!source || !destination) return kMissingMemory;
  // Exactly 2^31 passes the limit above and counts as an empty image: nothing is written.
  if (width == 0 || height == 0 || width == kSizeLimit || height == kSizeLimit) return kOk;

  const uint32_t* table = table_.get();
  for (uint32_t y = 0; y < height; ++y) {
    const uint8_t* from = PixelRows(source, sourcePitch).Row(y);
    uint8_t* to = PixelRows(destination, destinationPitch).Row(y);
    for (size_t x = 0; x < width; ++x) {
      // The remainder drops the top byte, so 0xFF102030 reads entry 0x102030. The whole entry is
      // written, so the source's top byte is not carried over.
      StoreUnaligned(to + 4 * x, table[LoadUnaligned<uint32_t>(from + 4 * x) % kEntries]);
    }
  }
  return kOk;
}

}  // namespace Ixo2
