/*
 * Builds image descriptors from named constants. A Format holds what defines the layout, and
 * calling it with a size adds a progressive scan, top-down origin and straight alpha. The free
 * functions take a descriptor by value, replace a field or two and return it, so calls can be
 * nested and the constants stay unchanged.
 */
#pragma once

#include <cstdint>

#include "ixo2/image_descriptor.h"

// Descriptions of the common layouts, for tests and benchmarks: `formats::Uyvy(720, 576)`, `Bt709(formats::Uyvy(8,
// 2))`.
namespace Ixo2::test {

/// A layout without a size. Calling it with one gives the description.
struct Format {
  // A label only; the call operator does not put it into the descriptor.
  const char* name;
  ColorSpaceEnum space;
  AggregateChannelSamplingEnum sampling;
  ComponentOrderEnum order;
  // Packed by default, so planar formats have to name their packing.
  PixelPackingEnum packing = PixelPackingEnum::Packed;

  ImageDescriptor operator()(uint32_t width, uint32_t height) const {
    // The values are matched by position, so their order must follow ImageDescriptor. Color space
    // detail and bits per channel are not given here; Bt709 and WithDepth set them afterwards.
    return {width,
            height,
            space,
            sampling,
            order,
            packing,
            ScanStyleEnum::Progressive,
            FieldPackingEnum::Progressive,
            OriginEnum::TopDown,
            1.0f,
            ShapedEnum::Straight};
  }
};

namespace formats {

using Space = ColorSpaceEnum;
using Sampling = AggregateChannelSamplingEnum;
using Order = ComponentOrderEnum;
inline constexpr auto kPlanar = PixelPackingEnum::Planar;

inline constexpr Format Bgra{"BGRA", Space::Rgb, Sampling::Sampling4444, Order::Bgra};
inline constexpr Format Rgb24{"RGB24", Space::Rgb, Sampling::Sampling444, Order::Bgra};
// Differs from Bgra only in its color space, so code that looks at sampling and order alone cannot
// tell the two apart.
inline constexpr Format Key{"key", Space::Key, Sampling::Sampling4444, Order::Bgra};
inline constexpr Format Yuv4444{"YUV4444", Space::YCbCr, Sampling::Sampling4444, Order::CbYCrA};
inline constexpr Format YCbCrA{"YCbCrA", Space::YCbCr, Sampling::Sampling4444, Order::YCbCrA};
inline constexpr Format Yuv444{"YUV444", Space::YCbCr, Sampling::Sampling444, Order::CbYCrA};
inline constexpr Format YCbCr24{"YCbCr24", Space::YCbCr, Sampling::Sampling444, Order::YCbCrA};
inline constexpr Format Uyvy{"UYVY", Space::YCbCr, Sampling::Sampling422, Order::CbYCrA};
// Same sampling as Uyvy, but with luma in the even bytes of a row instead of the odd ones.
inline constexpr Format Yuy2{"YUY2", Space::YCbCr, Sampling::Sampling422, Order::YCbYCr};
inline constexpr Format Yuv4224{"YUV4224", Space::YCbCr, Sampling::Sampling4224, Order::CbYCrA};
inline constexpr Format Yuv422P{"YUV422P", Space::YCbCr, Sampling::Sampling422, Order::Planar, kPlanar};
// Differs from Yuv422P only in the component order, which changes how chroma bytes map to pixels.
inline constexpr Format Yuv422PB{"YUV422PB", Space::YCbCr, Sampling::Sampling422, Order::PlanarBlocked, kPlanar};
inline constexpr Format Yuv420P{"YUV420P", Space::YCbCr, Sampling::Sampling420, Order::Planar, kPlanar};
inline constexpr Format Yuv411P{"YUV411P", Space::YCbCr, Sampling::Sampling411, Order::Planar, kPlanar};

}  // namespace formats

inline ImageDescriptor Bt709(ImageDescriptor descriptor) {
  descriptor.colorSpaceDetail = ColorSpaceDetailEnum::Bt709;
  return descriptor;
}

// Replaces the Straight that Format sets; pass another value to choose a different shaping.
inline ImageDescriptor Shaped(ImageDescriptor descriptor, ShapedEnum shaping = ShapedEnum::Shaped) {
  descriptor.pixelShaping = shaping;
  return descriptor;
}

// Scan style and field packing change together, because Format sets both to Progressive and one
// alone would describe a mixture.
inline ImageDescriptor Interlaced(ImageDescriptor descriptor, ScanStyleEnum scan = ScanStyleEnum::InterlacedEvenFirst) {
  descriptor.scanStyle = scan;
  descriptor.fieldPacking = FieldPackingEnum::Interleaved;
  return descriptor;
}

inline ImageDescriptor WithDepth(ImageDescriptor descriptor, AggregateBitsPerChannelEnum bits) {
  descriptor.bitsPerChannel = bits;
  return descriptor;
}

}  // namespace Ixo2::test
