/*
 * Holds the renderer's settings together with a bitmap header, which is either copied from the
 * caller or filled with defaults.
 */
#include "overlay/render_descriptor.h"

namespace Ixo2::Mixup2 {

// The header is copied, so the caller's may go afterwards, but it must not be null.
CRenderDescriptor::CRenderDescriptor(uint32_t colorspace, bool alphaFlag, Mode mode, FieldSelect fieldSelect,
                                     Dominance dominance, const tagBITMAPINFOHEADEREX* header)
    : mode_(mode),
      fieldSelect_(fieldSelect),
      dominance_(dominance),
      colorspace_(colorspace),
      alphaFlag_(alphaFlag),
      header_(*header) {}

// Reads `alphaFlag_` and `colorspace_`, so both must be set before the call.
void CRenderDescriptor::SetDefaultHeader() {
  header_ = {};
  header_.biSize = kRgbHeaderSize;
  header_.biWidth = 720;
  header_.biHeight = 576;
  header_.biPlanes = kPlanesPacked;
  header_.biBitCount = alphaFlag_ ? 32 : 24;
  header_.biCompression = colorspace_;
  header_.dwExtDataOffset = kRgbHeaderSize;
  header_.dwTag = kHeaderTag;
  header_.dwAlignment = 64;
  header_.dwPixelX = 0x11111;  // Pixels of 16 : 15.
  header_.dwPixelY = 0x10000;
}

}  // namespace Ixo2::Mixup2
