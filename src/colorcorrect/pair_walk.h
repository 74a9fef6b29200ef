#pragma once

#include <cstdint>

#include "colorcorrect/rows.h"
#include "runtime/arithmetic.h"
#include "simd/simd.h"

// The walks that all stages share. Whatever the layout in memory, a kernel sees pixel pairs as Cb, Y0, Cr, Y1: one Pair
// at a time, or a vector full of them.
namespace Ixo2::colorcorrect {

struct Pair {
  uint8_t cb;
  uint8_t y0;
  uint8_t cr;
  uint8_t y1;
};

/// What one step of a walk loads, maps and stores: two vectors of pairs, which make one vector of luma.
template <class V>
struct Group {
  static constexpr uint32_t kPixels = V::kBytes;

  V first;
  V second;

  static Group Load(const uint8_t* packed) { return {V::Load(packed), V::Load(packed + V::kBytes)}; }
  static Group Load(const uint8_t* y, const uint8_t* cb, const uint8_t* cr) {
    const V luma = V::Load(y);
    const V chroma = InterleaveLow8(V::LoadHalf(cb), V::LoadHalf(cr));
    return {InterleaveLow8(chroma, luma), InterleaveHigh8(chroma, luma)};
  }

  template <class Map>
  Group Mapped(const Map& map) const {
    return {map(first), map(second)};
  }

  void Store(uint8_t* packed) const {
    first.Store(packed);
    second.Store(packed + V::kBytes);
  }
  void Store(uint8_t* y, uint8_t* cb, uint8_t* cr) const {
    const V chroma = PackU8(EvenBytes(first), EvenBytes(second));
    PackU8(OddBytes(first), OddBytes(second)).Store(y);
    PackU8(EvenBytes(chroma), V::Zero()).StoreHalf(cb);
    PackU8(OddBytes(chroma), V::Zero()).StoreHalf(cr);
  }
};

template <>
struct Group<Pair> {
  static constexpr uint32_t kPixels = 2;

  Pair pair;

  static Group Load(const uint8_t* packed) { return {LoadUnaligned<Pair>(packed)}; }
  static Group Load(const uint8_t* y, const uint8_t* cb, const uint8_t* cr) { return {{*cb, y[0], *cr, y[1]}}; }

  template <class Map>
  Group Mapped(const Map& map) const {
    return {map(pair)};
  }

