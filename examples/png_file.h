/*
 * Builds a complete PNG file in memory and writes it in one go. Write turns the view into rows of
 * RGB bytes, Stored wraps these as a zlib stream, and Chunk adds the length, type and checksum
 * that frame each part of the file. Since nothing is compressed, the file is slightly larger than
 * the raw pixels, and those are held in memory several times over while it is built.
 */
#pragma once

#include <ixo2/ixo2.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <string>

// Just enough of PNG to look at a result: 8-bit RGB, not compressed.
namespace png {

inline std::string BigEndian(uint32_t value) {
  return {static_cast<char>(value >> 24), static_cast<char>(value >> 16), static_cast<char>(value >> 8),
          static_cast<char>(value)};
}

inline std::string Chunk(const std::string& type, const std::string& data) {
  // The CRC-32 that PNG prescribes, computed bit by bit with the reversed polynomial. It starts
  // with all bits set and is inverted at the end, and it covers the type and the data but not the
  // length.
  uint32_t crc = ~0u;
  for (const uint8_t byte : type + data) {
    crc ^= byte;
    for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (crc & 1 ? 0xEDB88320 : 0);
  }
  return BigEndian(static_cast<uint32_t>(data.size())) + type + data + BigEndian(~crc);
}

/// A zlib stream of stored blocks.
inline std::string Stored(const std::string& data) {
  // The length field of a stored block has 16 bits, so longer data must be split.
  constexpr size_t kBlock = 0xFFFF;
  std::string stream = "\x78\x01";
  for (size_t at = 0; at < data.size(); at += kBlock) {
    const size_t size = std::min(kBlock, data.size() - at);
    // The block header is a flag for the last block, then the size and its complement, low byte
    // first. For 70,000 bytes the first block holds 65,535 with flag 0; the second holds 4,465, or
    // 0x1171, and starts with 01 71 11 8E EE.
    stream += {at + size == data.size(), static_cast<char>(size), static_cast<char>(size >> 8),
               static_cast<char>(~size), static_cast<char>(~size >> 8)};
    stream.append(data, at, size);
  }
  // The Adler-32 checksum that ends a zlib stream. Both sums stay below 65,521 and so fit 16 bits
  // each; the single byte 'a' (97) makes both 98, which gives 0x00620062.
  uint32_t sum = 1, sumOfSums = 0;
  for (const uint8_t byte : data) {
    sum = (sum + byte) % 65521;
    sumOfSums = (sumOfSums + sum) % 65521;
  }
  return stream + BigEndian(sumOfSums << 16 | sum);
}

/// Writes a view of an 8-bit BGRA, BGR or key image, without its alpha.
inline bool Write(const std::string& path, const Ixo2::ImageView& view) {
  const auto pixelBytes = static_cast<uint32_t>(view.GetImage()->GetBytesPerPixel());
  std::string rows;
  const auto* row = static_cast<const char*>(view.GetMemoryPointer(0));
  for (uint32_t y = 0; y < view.GetHeight(); ++y, row += view.GetPitch(0)) {
    rows += '\0';  // No filter.
    for (uint32_t x = 0; x < view.GetWidth(); ++x) {
      // Swaps BGR to RGB. With 3 or 4 bytes per pixel the remainder changes nothing, and a fourth
      // byte is never read; with 1 byte all three indices become 0, so a key sample is repeated as
      // grey.
      for (const uint32_t component : {2, 1, 0}) rows += row[x * pixelBytes + component % pixelBytes];
    }
  }
  // After the size come 8 bits per sample, colour type 2 for RGB, and zeros for the standard
  // compression and filter methods and no interlacing.
  const std::string header = BigEndian(view.GetWidth()) + BigEndian(view.GetHeight()) + std::string{8, 2, 0, 0, 0};
  // Binary mode keeps the newline bytes of the signature and the pixels from being translated on
  // Windows.
  std::ofstream file(path, std::ios::binary);
  file << "\x89PNG\r\n\x1A\n" << Chunk("IHDR", header) << Chunk("IDAT", Stored(rows)) << Chunk("IEND", "");
  // Closing before the check flushes the buffer, so a late failure such as a full disk also shows
  // in the result. A file that could not be opened is reported the same way.
  file.close();
  return !file.fail();
}

}  // namespace png
