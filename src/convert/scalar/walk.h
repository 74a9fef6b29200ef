#pragma once

#include <cstdint>

#include "convert/kernel_args.h"
#include "convert/scalar/layouts.h"
#include "convert/scalar/pixel.h"

// The two loops of the scalar kernels. Each takes two layouts and a step, `Pixel step(Pixel)`, and covers every row
// from `firstColumn` on, which lets it finish the rows of a vector kernel. That column starts a chroma group of both
// layouts. Both work in place.
namespace Ixo2::convert {

inline PixelTransform TransformOf(const KernelArgs& args) { return {args.params.transform}; }

/// Planar sources give the step an alpha of 0, the other sources without alpha the converter's value.
template <class From>
uint8_t MissingAlpha(const KernelArgs& args) {
  return From::kPlanar ? 0 : args.alpha;
}

/// Calls `body(x, count)` for each group of kWidth columns; only the last can be shorter.
template <uint32_t kWidth, class Body>
void ForEachColumnGroup(uint32_t firstColumn, uint32_t width, Body body) {
  size_t group = firstColumn / kWidth;
  for (; group < width / kWidth; ++group) body(group * kWidth, kWidth);
  if (group * kWidth < width) body(group * kWidth, width % kWidth);
}

/// A group of the target takes the chroma of its first pixel.
template <class From, class To, class Step>
[[gnu::flatten]] void ConvertPixels(const KernelArgs& args, Step step, uint32_t firstColumn = 0) {
  constexpr uint32_t kWidth = std::max(From::kGroupWidth, To::kGroupWidth);
  if (firstColumn >= args.size.width) return;
  const uint8_t alpha = MissingAlpha<From>(args);
  for (uint32_t y = 0; y < args.size.height; ++y) {
    const layout::SourceRow from = layout::RowOf<From>(args.source, y);
    const layout::TargetRow to = layout::RowOf<To>(args.target, y);
    const bool ownsChroma = args.target.lines.OwnsChroma(y);
    ForEachColumnGroup<kWidth>(firstColumn, args.size.width, [&](size_t x, uint32_t count) {
      Pixel pixels[kWidth] = {};
      for (uint32_t i = 0; i < count; ++i) pixels[i] = step(From::Load(from, x + i, alpha));
      for (uint32_t i = 0; i < count; ++i) {
        layout::StorePixel<To>(to, x + i, pixels[i], ownsChroma && i % To::kGroupWidth == 0);
      }
    });
  }
}

/// A group of the target takes the mean of its pixels' chroma after the step, rounded down. A member that the region
/// lacks, past its right edge or on a line that it does not convert, repeats the last one that the group has, so a
/// group of one pixel takes that pixel's chroma.
template <class From, class To, class Step>
[[gnu::flatten]] void ConvertAveraging(const KernelArgs& args, Step step, uint32_t firstColumn = 0) {
  constexpr uint32_t kWidth = To::kGroupWidth;
  constexpr uint32_t kLines = To::kSharedLines;
  constexpr uint32_t kMembers = kWidth * kLines;
  const LineSharing& sharing = args.target.lines;
  if (firstColumn >= args.size.width) return;
  const uint8_t alpha = MissingAlpha<From>(args);

  for (uint32_t y = 0; y < args.size.height; ++y) {
    if (!sharing.OwnsChroma(y)) continue;
    // A lone line is its own partner.
    const uint32_t secondY = kLines == 2 ? sharing.PartnerOf(y, args.size.height) : y;
    const layout::SourceRow from[] = {layout::RowOf<From>(args.source, y), layout::RowOf<From>(args.source, secondY)};
    const layout::TargetRow to[] = {layout::RowOf<To>(args.target, y), layout::RowOf<To>(args.target, secondY)};

    ForEachColumnGroup<kWidth>(firstColumn, args.size.width, [&](size_t x, uint32_t count) {
      uint32_t cb = 0, cr = 0;
      for (uint32_t line = 0; line < kLines; ++line) {
        Pixel pixel{};
        for (uint32_t i = 0; i < kWidth; ++i) {
          if (i < count) {
            pixel = step(From::Load(from[line], x + i, alpha));
            To::StoreOwn(to[line], x + i, pixel);
          }
          cb += pixel.c0;
          cr += pixel.c2;
        }
      }
      To::StoreChroma(to[0], x, static_cast<uint8_t>(cb / kMembers), static_cast<uint8_t>(cr / kMembers));
    });
  }
}

}  // namespace Ixo2::convert
