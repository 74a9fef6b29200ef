#pragma once

#include "ixo2/status.h"
#include "overlay/overlay_bitmap.h"

namespace Ixo2::Mixup2 {

/// Converts whole bitmaps between straight and premultiplied alpha, in place or into a destination at least as large,
/// and marks the destination. Lines are taken in stored order. In 4:2:2 the even pixel's alpha scales a pair's chroma.
///
/// A source without width or height gives kOk and changes nothing. Formats that do not suit give kBitmapRefused.
class CPremultiplier {
 public:
  /// From a straight source, or one without alpha, to a destination with alpha.
  static Status PremultiplyRGB(COverlayBitmap& destination, const COverlayBitmap& source);
  static Status PremultiplyYUV(COverlayBitmap& destination, const COverlayBitmap& source);

  /// From a premultiplied source to a destination with or without alpha. Alpha 0 gives black.
  static Status UnpremultiplyRGB(COverlayBitmap& destination, const COverlayBitmap& source);
  static Status UnpremultiplyYUV(COverlayBitmap& destination, const COverlayBitmap& source);
};

}  // namespace Ixo2::Mixup2
