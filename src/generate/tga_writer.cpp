/*
 * Draws a gradient pattern in memory and stores it as an uncompressed grey TGA file. The public
 * method checks the ranges, narrows the arguments and turns a failed allocation into a status.
 * DrawAndWrite then has WGrGenerateGradient fill the pixels and writes header, pixels, extension
 * area (two-byte samples only) and footer. That order is fixed, because the footer holds the
 * extension's offset in the file.
 */
#include <algorithm>
#include <array>
#include <fstream>
#include <memory>
#include <new>
#include <string_view>

#include "generate/request.h"
#include "runtime/arithmetic.h"

namespace Ixo2::generate {
namespace {

// The header keeps each side in a 16-bit field.
constexpr uint32_t kMaxSide = 65535;
constexpr uint16_t kHeaderBytes = 18, kExtensionBytes = 592, kFooterBytes = 26;
constexpr char kGreyImage = 3, kDeepGreyImage = 35;
constexpr char kTopRowFirst = 0x20;
constexpr uint32_t kDeepBits = 14;
constexpr std::string_view kSignature = "TRUEVISION-XFILE.";

struct TgaBlocks {
  std::array<char, kHeaderBytes> header{};
  std::array<char, kExtensionBytes> extension{};  // Only files of 16 bits have it.
  std::array<char, kFooterBytes> footer{};
};

TgaBlocks BuildTGAHeaders(uint16_t width, uint16_t height, uint16_t bytesPerSample, uint32_t pixelBytes) {
  TgaBlocks blocks;
  auto& [header, extension, footer] = blocks;
  header[2] = bytesPerSample == 2 ? kDeepGreyImage : kGreyImage;
  StoreUnaligned(&header[12], width);
  StoreUnaligned(&header[14], height);
  header[16] = static_cast<char>(8 * bytesPerSample);
  header[17] = kTopRowFirst;
  // The 17 characters fill bytes 8 to 24 of the footer, and byte 25 stays zero from the
  // initialiser, which ends the signature as the format requires.
  std::ranges::copy(kSignature, &footer[8]);
  StoreUnaligned(&extension[0], kExtensionBytes);
  extension[469] = ' ';  // The software version has no letter.
  // For one-byte samples the extension offset in the footer stays 0, which tells readers that
  // there is no extension area.
  if (bytesPerSample != 2) return blocks;

  // The standard extension area ends at 495. Readers of the deep format expect these fields after it.
  extension[495] = '0';
  StoreUnaligned<uint16_t>(&extension[500], 1);
  StoreUnaligned<uint16_t>(&extension[502], 8 * bytesPerSample);
  StoreUnaligned<uint16_t>(&extension[504], 0x810E);
  StoreUnaligned<uint16_t>(&extension[510], 1);
  for (const size_t offset : {548, 552, 556}) StoreUnaligned<uint32_t>(&extension[offset], (1u << kDeepBits) - 1);
  // The extension follows the pixels directly: a 4 by 2 picture has 16 pixel bytes, so it starts
  // at 18 + 16 = 34. The sum cannot wrap, since DrawAndWrite has checked it.
  StoreUnaligned<uint32_t>(&footer[0], kHeaderBytes + pixelBytes);
  return blocks;
}

Status DrawAndWrite(const char* path, uint32_t code, uint16_t width, uint16_t height, uint16_t bytesPerSample) {
  const bool deep = bytesPerSample == 2;
  // Widened before multiplying, as 65535 by 65535 two-byte samples need 8589672450 bytes, more
  // than 32 bits hold.
  const uint64_t pixelBytes = uint64_t{width} * height * bytesPerSample;
  if (!Fits32Bits(kHeaderBytes + pixelBytes)) return kOutOfMemory;
  const auto pixels = std::make_unique_for_overwrite<char[]>(static_cast<size_t>(pixelBytes));

  // The pitch has no padding, so the pixels can go to the file in one write. Deep samples peak at
  // 255 << 6 = 16320, the 8-bit white moved up to 14 bits.
  WGrGradientData request{.width = width,
                          .height = height,
                          .pitch = width * bytesPerSample,
                          .bitsPerSample = deep ? 16u : 8u,
                          .significantBits = deep ? kDeepBits : 8u,
                          .maxValue = deep ? 255u << (kDeepBits - 8) : 255u,
                          .pixels = pixels.get(),
                          .aspect = 4.0f / 3,
                          .sizeFraction = 1.0f / 12};
  // The pattern is drawn before the path is looked at, so a bad request is reported ahead of a
  // null path.
  if (const Status status = WGrGenerateGradient(&request, code); status != kOk) return status;
  if (!path) return kFileNotWritten;

  const TgaBlocks blocks = BuildTGAHeaders(width, height, bytesPerSample, static_cast<uint32_t>(pixelBytes));
  std::ofstream file(path, std::ios::binary);
  file.write(blocks.header.data(), kHeaderBytes);
  file.write(pixels.get(), static_cast<std::streamsize>(pixelBytes));
  if (deep) file.write(blocks.extension.data(), kExtensionBytes);
  file.write(blocks.footer.data(), kFooterBytes);
  // Closing flushes the stream, so an error that shows up only then still reaches the fail() test
  // below.
  file.close();
  return file.fail() ? kFileNotWritten : kOk;
}

}  // namespace
}  // namespace Ixo2::generate

Ixo2::Status GradientGenerator2::writeGradientPatternToTGAfile(const char* path, uint32_t code, uint32_t width,
                                                               uint32_t height, uint32_t bytesPerSample) {
  using namespace Ixo2::generate;
  if (bytesPerSample > 2) return kBadSampleSize;
  // Must come before the casts to 16 bits, which would turn 65536 into 0.
  if (width > kMaxSide || height > kMaxSide) return kBadGeometry;
  try {
    return DrawAndWrite(path, code, static_cast<uint16_t>(width), static_cast<uint16_t>(height),
                        static_cast<uint16_t>(bytesPerSample));
  } catch (const std::bad_alloc&) {
    return kOutOfMemory;
  }
}
