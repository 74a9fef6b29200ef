#pragma once

#include <algorithm>
#include <concepts>
#include <cstddef>
#include <cstdint>

#include "convert/kernel_args.h"
#include "convert/scalar/pixel.h"

// Where each layout keeps the samples of a pixel. A policy has:
//   kGroupWidth, kSharedLines   the pixels of a row, and the lines, that share one chroma sample (the planes
//                               tell which lines);
//   Load(row, x, alpha)         the pixel, with `alpha` where the layout has none;
//   StoreOwn(row, x, pixel)     the samples that belong to this pixel alone;
//   StoreChroma(row, x, cb, cr) those that it shares.
namespace Ixo2::convert::layout {

/// One row of pixels in each plane. The chroma of a target is null where its row does not exist.
template <class Byte>
struct RowPointers {
  Byte* main = nullptr;
  Byte* cb = nullptr;
  Byte* cr = nullptr;
  Byte* alpha = nullptr;
};
using SourceRow = RowPointers<const uint8_t>;
using TargetRow = RowPointers<uint8_t>;

struct Traits {
  static constexpr uint32_t kSharedLines = 1;
  static constexpr bool kPlanar = false;
  static constexpr bool kHasAlphaPlane = false;
};

/// 4:4:4 of three bytes, or 4:4:4:4 with alpha last. The other arguments are the bytes of channels 0 and 1.
template <size_t kBytes, int kFirst, int kSecond>
struct Packed444 : Traits {
  static constexpr uint32_t kGroupWidth = 1;

  static Pixel Load(const SourceRow& row, size_t x, uint8_t alpha) {
    const uint8_t* pixel = row.main + x * kBytes;
    return {pixel[kFirst], pixel[kSecond], pixel[2], kBytes == 4 ? pixel[3] : alpha};
  }
  static void StoreOwn(const TargetRow& row, size_t x, Pixel value) {
    uint8_t* pixel = row.main + x * kBytes;
    pixel[kSecond] = value.c1;
    if constexpr (kBytes == 4) pixel[3] = value.a;
  }
  static void StoreChroma(const TargetRow& row, size_t x, uint8_t cb, uint8_t cr) {
    uint8_t* pixel = row.main + x * kBytes;
    pixel[kFirst] = cb;
    pixel[2] = cr;
  }
};

/// Pairs of four bytes. The first argument is the byte of the first luma.
template <int kLuma, bool kWithAlpha>
struct Packed422 : Traits {
  static constexpr uint32_t kGroupWidth = 2;
  static constexpr bool kHasAlphaPlane = kWithAlpha;
  static constexpr int kCb = 1 - kLuma;

  static Pixel Load(const SourceRow& row, size_t x, uint8_t alpha) {
    const uint8_t* pair = row.main + x / 2 * 4;
    return {pair[kCb], row.main[2 * x + kLuma], pair[kCb + 2], kWithAlpha ? row.alpha[x] : alpha};
  }
  static void StoreOwn(const TargetRow& row, size_t x, Pixel value) {
    row.main[2 * x + kLuma] = value.c1;
    if constexpr (kWithAlpha) row.alpha[x] = value.a;
  }
  static void StoreChroma(const TargetRow& row, size_t x, uint8_t cb, uint8_t cr) {
    uint8_t* pair = row.main + x / 2 * 4;
    pair[kCb] = cb;
    pair[kCb + 2] = cr;
  }
};

template <uint32_t kWidth, uint32_t kLines, bool kBlocked = false>
struct Planar : Traits {
  static constexpr uint32_t kSharedLines = kLines;
  static constexpr uint32_t kGroupWidth = kWidth;
  static constexpr bool kPlanar = true;
  static constexpr size_t kCrShift = kBlocked ? kChromaBlockPixels / 2 : 0;

