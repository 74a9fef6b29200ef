#pragma once

#include "ixo2/export.h"
#include "ixo2/image_view.h"
#include "ixo2/status.h"

namespace Ixo2 {

/// Fills the view with the CbCr plane at luma 128: Cb rises from 0 on the left to 255 on the right, and Cr falls from
/// 255 at the top to 0 at the bottom. Alpha becomes 255; an alpha plane without memory is skipped. The last pixel of an
/// odd 4:2:2 width repeats the Cb of the pair before it.
///
/// kMissingMemory: no valid image, or no memory.
/// kUnsupportedFormat: anything but packed 8-bit YCbCr 4:4:4:4, 4:2:2 or 4:2:2:4 in the order CbYCrA, or an alpha
/// plane of another depth than 8 bits.
/// kUnsupportedPacking: a view pitch (GetPitch) that is not a multiple of 4; a field view of an image whose pitch is 6
/// passes.
IXO2_API Status GenerateCrCbGradient(ImageView& view);

}  // namespace Ixo2
