#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "convert/kernel_args.h"
#include "convert/scalar/layouts.h"
#include "runtime/feature_flags.h"
#include "simd/simd.h"

// What all integer kernels share: the choice of registers, and the walk over a region in groups of V::kBytes pixels.
namespace Ixo2::convert {

using layout::SourceRow;
using layout::TargetRow;

/// For an `_MMX` entry, whose bytes do not depend on the width of its registers.
inline simd::Registers RegistersOf(const KernelArgs& args) { return simd::WidestRegisters(args.level, args.mmxOnly); }

/// For an entry that asks the system, and not the request: runs `body.operator()<V>()`.
template <class Body>
void WithSystemRegisters(const Body& body) {
  IsSSE2present() ? simd::WithVector<simd::Sse2>(body) : simd::WithVector<simd::Mmx>(body);
}

/// Runs `body.operator()<V, kShortCore>()`. A short core skips products that the default matrices have no use for. It
/// gives the same bytes where it serves, so it is only built for the widest registers.
template <class Body>
void WithCore(simd::Registers registers, bool shortCoreServes, const Body& body) {
  if (shortCoreServes && registers == simd::Registers::Sse2) {
    simd::WithVector<simd::Sse2>([body]<class V>() { body.template operator()<V, true>(); });
  } else {
    simd::WithRegisters(registers, [body]<class V>() { body.template operator()<V, false>(); });
  }
}

/// The columns that whole steps cover. Kernels with a tail convert the rest in double precision, so the step of an
/// entry shows in its bytes.
inline uint32_t WholeSteps(const KernelArgs& args, uint32_t step) { return args.size.width - args.size.width % step; }

/// What a matrix kernel does about premultiplying.
enum class Shaping { None, ShapeTarget, UnshapeSource };

/// The bytes that a pixel takes of plane 0.
template <class Layout>
inline constexpr size_t kPixelBytes = Layout::kPlanar ? 1 : 2;
template <size_t kBytes, int kFirst, int kSecond>
inline constexpr size_t kPixelBytes<layout::Packed444<kBytes, kFirst, kSecond>> = kBytes;

template <class Layout>
inline constexpr bool kLumaFirst = std::is_same_v<Layout, layout::Yuy2> || std::is_same_v<Layout, layout::YCbCrA>;

/// Writes `count` pixels. The last of the `available` ones stands in for those beyond them.
template <class Layout>
void CopyPartialGroup(const SourceRow& from, uint32_t available, const TargetRow& to, uint32_t count) {
  for (uint32_t x = 0; x < count; ++x) {
    const Pixel pixel = Layout::Load(from, std::min(x, available - 1), 0);
    Layout::StoreOwn(to, x, pixel);
    if (x % Layout::kGroupWidth == 0) Layout::StoreChroma(to, x, pixel.c0, pixel.c2);
  }
}

/// A row in all planes of a layout, in groups of kPixels.
template <class Layout, uint32_t kPixels, class Byte>
struct PixelGroups {
  using Row = layout::RowPointers<Byte>;
  static constexpr bool kIsSource = std::is_const_v<Byte>;

  Row row;

  Row Group(size_t index) const {
    const size_t x = index * kPixels;
    Row group{.main = row.main + x * kPixelBytes<Layout>};
    if constexpr (Layout::kPlanar) {
      if (kIsSource || Layout::kSharedLines == 1 || row.cb) {
        group.cb = row.cb + Layout::ChromaColumn(x);
        group.cr = row.cr + Layout::ChromaColumn(x);
      }
    }
    if constexpr (Layout::kHasAlphaPlane) group.alpha = row.alpha + x;
    return group;
  }

  PixelGroups LumaOnly() const { return {{.main = row.main}}; }

  /// Stands in for the partial group that ends a row of `columns`. That of a source is filled up with its last pixel,
  /// so a chroma mean at the right edge takes in nothing from outside the region. That of a target is copied back.
  class Scratch {
   public:
    [[gnu::noinline]] Scratch(const PixelGroups& groups, uint32_t columns)
        : group_(groups.Group(columns / kPixels)), pixels_(columns % kPixels) {
      if constexpr (kIsSource) CopyPartialGroup<Layout>(group_, pixels_, {main_, cb_, cr_, alpha_}, kPixels);
    }
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;
    [[gnu::noinline]] ~Scratch() {
      if constexpr (!kIsSource) CopyPartialGroup<Layout>({main_, cb_, cr_, alpha_}, pixels_, group_, pixels_);
    }

    PixelGroups Groups() { return {{main_, cb_, cr_, alpha_}}; }

   private:
    uint8_t main_[kPixels * kPixelBytes<Layout>];
    uint8_t cb_[kChromaBlockPixels] = {}, cr_[kChromaBlockPixels] = {};
    uint8_t alpha_[kPixels];
    Row group_;
    uint32_t pixels_;
  };
};

template <class V, class Layout>
PixelGroups<Layout, V::kBytes, const uint8_t> GroupsOf(const SourcePlanes& planes, uint32_t y) {
  return {layout::RowOf<Layout>(planes, y)};
}

template <class V, class Layout>
PixelGroups<Layout, V::kBytes, uint8_t> GroupsOf(const TargetPlanes& planes, uint32_t y) {
  return {layout::RowOf<Layout>(planes, y)};
}

// Out of line, so that one copy of the body's code serves whole and partial groups. Stores cannot alias the local
// body, so what it holds by value stays in registers.
template <class Body, class... Rows>
[[gnu::noinline, gnu::flatten]] void RunGroups(size_t count, const Body& sharedBody, Rows... rows) {
  const Body body = sharedBody;
  for (size_t index = 0; index < count; ++index) body(rows.Group(index)...);
}

/// Calls `body` with the start of each group among the first `columns` of the rows. It should capture by value.
template <class V, class Body, class... Rows>
void WalkGroups(uint32_t columns, const Body& body, const Rows&... rows) {
  RunGroups(columns / V::kBytes, body, rows...);
  if (columns % V::kBytes != 0) RunGroups(1, body, typename Rows::Scratch(rows, columns).Groups()...);
}

/// The same with `body(SourceRow, TargetRow)`, for every row.
template <class V, class From, class To, class Body>
void ConvertGroups(const KernelArgs& args, uint32_t columns, const Body& body) {
  if (columns == 0) return;
  for (uint32_t y = 0; y < args.size.height; ++y) {
    WalkGroups<V>(columns, body, GroupsOf<V, From>(args.source, y), GroupsOf<V, To>(args.target, y));
  }
}

/// Calls `body(upper, lower)` for each two rows that share their chroma. A row without a partner is both.
template <class Body>
void ForEachRowPair(const LineSharing& lines, uint32_t height, const Body& body) {
  for (uint32_t y = 0; y < height; ++y) {
    if (lines.OwnsChroma(y)) body(y, lines.PartnerOf(y, height));
  }
}

/// Walks two rows that share their chroma with `body(upperSource, lowerSource, upperTarget, lowerTarget)`. The lower
/// target has no chroma planes.
template <class V, class From, class To, class Body>
void ConvertRowPair(const KernelArgs& args, uint32_t columns, uint32_t upper, uint32_t lower, const Body& body) {
  WalkGroups<V>(columns, body, GroupsOf<V, From>(args.source, upper), GroupsOf<V, From>(args.source, lower),
                GroupsOf<V, To>(args.target, upper), GroupsOf<V, To>(args.target, lower).LumaOnly());
}

}  // namespace Ixo2::convert