  static size_t ChromaColumn(size_t x) {
    const size_t inBlock = x % kChromaBlockPixels;
    return kBlocked ? x - inBlock + inBlock / 2 : x / kWidth;
  }
  static Pixel Load(const SourceRow& row, size_t x, uint8_t alpha) {
    return {row.cb[ChromaColumn(x)], row.main[x], row.cr[ChromaColumn(x) + kCrShift], alpha};
  }
  static void StoreOwn(const TargetRow& row, size_t x, Pixel value) { row.main[x] = value.c1; }
  static void StoreChroma(const TargetRow& row, size_t x, uint8_t cb, uint8_t cr) {
    if (!row.cb) return;
    row.cb[ChromaColumn(x)] = cb;
    row.cr[ChromaColumn(x) + kCrShift] = cr;
  }
};

using Bgra = Packed444<4, 0, 1>;
using Rgb24 = Packed444<3, 0, 1>;
using Yuv4444 = Bgra;
using Yuv444 = Rgb24;
using YCbCrA = Packed444<4, 1, 0>;
using YCbCr24 = Packed444<3, 1, 0>;
using Uyvy = Packed422<1, false>;
using Yuy2 = Packed422<0, false>;
using Yuv4224 = Packed422<1, true>;
using Yuv422P = Planar<2, 1>;
using Yuv422PB = Planar<2, 1, true>;
using Yuv411P = Planar<4, 1>;
using Yuv420P = Planar<2, 2>;

/// Premultiplied 4:2:2:4, loaded and stored as straight pixels. A pair's chroma goes with the alpha of its first pixel,
/// which must be stored before it.
struct ShapedYuv4224 : Yuv4224 {
  static Pixel Load(const SourceRow& row, size_t x, uint8_t alpha) {
    const Pixel shaped = Yuv4224::Load(row, x, alpha);
    const uint8_t pairAlpha = row.alpha[x - x % 2];
    return {UnshapeSample(shaped.c0, pairAlpha, kChromaZero), UnshapeSample(shaped.c1, shaped.a, kLumaZero),
            UnshapeSample(shaped.c2, pairAlpha, kChromaZero), shaped.a};
  }
  static void StoreOwn(const TargetRow& row, size_t x, Pixel value) { Yuv4224::StoreOwn(row, x, ShapeYCbCr(value)); }
  static void StoreChroma(const TargetRow& row, size_t x, uint8_t cb, uint8_t cr) {
    const Pixel shaped = ShapeYCbCr({cb, kLumaZero, cr, row.alpha[x]});
    Yuv4224::StoreChroma(row, x, shaped.c0, shaped.c2);
  }
};

template <class Layout>
SourceRow RowOf(const SourcePlanes& planes, uint32_t y) {
  SourceRow row{.main = planes[0].Row(y)};
  if constexpr (Layout::kPlanar) {
    const uint32_t chromaRow = Layout::kSharedLines == 1 ? y : planes.lines.ChromaRowToRead(y, planes.chromaRows);
    row.cb = planes[kCbPlane].Row(chromaRow);
    row.cr = planes[kCrPlane].Row(chromaRow);
  }
  if constexpr (Layout::kHasAlphaPlane) row.alpha = planes[kAlphaPlane].Row(y);
  return row;
}

template <class Layout>
TargetRow RowOf(const TargetPlanes& planes, uint32_t y) {
  TargetRow row{.main = planes[0].Row(y)};
  if constexpr (Layout::kPlanar) {
    if (Layout::kSharedLines == 1 || planes.lines.HasChromaRow(y, planes.chromaRows)) {
      const uint32_t chromaRow = Layout::kSharedLines == 1 ? y : planes.lines.ChromaRow(y);
      row.cb = planes[kCbPlane].Row(chromaRow);
      row.cr = planes[kCrPlane].Row(chromaRow);
    }
  }
  if constexpr (Layout::kHasAlphaPlane) row.alpha = planes[kAlphaPlane].Row(y);
  return row;
}

/// Stores a pixel; its chroma only if it is the first of its group.
template <class Layout>
void StorePixel(const TargetRow& row, size_t x, Pixel pixel, bool firstOfGroup) {
  if constexpr (std::same_as<Layout, Bgra>) {
    StoreUnaligned(row.main + x * sizeof pixel, pixel);  // In one piece, which saves taking the word apart.
  } else {
    Layout::StoreOwn(row, x, pixel);
    if (firstOfGroup) Layout::StoreChroma(row, x, pixel.c0, pixel.c2);
  }
}

}  // namespace Ixo2::convert::layout
