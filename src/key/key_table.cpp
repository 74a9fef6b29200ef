/*
 * Makes keys by looking up each 8-bit alpha or luma sample in a table. BuildKeyTable does the
 * costly arithmetic once per table: a plateau around the center, a linear fall on both sides, then
 * inversion and offset. The row kernels then need one lookup per pixel, and some multiply the
 * result by a former key.
 */
#include "key/key_table.h"

#include <algorithm>
#include <numeric>

#include "ixo2/table_keyers.h"
#include "runtime/arithmetic.h"

namespace Ixo2::keying {
namespace {

// Falls from `peak` by one step per entry.
template <class Iterator>
void FillEdge(Iterator entry, Iterator end, double peak, double step) {
  for (double value = peak - step; entry != end; ++entry, value -= step) *entry = TruncateToByte(value + 0.5);
}

// Writes the keys of a row, four to a store.
template <class KeyAt>
void WriteKeys(uint8_t* to, size_t width, KeyAt keyAt) {
  const auto shifted = [&](size_t x, int lane) { return uint32_t{keyAt(x + lane)} << 8 * lane; };
  size_t x = 0;
  // The key at `x` goes to the lowest byte, which a little-endian store puts first. All four keys
  // are read before the store, so the output may be the very plane that `keyAt` reads.
  for (; width - x >= 4; x += 4) StoreUnaligned(to + x, shifted(x, 0) | shifted(x, 1) | shifted(x, 2) | shifted(x, 3));
  for (; x < width; ++x) to[x] = keyAt(x);
}

uint8_t LumaAt(const uint8_t* uyvy, size_t x) { return uyvy[2 * x + 1]; }

}  // namespace

KeyTable IdentityTable() {
  KeyTable table;
  std::iota(table.begin(), table.end(), uint8_t{0});
  return table;
}

Status BuildKeyTable(KeyTable& table, double center, double halfWidth, double softness, double level, double offset,
                     bool invert) {
  Status status = kOk;
  const auto clamp = [&status](double& value, double low, Status code) {
    // Written as a negation so that NaN counts as out of range too. The table is still built, and
    // if several values are clamped, the last one's code is returned.
    if (!(value >= low && value <= 1)) status = code;
    value = ClampOrLow(value, low, 1.0);
  };
  clamp(center, 0, kKeyCenterClamped);
  clamp(halfWidth, 0, kKeyHalfWidthClamped);
  clamp(softness, 0, kKeySoftnessClamped);
  clamp(level, 0, kKeyLevelClamped);
  clamp(offset, -1, kKeyOffsetClamped);

  const auto windowBegin = table.begin() + TruncateToByte(255 * (center - halfWidth) + 0.5);
  // The end is exclusive, so even a half width of 0 leaves one entry at the peak. Center 0.5 and
  // half width 0.1 fill entries 102 to 153.
  const auto windowEnd = table.begin() + TruncateToByte(255 * (center + halfWidth) + 0.5) + 1;
  const double peak = std::min(255 * level + 0.5, 255.0);
  // Softness 0 makes the step equal the peak, so the neighbours of the window are 0 at once.
  // Softness 0.2 at full level spreads the fall over 52 steps of about 4.9.
  const double step = peak / (255 * softness + 1);
  std::fill(windowBegin, windowEnd, TruncateToByte(peak));
  FillEdge(std::make_reverse_iterator(windowBegin), table.rend(), peak, step);
  FillEdge(windowEnd, table.end(), peak, step);

  const int32_t shift = RoundTo(255 * offset);
  // The offset follows the inversion, so a positive one raises the key either way: 200 inverts to
  // 55, and offset 0.2 makes it 106.
  for (uint8_t& entry : table) entry = ClampToByte((invert ? 255 - entry : entry) + shift);
  return status;
}

void LinearKeyAlpha8_C(ConstPlane alpha, Plane key, Size size, const KeyTable& table) {
  for (uint32_t y = 0; y < size.height; ++y) {
    WriteKeys(key.Row(y), size.width, [&, from = alpha.Row(y)](size_t x) { return table[from[x]]; });
  }
}

void LumaKeyUYVY_C(ConstPlane source, Plane key, Size size, const KeyTable& table) {
  for (uint32_t y = 0; y < size.height; ++y) {
    WriteKeys(key.Row(y), size.width, [&, from = source.Row(y)](size_t x) { return table[LumaAt(from, x)]; });
  }
}

void LumaKeyUYVYTimesKey_C(ConstPlane source, ConstPlane keyIn, Plane keyOut, Size size, const KeyTable& table) {
  for (uint32_t y = 0; y < size.height; ++y) {
    WriteKeys(keyOut.Row(y), size.width, [&, from = source.Row(y), former = keyIn.Row(y)](size_t x) {
      return static_cast<uint8_t>(Div255(table[LumaAt(from, x)] * former[x]));
    });
  }
}

void LumaKeyUYVYTimesKeyInPlace_C(ConstPlane source, Plane key, Size size, const KeyTable& table) {
  LumaKeyUYVYTimesKey_C(source, key, key, size, table);
}

}  // namespace Ixo2::keying
