/*
 * Moves pixels between 4-byte rows in memory and raw files that hold nothing but rows of 3 or 4
 * bytes per pixel for images, or up to 4 for bare memory. FileIO takes an image through a view,
 * and ImageImport takes a bare pointer with its limits and pitch. Both clip the size with Limited
 * and share ReadPixels and WritePixels, which go through a buffer of one row and reorder the
 * components.
 */
#include "ixo2/raw_file.h"

#include <algorithm>
#include <fstream>
#include <vector>

#include "image/view_checks.h"

namespace Ixo2 {
namespace {

constexpr uint32_t kPixelBytes = 4;
// Where R, G, B and A of the file lie in a pixel in memory.
constexpr uint32_t kMemoryOrder[kPixelBytes] = {2, 1, 0, 3};

bool ReadPixels(const char* path, uint32_t bytesPerPixel, uint8_t missingByte, Plane pixels, Size size) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return false;
  std::vector<char> row(size_t{size.width} * bytesPerPixel);
  for (uint32_t y = 0; y < size.height; ++y) {
    file.read(row.data(), std::ssize(row));
    // A short file leaves the rest of this row at 0. The stream has then failed, so later reads
    // deliver nothing and the remaining rows become 0 too.
    std::fill(row.begin() + file.gcount(), row.end(), 0);
    for (size_t x = 0; x < size.width; ++x) {
      for (uint32_t i = 0; i < kPixelBytes; ++i) {
        // With 3 bytes per pixel, i = 3 has no byte in the file and memory byte 3 gets
        // missingByte. The file's first byte goes to memory byte 2.
        pixels.Row(y)[x * kPixelBytes + kMemoryOrder[i]] = i < bytesPerPixel ? row[x * bytesPerPixel + i] : missingByte;
      }
    }
  }
  // False after a short file, although the pixels have been written by then.
  return !file.fail();
}

bool WritePixels(const char* path, uint32_t bytesPerPixel, ConstPlane pixels, Size size) {
  std::vector<char> row(size_t{size.width} * bytesPerPixel);
  // Opening empties a file that already exists, even if no row follows.
  std::ofstream file(path, std::ios::binary);
  for (uint32_t y = 0; y < size.height && file; ++y) {
    for (size_t x = 0; x < size.width; ++x) {
      for (uint32_t i = 0; i < bytesPerPixel; ++i) {
        row[x * bytesPerPixel + i] = static_cast<char>(pixels.Row(y)[x * kPixelBytes + kMemoryOrder[i]]);
      }
    }
    file.write(row.data(), std::ssize(row));
  }
  // Closing writes out what is still buffered, so a disk error at that point is caught by the test
  // below.
  file.close();
  return !file.fail();
}

bool CanTransfer(const char* path, uint32_t bytesPerPixel, const ImageView& view) {
  // Four bytes per pixel at 8 bits leaves packed 4:4:4:4, the layout that kMemoryOrder addresses.
  return path && (bytesPerPixel == 3 || bytesPerPixel == 4) && HasMemory(view) && IsPacked8Bit(view, kPixelBytes);
}

// Takes the rows as they lie in the buffer, with a positive pitch. The view's region and field and
// the image's origin play no part in the transfer.
Plane StoredRows(const Image& image) {
  return {static_cast<uint8_t*>(image.GetMemoryPointer(0)), static_cast<ptrdiff_t>(image.GetPitch(0))};
}

Plane StoredRows(uint32_t* data, uint32_t pitch) {
  // Going through int32_t restores the sign of a negative pitch that was passed as unsigned:
  // 4294967232 becomes -64.
  return {reinterpret_cast<uint8_t*>(data), static_cast<int32_t>(pitch)};
}

// When one side is 0, no memory vouches for the other, which must then not size a row buffer or a loop.
Size Limited(uint32_t width, uint32_t height, uint32_t widthLimit, uint32_t heightLimit) {
  const Size size{std::min(width, widthLimit), std::min(height, heightLimit)};
  return size.IsEmpty() ? Size{} : size;
}

}  // namespace

bool FileIO::ReadRaw(const char* path, uint32_t width, uint32_t height, uint32_t bytesPerPixel, ImageView& view) {
  if (!CanTransfer(path, bytesPerPixel, view)) return false;
  const Image& image = *view.GetImage();
  // Alpha that the file lacks becomes 255, the largest value; FileReadRaw below puts 0 there.
  return ReadPixels(path, bytesPerPixel, 255, StoredRows(image),
                    Limited(width, height, image.GetWidth(), image.GetHeight()));
}

bool FileIO::WriteRaw(const char* path, uint32_t width, uint32_t height, uint32_t bytesPerPixel, ImageView& view) {
  if (!CanTransfer(path, bytesPerPixel, view)) return false;
  const Image& image = *view.GetImage();
  return WritePixels(path, bytesPerPixel, StoredRows(image),
                     Limited(width, height, image.GetWidth(), image.GetHeight()));
}

}  // namespace Ixo2

bool ImageImport::FileReadRaw(const char* name, uint32_t width, uint32_t height, uint32_t bytesPerPixel, uint32_t* data,
                              uint32_t widthLimit, uint32_t heightLimit, uint32_t pitch) {
  using namespace Ixo2;
  // More than 4 bytes per pixel would index past the end of kMemoryOrder in WritePixels.
  if (!name || !data || bytesPerPixel > kPixelBytes) return false;
  return ReadPixels(name, bytesPerPixel, 0, StoredRows(data, pitch), Limited(width, height, widthLimit, heightLimit));
}

bool ImageImport::FileWriteRaw(const char* name, uint32_t width, uint32_t height, uint32_t bytesPerPixel,
                               uint32_t* data, uint32_t widthLimit, uint32_t heightLimit, uint32_t pitch) {
  using namespace Ixo2;
  if (!name || !data || bytesPerPixel > kPixelBytes) return false;
  // The limits are the caller's word on how much memory data has; nothing here can check them.
  return WritePixels(name, bytesPerPixel, StoredRows(data, pitch), Limited(width, height, widthLimit, heightLimit));
}
