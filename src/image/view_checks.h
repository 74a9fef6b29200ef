#pragma once

#include <cstdint>

#include "image/layout.h"
#include "image/plane.h"
#include "ixo2/image_view.h"

// The questions that every front asks before it hands planes to a kernel.
// Each is false for a view without a valid image.
namespace Ixo2 {

bool HasImage(const ImageView& view);

/// Whether the image has the channels of its layout, and memory for its colour planes (a key image: for its one plane).
/// A separate alpha plane is not asked for.
bool HasMemory(const ImageView& view);

/// Whether the samples of the first plane have 8 bits.
bool Is8Bit(const ImageView& view);

/// Whether the first plane is packed 8-bit pixels of this size:
/// 1 for a key, 2 for 4:2:2(:4), 3 for 4:4:4, 4 for 4:4:4:4.
bool IsPacked8Bit(const ImageView& view, uint32_t bytesPerPixel);

/// Packed 8-bit 4:2:2 in the order Cb, Y0, Cr, Y1, with or without an alpha plane.
bool IsUyvy(const ImageView& view);

bool IsYCbCr(const ImageView& view);

/// Whether the sampling is 4:2:2:4, of any packing and depth. The alpha plane may still lack memory.
bool Is4224(const ImageView& view);

/// Whether channel kAlphaChannel is a plane of its own with memory and 8-bit samples, as in 4:2:2:4.
bool HasAlphaPlane(const ImageView& view);

/// Whether a 4:2:2 image has an alpha plane with memory, but of another depth than 8 bits.
bool HasDeepAlphaPlane(const ImageView& view);

}  // namespace Ixo2