  void Store(uint8_t* packed) const { StoreUnaligned(packed, pair); }
  void Store(uint8_t* y, uint8_t* cb, uint8_t* cr) const {
    y[0] = pair.y0;
    y[1] = pair.y1;
    *cb = pair.cb;
    *cr = pair.cr;
  }
};

// Each MapPairs replaces every pair of a pass by `map` of it. Pairs is Pair or a vector type. An odd last pixel gets
// its luma and both chroma samples; the second luma of its pair stays.

template <class Pairs, class Map>
void MapPairs(PlanePass pass, Map map) {
  constexpr uint32_t kPixels = Group<Pairs>::kPixels;
  const auto step = [&](const uint8_t* from, uint8_t* to) { Group<Pairs>::Load(from).Mapped(map).Store(to); };
  for (uint32_t row = 0; row < pass.size.height; ++row) {
    simd::ForEachGroup<kPixels>(pass.size.width, step, simd::InPairs<2 * kPixels>{pass.from.Row(row)},
                                simd::OutPairs<2 * kPixels>{pass.to.Row(row)});
  }
}

template <class Pairs, class Map>
void MapPairs(PlanarPass pass, Map map) {
  constexpr uint32_t kPixels = Group<Pairs>::kPixels;
  const auto step = [&](const uint8_t* y, const uint8_t* cb, const uint8_t* cr, uint8_t* toY, uint8_t* toCb,
                        uint8_t* toCr) { Group<Pairs>::Load(y, cb, cr).Mapped(map).Store(toY, toCb, toCr); };
  for (uint32_t row = 0; row < pass.size.height; ++row) {
    simd::ForEachGroup<kPixels>(
        pass.size.width, step, simd::In<kPixels>{pass.from.y.Row(row)}, simd::In<kPixels / 2>{pass.from.cb.Row(row)},
        simd::In<kPixels / 2>{pass.from.cr.Row(row)}, simd::Out<kPixels>{pass.to.y.Row(row)},
        simd::Out<kPixels / 2>{pass.to.cb.Row(row)}, simd::Out<kPixels / 2>{pass.to.cr.Row(row)});
  }
}

/// The pairs have a luma of 0.
template <class Pairs, class Map>
void MapPairs(ChromaPass pass, Map map) {
  constexpr uint32_t kPixels = Group<Pairs>::kPixels;
  const auto step = [&](const uint8_t* cb, const uint8_t* cr, uint8_t* toCb, uint8_t* toCr) {
    uint8_t luma[kPixels] = {};
    Group<Pairs>::Load(luma, cb, cr).Mapped(map).Store(luma, toCb, toCr);
  };
  for (uint32_t row = 0; row < pass.size.height; ++row) {
    simd::ForEachGroup<kPixels>(pass.size.width, step, simd::In<kPixels / 2>{pass.from.cb.Row(row)},
                                simd::In<kPixels / 2>{pass.from.cr.Row(row)},
                                simd::Out<kPixels / 2>{pass.to.cb.Row(row)},
                                simd::Out<kPixels / 2>{pass.to.cr.Row(row)});
  }
}

template <class Pairs, class Map>
void MapPairs(PackingPass pass, Map map) {
  constexpr uint32_t kPixels = Group<Pairs>::kPixels;
  const auto step = [&](const uint8_t* y, const uint8_t* cb, const uint8_t* cr, uint8_t* to) {
    Group<Pairs>::Load(y, cb, cr).Mapped(map).Store(to);
  };
  for (uint32_t row = 0; row < pass.size.height; ++row) {
    simd::ForEachGroup<kPixels>(
        pass.size.width, step, simd::In<kPixels>{pass.from.y.Row(row)}, simd::In<kPixels / 2>{pass.from.cb.Row(row)},
        simd::In<kPixels / 2>{pass.from.cr.Row(row)}, simd::OutPairs<2 * kPixels>{pass.to.Row(row)});
  }
}

template <class Pairs, class Map>
void MapPairs(UnpackingPass pass, Map map) {
  constexpr uint32_t kPixels = Group<Pairs>::kPixels;
  const auto step = [&](const uint8_t* from, uint8_t* y, uint8_t* cb, uint8_t* cr) {
    Group<Pairs>::Load(from).Mapped(map).Store(y, cb, cr);
  };
  for (uint32_t row = 0; row < pass.size.height; ++row) {
    simd::ForEachGroup<kPixels>(pass.size.width, step, simd::InPairs<2 * kPixels>{pass.from.Row(row)},
                                simd::Out<kPixels>{pass.to.y.Row(row)}, simd::Out<kPixels / 2>{pass.to.cb.Row(row)},
                                simd::Out<kPixels / 2>{pass.to.cr.Row(row)});
  }
}

/// Replaces every byte of one plane by `map` of it. Samples is uint8_t or a vector type.
template <class Samples, class Map>
void MapSamples(PlanePass pass, Map map) {
  constexpr uint32_t kCount = sizeof(Samples);
  const auto step = [&](const uint8_t* from, uint8_t* to) {
    StoreUnaligned<Samples>(to, map(LoadUnaligned<Samples>(from)));
  };
  for (uint32_t row = 0; row < pass.size.height; ++row) {
    simd::ForEachGroup<kCount>(pass.size.width, step, simd::In<kCount>{pass.from.Row(row)},
                               simd::Out<kCount>{pass.to.Row(row)});
  }
}

/// Calls `visit(from, to)` with the first byte of each pixel, for pixels of the two headers' sizes.
template <class Visit>
void ForEachPixel(PlanePass pass, const Header& dstHeader, const Header& srcHeader, Visit visit) {
  const size_t fromBytes = srcHeader.biBitCount / 8;
  const size_t toBytes = dstHeader.biBitCount / 8;
  for (uint32_t row = 0; row < pass.size.height; ++row) {
    for (size_t x = 0; x < pass.size.width; ++x) {
      visit(pass.from.Row(row) + x * fromBytes, pass.to.Row(row) + x * toBytes);
    }
  }
}

}  // namespace Ixo2::colorcorrect
