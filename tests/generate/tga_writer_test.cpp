/*
 * Compares whole TGA files, byte by byte, with ones assembled in the test from a header, the rows
 * of the matching DrawWipe pattern, an extra block for 16-bit samples and the footer. Failures are
 * checked by status, and refused parameters must also leave an existing file as it was.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "grey.h"
#include "support/temporary_file.h"

namespace Ixo2::test {
namespace {

// Overwrites bytes in place and does not grow the file, so the caller resizes it first.
void Put(Bytes& file, size_t offset, const Bytes& bytes) { std::ranges::copy(bytes, file.begin() + offset); }

TEST(TgaWriter, FilesHoldThePatternBetweenHeaderAndFooter) {
  for (const uint8_t depth : {1, 2}) {
    const bool deep = depth == 2;
    const uint8_t type = deep ? 35 : 3, bits = 8 * depth;
    // Sizes are stored low byte first, so 44, 1 is 44 + 256 = 300.
    Bytes expected{0, 0, type, 0, 0, 0, 0, 0, 0, 0, 0, 0, 44, 1, 48, 0, bits, 0x20};
    for (const Samples& row : DrawWipe(310, {300, 48, 4.0f / 3, 1.0f / 12, bits, deep ? 16320u : 255u})) {
      for (const int sample : row) {
        for (int i = 0; i < depth; ++i) expected.push_back(static_cast<uint8_t>(sample >> 8 * i));
      }
    }
    const size_t end = expected.size();
    // The added bytes are all zero; only the fields that differ are filled in below.
    expected.resize(end + (deep ? 592 : 0) + 8);
    if (deep) {
      Put(expected, end, {0x50, 0x02});
      Put(expected, end + 469, {' '});
      Put(expected, end + 495, {'0', 0, 0, 0, 0, 1, 0, 16, 0, 0x0E, 0x81, 0, 0, 0, 0, 1});
      Put(expected, end + 548, {0xFF, 0x3F, 0, 0, 0xFF, 0x3F, 0, 0, 0xFF, 0x3F});
      // The footer refers to the start of the extra block, which follows 18 header bytes and 300 *
      // 48 * 2 sample bytes: 28818.
      Put(expected, end + 592, {28818 % 256, 28818 / 256});
    }
    // The loop also visits the zero that ends the literal, which is the last byte of the file.
    for (const char letter : "TRUEVISION-XFILE.") expected.push_back(letter);

    const TemporaryFile file;
    ASSERT_EQ(writeGradientPatternToTGAfile(file.path(), 310, 300, 48, depth), kOk);
    EXPECT_EQ(file.Read(), expected);
  }
}

TEST(TgaWriter, ARefusalLeavesTheFileAlone) {
  // A height of 65536 + 8 would look like a valid 8 if it were cut to 16 bits, and the last case
  // needs more than 8 billion bytes.
  const struct {
    Status status;
    uint32_t code, width, height, depth;
  } cases[] = {{kUnknownCode, 124, 8, 8, 1},      {kBadGeometry, 1, 7, 8, 1},         {kBadGeometry, 1, 0, 8, 1},
               {kBadGeometry, 1, 8, 8, 0},        {kBadGeometry, 1, 8, 65536 + 8, 1}, {kBadSampleSize, 1, 8, 8, 3},
               {kOutOfMemory, 1, 65535, 65535, 2}};
  const TemporaryFile file;
  file.Write({1, 2, 3});
  for (const auto& c : cases) {
    EXPECT_EQ(writeGradientPatternToTGAfile(file.path(), c.code, c.width, c.height, c.depth), c.status);
  }
  EXPECT_EQ(file.Read(), (Bytes{1, 2, 3}));
}

TEST(TgaWriter, FileErrorsAreReported) {
  const TemporaryFile missingFolder;
  // The parent of this path is a temporary file's own name, not a folder, so the file cannot be
  // created.
  EXPECT_EQ(writeGradientPatternToTGAfile((missingFolder.path() + std::string("/a.tga")).c_str(), 1, 8, 8, 1),
            kFileNotWritten);
  EXPECT_EQ(writeGradientPatternToTGAfile(nullptr, 1, 8, 8, 1), kFileNotWritten);
  // On Linux this device can be opened but refuses each write for lack of space, which tests
  // errors that come after opening.
  if (std::filesystem::exists("/dev/full")) {
    EXPECT_EQ(writeGradientPatternToTGAfile("/dev/full", 1, 8, 8, 1), kFileNotWritten);
  }
}

}  // namespace
}  // namespace Ixo2::test
