#pragma once

#include <cstdint>

#include "convert/format_codes.h"
#include "support/picture.h"

namespace Ixo2::test {

/// Noise with this code. The image can be larger than asked, since it holds whole chroma groups.
inline Picture PictureOf(PixelFormatCode code, uint32_t width, uint32_t height, Storage storage = {},
                         uint32_t seed = 1) {
  Picture picture(DescriptorOf(code, width, height), storage, seed);
  SetLevelsOf(code, picture.image());
  return picture;
}

}  // namespace Ixo2::test
