#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "image/plane.h"
#include "runtime/arithmetic.h"
#include "simd/simd.h"

// What the compositing kernels work on, and the ways in which they walk it.
namespace Ixo2::composite {

/// A word is one 4:4:4:4 pixel or one 4:2:2 pair.
inline constexpr uint32_t kWordBytes = 4;
inline constexpr uint8_t kOpaque = 255;

/// A plane that a kernel does not use, or an alpha plane that an image lacks, is left empty.
struct Operands {
  ConstPlane source0;
  ConstPlane source1;
  ConstPlane control;  ///< A matte or a gradient.
  Plane target;
  Size size;  ///< In words; for alpha planes, in bytes.
};

/// Calls `body(from0, from1, control, to)` for each group of kWords words, of which each has kControlBytes in the
/// control plane. Without such bytes the body has no `control`.
template <uint32_t kWords, uint32_t kControlBytes = 0, class Body>
void ForEachWordGroup(const Operands planes, Body body) {
  using namespace simd;
  constexpr uint32_t kBytes = kWords * kWordBytes;
  if (planes.size.IsEmpty()) return;
  for (uint32_t y = 0; y < planes.size.height; ++y) {
    const In<kBytes> from0{planes.source0.Row(y)}, from1{planes.source1.Row(y)};
    const Out<kBytes> to{planes.target.Row(y)};
    if constexpr (kControlBytes == 0) {
      ForEachGroup<kWords>(planes.size.width, body, from0, from1, to);
    } else {
      const In<kWords * kControlBytes> control{planes.control.Row(y)};
      ForEachGroup<kWords>(planes.size.width, body, from0, from1, control, to);
    }
  }
}

/// Each vector of the target becomes `map(vector0, vector1)`.
template <class V, class Map>
void MapVectors(const Operands& planes, Map map) {
  ForEachWordGroup<V::kBytes / kWordBytes>(planes, [map](const uint8_t* from0, const uint8_t* from1, uint8_t* to) {
    map(V::Load(from0), V::Load(from1)).Store(to);
  });
}

/// Each word of the target becomes `map(word0, word1)`.
template <class Map>
void MapWords(const Operands& planes, Map map) {
  ForEachWordGroup<1>(planes, [map](const uint8_t* from0, const uint8_t* from1, uint8_t* to) {
    StoreUnaligned<uint32_t>(to, map(LoadUnaligned<uint32_t>(from0), LoadUnaligned<uint32_t>(from1)));
  });
}

/// Each word of the target becomes `map(word0, word1, control)`, kStep words at a time.
template <uint32_t kControlBytes, uint32_t kStep = 1, class Map>
void MapControlledWords(const Operands& planes, Map map) {
  const auto step = [&map](const uint8_t* from0, const uint8_t* from1, const uint8_t* control, uint8_t* to) {
    for (uint32_t i = 0; i < kStep * kWordBytes; i += kWordBytes, control += kControlBytes) {
      StoreUnaligned<uint32_t>(to + i,
                               map(LoadUnaligned<uint32_t>(from0 + i), LoadUnaligned<uint32_t>(from1 + i), control));
    }
  };
  ForEachWordGroup<kStep, kControlBytes>(planes, step);
}

/// Runs `mixRow(alpha0, alpha1, control, to)` on each row of alpha planes; the row of a missing source is null. With
/// both missing the target becomes opaque, and without a target nothing happens.
template <class MixRow>
void ForEachAlphaRow(const Operands planes, MixRow mixRow) {
  if (!planes.target.data) return;
  if (!planes.source0.data && !planes.source1.data) return FillRows(planes.target, planes.size, kOpaque);
  for (uint32_t y = 0; y < planes.size.height; ++y) {
    mixRow(planes.source0.Row(y), planes.source1.Row(y), planes.control.Row(y), planes.target.Row(y));
  }
}

inline uint8_t AlphaAt(const uint8_t* row, size_t x) { return row ? row[x] : kOpaque; }

/// Each byte of an alpha plane becomes `map(alpha0, alpha1, control)`.
template <uint32_t kControlBytes, class Map>
void MapAlphas(const Operands& planes, Map map) {
  const size_t width = planes.size.width;
  ForEachAlphaRow(planes, [&](const uint8_t* from0, const uint8_t* from1, const uint8_t* control, uint8_t* to) {
    for (size_t x = 0; x < width; ++x) to[x] = map(AlphaAt(from0, x), AlphaAt(from1, x), control + x * kControlBytes);
  });
}

/// The word in which a row ends, if it does not end with a whole one.
struct PartialWord {
  uint32_t bytes = 0;  ///< How many of its bytes exist.
  int spare = -1;      ///< The one among them that belongs to the pixel beyond the row.
};

struct ControlLayout {
  uint32_t sampleBytes = 0;  ///< At most 2.
  uint32_t samplesPerWord = 0;
};

/// Runs a kernel on the whole words of the operands, and then on the partial words that follow them. Those are gathered
/// into a row of whole ones, padded with zeros; each has one control sample, which is repeated.
template <class Kernel>
void RunOnWords(const Operands& planes, PartialWord last, ControlLayout layout, Kernel kernel) {
  kernel(planes);
  if (last.bytes == 0) return;

  constexpr uint32_t kBatch = 64;
  const size_t offset = size_t{planes.size.width} * kWordBytes;
  const size_t controlBytes = layout.sampleBytes * layout.samplesPerWord;
  for (uint32_t top = 0, rows = 0; top < planes.size.height; top += rows) {
    rows = std::min(kBatch, planes.size.height - top);
    uint8_t words0[kBatch * kWordBytes] = {}, words1[kBatch * kWordBytes] = {}, control[kBatch * kWordBytes] = {};
    for (uint32_t i = 0; i < rows; ++i) {
      std::memcpy(words0 + i * kWordBytes, planes.source0.Row(top + i) + offset, last.bytes);
      std::memcpy(words1 + i * kWordBytes, planes.source1.Row(top + i) + offset, last.bytes);
      for (size_t byte = 0; byte < controlBytes; ++byte) {
        control[i * controlBytes + byte] =
            planes.control.Row(top + i)[planes.size.width * controlBytes + byte % layout.sampleBytes];
      }
    }
    kernel(Operands{{words0, 0}, {words1, 0}, {control, 0}, {words0, 0}, {rows, 1}});
    for (uint32_t i = 0; i < rows; ++i) {
      for (int byte = 0; byte < static_cast<int>(last.bytes); ++byte) {
        if (byte != last.spare) planes.target.Row(top + i)[offset + byte] = words0[i * kWordBytes + byte];
      }
    }
  }
}

}  // namespace Ixo2::composite
