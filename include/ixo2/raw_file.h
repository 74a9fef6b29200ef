#pragma once

#include <cstdint>

#include "ixo2/export.h"
#include "ixo2/image_view.h"

// A raw file has no header: it is rows of R, G, B(, A) pixels. In memory the same pixels are B, G, R, A.
//
// All four functions move min(width, limit) pixels of min(height, limit) rows, and the file holds just those: reading
// does not skip the pixels of a wider file. They return false for a bad argument (the file is then untouched), a file
// that does not open, a failed write, and a file that ends early (the missing bytes are read as 0).

namespace Ixo2 {

/// Raw files of 3 or 4 bytes per pixel, to and from a packed 8-bit image of 4 bytes per pixel. The image's size is the
/// limit. The view's region and field and the image's origin are ignored: rows move in stored order.
class IXO2_API FileIO {
 public:
  /// With 3 bytes per pixel, alpha becomes 255.
  bool ReadRaw(const char* path, uint32_t width, uint32_t height, uint32_t bytesPerPixel, ImageView& view);
  bool WriteRaw(const char* path, uint32_t width, uint32_t height, uint32_t bytesPerPixel, ImageView& view);
};

}  // namespace Ixo2

/// Raw files that hold the first 0 to 4 of each pixel's R, G, B, A, to and from a bare array.
/// The pitch is in bytes, and is read as signed.
class IXO2_API ImageImport {
 public:
  /// Components that the file lacks become 0, alpha too.
  bool FileReadRaw(const char* name, uint32_t width, uint32_t height, uint32_t bytesPerPixel, uint32_t* data,
                   uint32_t widthLimit, uint32_t heightLimit, uint32_t pitch);
  bool FileWriteRaw(const char* name, uint32_t width, uint32_t height, uint32_t bytesPerPixel, uint32_t* data,
                    uint32_t widthLimit, uint32_t heightLimit, uint32_t pitch);
};
