/*
 * Writes and reads headerless pixel files through FileIO, which takes views, and ImageImport,
 * which takes bare word arrays with a pitch. The tests pin down the byte order in the file, the
 * clipping to the picture's size, the alpha given to three-byte pixels, and what remains after a
 * failure.
 */
#include "ixo2/raw_file.h"

#include <gmock/gmock.h>

#include "support/picture.h"
#include "support/temporary_file.h"

namespace Ixo2::test {
namespace {

using testing::ElementsAre;

TEST(RawFile, WritingThenReadingRestoresThePicture) {
  const TemporaryFile file;
  // The second picture has another pitch and seed, so equality can come neither from copied
  // padding nor from equal starting contents.
  const Picture written(formats::Bgra(5, 3), kOddPitch), read(formats::Bgra(5, 3), kTight, 2);
  ASSERT_TRUE(FileIO().WriteRaw(file.path(), 1000, 1000, 4, written.view()));
  EXPECT_EQ(file.Read().size(), 5u * 3 * 4);
  ASSERT_TRUE(FileIO().ReadRaw(file.path(), 1000, 1000, 4, read.view()));
  EXPECT_TRUE(SamePixels(read, written));
}

TEST(RawFile, HoldsRedFirstAndTheTwoReadersDifferInAlpha) {
  const TemporaryFile file;
  uint32_t words[] = {0x770A141E, 0, 0x7728323C, 0};
  // The array is 1 wide, which limits the requested width of 2, and the pitch of 8 bytes skips
  // every second word. 0x0A141E is written as 10, 20, 30, without its top byte.
  ASSERT_TRUE(ImageImport().FileWriteRaw(file.path(), 2, 2, 3, words, 1, 9, 8));
  EXPECT_THAT(file.Read(), ElementsAre(10, 20, 30, 40, 50, 60));

  const Picture picture(formats::Bgra(2, 1));
  ASSERT_TRUE(FileIO().ReadRaw(file.path(), 2, 1, 3, picture.view()));
  EXPECT_THAT(picture.Pixels(), ElementsAre(30, 20, 10, 255, 60, 50, 40, 255));

  // The file ends after two of the three pixels.
  EXPECT_FALSE(ImageImport().FileReadRaw(file.path(), 3, 1, 3, words, 4, 1, 16));
  // The pixels read before the end are delivered with alpha 0, not 255, and the missing third one
  // is cleared.
  EXPECT_THAT(words, ElementsAre(0x000A141E, 0x0028323C, 0, 0));
}

TEST(RawFile, BareArraysStepByTheSignedBytePitch) {
  const TemporaryFile file;
  // Bottom-up storage makes the pitch negative, so the pointer must be that of row 0.
  const Picture written(formats::Bgra(5, 3), kBottomUp), read(formats::Bgra(5, 3), kOddPitch, 2);
  const auto words = [](const Picture& picture) { return reinterpret_cast<uint32_t*>(picture.Row(0)); };
  ASSERT_TRUE(ImageImport().FileWriteRaw(file.path(), 5, 3, 4, words(written), 5, 3, written.view().GetPitch(0)));
  ASSERT_TRUE(ImageImport().FileReadRaw(file.path(), 5, 3, 4, words(read), 5, 3, read.view().GetPitch(0)));
  EXPECT_TRUE(SamePixels(read, written));

  // Zero rows succeed despite the huge width, and replace the earlier contents with an empty file.
  ASSERT_TRUE(ImageImport().FileWriteRaw(file.path(), UINT32_MAX, 0, 4, words(written), UINT32_MAX, 3, 0));
  EXPECT_TRUE(file.Read().empty());
}

TEST(RawFile, ARefusedWriteLeavesTheFileAlone) {
  const TemporaryFile file;
  file.Write({1, 2, 3});
  const Picture bgra(formats::Bgra(2, 2)), rgb(formats::Rgb24(2, 2));
  ImageView none;
  uint32_t word = 0;
  EXPECT_FALSE(FileIO().WriteRaw(file.path(), 2, 2, 2, bgra.view()));
  EXPECT_FALSE(FileIO().WriteRaw(file.path(), 2, 2, 3, rgb.view()));
  EXPECT_FALSE(FileIO().WriteRaw(file.path(), 2, 2, 3, none));
  EXPECT_FALSE(FileIO().WriteRaw(nullptr, 2, 2, 3, bgra.view()));
  EXPECT_FALSE(ImageImport().FileWriteRaw(file.path(), 1, 1, 5, &word, 1, 1, 4));
  EXPECT_FALSE(ImageImport().FileWriteRaw(file.path(), 1, 1, 4, nullptr, 1, 1, 4));
  EXPECT_THAT(file.Read(), ElementsAre(1, 2, 3));
}

TEST(RawFile, ReportsAMissingFileAndAFullDisk) {
  const Picture picture(formats::Bgra(2, 2)), before(picture);
  EXPECT_FALSE(FileIO().ReadRaw(TemporaryFile().path(), 2, 2, 4, picture.view()));
  EXPECT_TRUE(SamePixels(picture, before));
  // Writes to this Linux device fail for lack of space. With just 16 bytes, a buffering writer may
  // not notice before it flushes.
  if (std::filesystem::exists("/dev/full")) {
    EXPECT_FALSE(FileIO().WriteRaw("/dev/full", 2, 2, 4, picture.view()));
  }
}

}  // namespace
}  // namespace Ixo2::test
