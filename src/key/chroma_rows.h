#pragma once

#include <algorithm>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "image/video_levels.h"
#include "key/chroma_kernels.h"
#include "runtime/arithmetic.h"

// The walk through a job that all chroma kernels share. A kernel brings its arithmetic: a function from Cb and Cr to
// Pulled<double>, with a key of 0 to 1, or to Pulled<uint8_t>.
namespace Ixo2::keying {

inline constexpr uint8_t kFullKey = 255;
inline constexpr uint8_t kOpaque = 255;

template <class Key>
struct Pulled {
  Key key;
  uint8_t cb;  ///< With the spill suppressed.
  uint8_t cr;
};

/// One row of each plane of a job; null where the job has none.
struct ChromaRow {
  const uint8_t* foreground;
  const uint8_t* alpha;
  const uint8_t* background;
  uint8_t* output;
  uint8_t* key;
  size_t width;
  bool showsMatte;
};

/// Without a background, the key of a matte row is full; the row then comes without its key plane.
template <class DoRow>
void ForEachRow(const ChromaJob& job, DoRow doRow) {
  if (job.size.IsEmpty()) return;
  for (uint32_t y = 0; y < job.size.height; ++y) {
    ChromaRow row{job.foreground.Row(y),
                  job.alpha.Row(y),
                  job.background.Row(y),
                  job.output.Row(y),
                  job.key.Row(y),
                  job.size.width,
                  (y < job.splitRow) != job.keyAboveSplit};
    if (row.showsMatte && row.key && !row.background) {
      std::memset(row.key, kFullKey, row.width);
      row.key = nullptr;
    }
    doRow(row);
  }
}

inline uint8_t KeyByte(uint8_t key) { return key; }
inline uint8_t KeyByte(double key) { return static_cast<uint8_t>(255 * key + 0.5); }

inline uint8_t Over(uint8_t foreground, uint8_t background, uint8_t key) { return Mix255(foreground, background, key); }
inline uint8_t Over(uint8_t foreground, uint8_t background, double key) {
  return static_cast<uint8_t>(foreground * key + background * (1 - key) + 0.5);
}

/// Keys the 4:4:4:4 pixels of a row from `x` on.
template <class Arithmetic>
void KeyPixels(const ChromaRow row, size_t x, const Arithmetic pull) {
  for (; x < row.width; ++x) {
    const uint8_t* from = row.foreground + 4 * x;
    const auto pulled = pull(from[0], from[2]);
    uint8_t pixel[] = {pulled.cb, from[1], pulled.cr, from[3]};
    if (row.showsMatte) {
      pixel[0] = pixel[2] = kChromaZero;
      pixel[1] = KeyByte(pulled.key);
    } else if (row.background) {
      for (size_t i = 0; i < 3; ++i) pixel[i] = Over(pixel[i], row.background[4 * x + i], pulled.key);
      pixel[3] = kOpaque;
    }
    std::memcpy(row.output + 4 * x, pixel, sizeof pixel);
    if (row.key) row.key[x] = KeyByte(pulled.key);
  }
}

/// Keys the 4:2:2 pair at pixel `x`, of which kPixels lie within the row.
template <size_t kPixels, class Arithmetic>
void KeyPair(const ChromaRow& row, size_t x, const Arithmetic& pull) {
  const uint8_t* from = row.foreground + 2 * x;
  const auto pulled = pull(from[0], from[2]);
  uint8_t pair[] = {pulled.cb, from[1], pulled.cr, from[3]};
  uint8_t keys[] = {KeyByte(pulled.key), KeyByte(pulled.key)};
  uint8_t weights[2] = {};

  const bool scaled = std::floating_point<decltype(pulled.key)> && row.alpha;
  for (size_t i = 0; scaled && i < kPixels; ++i) {
    keys[i] = static_cast<uint8_t>(row.alpha[x + i] * pulled.key);
    // The composite, unlike the key image, takes the key in single precision.
    weights[i] = static_cast<uint8_t>(row.alpha[x + i] * static_cast<double>(static_cast<float>(pulled.key)));
  }

  if (row.showsMatte) {
    pair[0] = pair[2] = kChromaZero;
    pair[1] = keys[0];
    pair[3] = keys[1];
  } else if (row.background) {
    for (size_t i = 0; i < 4; ++i) {
      const uint8_t below = row.background[2 * x + i];
      pair[i] = scaled ? Over(pair[i], below, weights[i == kUyvySecondLuma]) : Over(pair[i], below, pulled.key);
    }
  }
  std::memcpy(row.output + 2 * x, pair, 2 + kPixels);
  if (row.key) std::memcpy(row.key + x, keys, kPixels);
}

/// Keys the 4:2:2 pixels of a row from the even column `x` on.
template <class Arithmetic>
void KeyPairs(const ChromaRow row, size_t x, const Arithmetic pull) {
  for (; row.width - x >= 2; x += 2) KeyPair<2>(row, x, pull);
  if (x < row.width) KeyPair<1>(row, x, pull);
}

}  // namespace Ixo2::keying
