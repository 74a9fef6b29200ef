/*
 * Checks the Image class: the planes it lays out for a descriptor, the arguments it refuses, its
 * alpha channels, its copies and its level queries. Invalid construction shows as a null
 * descriptor, while later changes report a status or the index of the new channel. The tests use
 * lent memory and counted host callbacks to tell who owns a plane and when it is freed.
 */
#include "ixo2/image.h"

#include <gtest/gtest.h>

#include <vector>

#include "host_allocator.h"
#include "image/layout.h"
#include "runtime/arithmetic.h"
#include "support/formats.h"

namespace Ixo2::test {
namespace {

using namespace formats;
using enum AggregateBitsPerChannelEnum;

ChannelDescriptor AlphaChannel(uint32_t width, uint32_t height) {
  ChannelDescriptor channel;
  channel.SetAlpha(0.0f, width, height, ScanStyleEnum::Progressive, FieldPackingEnum::Progressive, 8);
  return channel;
}

ImageDescriptor WithOrder(ImageDescriptor descriptor, ComponentOrderEnum order) {
  descriptor.componentOrder = order;
  return descriptor;
}

TEST(Image, BuildsThePlanesOfEachLayout) {
  struct Channel {
    uint32_t width, height, pitch;
  };
  // Subsampled widths round up to whole groups: 721 Uyvy pixels become 722, or 361 pairs of 4
  // bytes, so the pitch is 1444, and 1444 * 10 / 8 = 1805 at 10 bits. Interleaved channels share
  // one pitch, and a single row has pitch 0. The last case keeps its descriptor but has no
  // channels.
  const struct {
    ImageDescriptor descriptor;
    float bytesPerPixel;
    std::vector<Channel> channels;
  } cases[] = {
      {Bgra(5, 3), 4, {{5, 3, 20}, {5, 3, 20}, {5, 3, 20}, {5, 3, 20}}},
      {WithDepth(Bgra(5, 3), Bits16), 8, {{5, 3, 40}, {5, 3, 40}, {5, 3, 40}, {5, 3, 40}}},
      {Rgb24(5, 3), 3, {{5, 3, 15}, {5, 3, 15}, {5, 3, 15}}},
      {WithDepth(Yuv444(5, 3), Bits10), 3.75f, {{5, 3, 20}, {5, 3, 20}, {5, 3, 20}}},
      {Key(5, 1), 1, {{5, 1, 0}}},
      {WithDepth(Key(100, 2), Bits10), 1.25f, {{100, 2, 128}}},
      {Uyvy(721, 2), 2, {{361, 2, 1444}, {722, 2, 1444}, {361, 2, 1444}}},
      {WithDepth(Uyvy(721, 2), Bits10), 2.5f, {{361, 2, 1805}, {722, 2, 1805}, {361, 2, 1805}}},
      {Yuy2(4, 2), 2, {{4, 2, 8}, {2, 2, 8}, {2, 2, 8}}},
      {Yuv4224(3, 2), 3, {{2, 2, 8}, {4, 2, 8}, {2, 2, 8}, {4, 2, 4}}},
      {Yuv422P(5, 3), 2, {{6, 3, 6}, {3, 3, 3}, {3, 3, 3}}},
      {Yuv422PB(18, 2), 2, {{18, 2, 18}, {9, 2, 32}, {9, 2, 32}}},
      {WithDepth(Yuv420P(719, 575), Bits16), 1.5f, {{720, 576, 720}, {360, 288, 360}, {360, 288, 360}}},
      {Yuv411P(8, 2), 1.5f, {{8, 2, 8}, {2, 2, 2}, {2, 2, 2}}},
      {WithOrder(Yuv4224(4, 2), Order::YCbYCr), 0, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(&c - cases);
    const Image tight(c.descriptor, 1, 1), aligned(c.descriptor, 128);
    ASSERT_NE(tight.GetImageDescriptor(), nullptr);
    ASSERT_EQ(tight.GetNumberOfChannels(), c.channels.size());
    EXPECT_EQ(tight.GetBytesPerPixel(), c.bytesPerPixel);
    for (uint32_t i = 0; i < c.channels.size(); ++i) {
      EXPECT_EQ(tight.GetWidth(i), c.channels[i].width);
      EXPECT_EQ(tight.GetHeight(i), c.channels[i].height);
      EXPECT_EQ(tight.GetPitch(i), c.channels[i].pitch);
      // Without a line alignment argument, pitches round up to 64, so 1805 becomes 1856, while the
      // 0 of a single row stays 0.
      EXPECT_EQ(aligned.GetPitch(i), RoundUp(c.channels[i].pitch, 64));
      EXPECT_TRUE(aligned.GetMemoryPointer(i) && IsAligned(aligned.GetMemoryPointer(i), 128));
    }
    EXPECT_EQ(tight.AreYCrCbBlackAndWhiteLevelsAtITU601(),
              tight.GetColorSpace() == Space::YCbCr && c.bytesPerPixel > 0);
  }
}

TEST(Image, IsInvalidWhenItsPlanesCannotBeRight) {
  uint8_t memory[256];
  uint8_t* planes[] = {memory, memory, nullptr};
  uint32_t pitches[] = {8, 8, 8};
  HostAllocator host;
  // The causes include an order that does not suit the format, a 4:1:1 width of 722 that is no
  // multiple of 4, sizes that overflow 32 bits, a pitch of 15 where four pixels need 16, a missing
  // plane, missing pitches and a missing Free callback.
  const Image images[] = {
      {WithOrder(Yuv422P(4, 2), Order::Bgra), 64},
      {Yuv411P(722, 2), 64},
      {Bgra(0x40000000, 1), 64},
      {Uyvy(0xFFFFFFFF, 1), 64},
      {memory, 15, Bgra(4, 2), 1, 1},
      {memory, 16, Yuv4224(4, 2), 1, 1},
      {planes, pitches, Yuv420P(4, 2), 1, 1},
      {planes, nullptr, Key(4, 2), 1, 1},
      {&host, host.Allocate, nullptr, Bgra(4, 2), 1, 1},
      {&host, host.Allocate, host.Free, 16, Yuv420P(4, 2), 1, 1},
      {&host, host.Allocate, host.Free, pitches, Yuv422PB(8, 2), 1, 1},
  };
  for (const Image& image : images) {
    EXPECT_EQ(image.GetImageDescriptor(), nullptr) << &image - images;
    EXPECT_EQ(image.GetWidth() + image.GetNumberOfChannels() + image.GetPitch(0), 0u);
    // Works on a copy because the images are const; the copy of an invalid image must refuse
    // channels as well.
    EXPECT_EQ(Image(image).AddChannel(AlphaChannel(4, 2), 128), Image::kChannelRefused);
  }
  // No refused image may keep a block obtained from the host.
  EXPECT_EQ(host.liveBlocks, 0);

  // A buffer alignment of 16 is below the default line alignment of 64. Unlike the images above,
  // this one keeps its channels and merely lacks memory.
  const Image misaligned(Bgra(4, 2), 16);
  EXPECT_EQ(misaligned.GetNumberOfChannels(), 4u);
  EXPECT_EQ(misaligned.GetMemoryPointer(0), nullptr);
}

TEST(Image, GainsAndLosesAnAlphaPlane) {
  Image image(Uyvy(8, 2), 64);
  uint8_t memory[16];
  // None of these five failures may leave a trace, since the first success below must still get
  // index 3. They are a description without an alpha channel, an empty channel, a height of 1
  // instead of 2, a pitch of 7 for 8 pixels, and null memory, which has a status of its own.
  EXPECT_EQ(image.SetAlphaChannelDescription(AlphaDescriptionEnum::Opaque), Image::kChannelRefused);
  EXPECT_EQ(image.AddChannel(ChannelDescriptor(), 128), Image::kChannelRefused);
  EXPECT_EQ(image.AddChannel(AlphaChannel(8, 1), 128), Image::kChannelRefused);
  EXPECT_EQ(image.AddChannel(memory, 7, AlphaChannel(8, 2), 1, 1), Image::kChannelRefused);
  EXPECT_EQ(image.AddChannel(nullptr, 8, AlphaChannel(8, 2), 1, 1), Image::kChannelMemoryMissing);

  EXPECT_EQ(image.AddChannel(memory, 8, AlphaChannel(8, 2), 1, 1), 3);
  EXPECT_EQ(image.GetChannelSampling(), Sampling::Sampling4224);
  EXPECT_EQ(image.GetMemoryPointer(kAlphaChannel), memory);
  EXPECT_EQ(image.GetAlphaChannelDescription(), AlphaDescriptionEnum::Varying);

  // Deleting reports kOk even where nothing is removed: channel 1 keeps its memory, and 99 does
  // not exist.
  for (const uint32_t channel : {1u, kAlphaChannel, 99u}) EXPECT_EQ(image.DeleteChannel(channel), kOk);
  EXPECT_EQ(image.GetChannelSampling(), Sampling::Sampling422);
  // The deleted alpha channel keeps its slot, so the next channel gets index 4 rather than 3.
  // Indices end at 15, which makes sixteen slots in all.
  EXPECT_EQ(image.GetNumberOfChannels(), 4u);
  EXPECT_NE(image.GetMemoryPointer(1), nullptr);
  EXPECT_EQ(image.GetMemoryPointer(kAlphaChannel), nullptr);

  for (int32_t index = 4; index < 16; ++index) EXPECT_EQ(image.AddChannel(AlphaChannel(8, 2), 128), index);
  EXPECT_EQ(image.AddChannel(AlphaChannel(8, 2), 128), Image::kChannelRefused);
}

TEST(Image, CopiesSharePlanesButNotTheDescription) {
  HostAllocator host;
  {
    Image copy(Key(1, 1), 64);
    {
      Image image(&host, host.Allocate, host.Free, Uyvy(8, 2), 16, 16);
      image.AddChannel(&host, host.Allocate, host.Free, AlphaChannel(8, 2), 16, 16);
      copy = image;
      // Removes the plane from this image alone; the copy still holds it, so both blocks outlive
      // the image.
      image.DeleteChannel(kAlphaChannel);
      EXPECT_EQ(copy.GetMemoryPointer(0), image.GetMemoryPointer(0));
    }
    EXPECT_EQ(host.liveBlocks, 2);
    // The copy was the last holder of the alpha plane, so its block is freed at once.
    copy.DeleteChannel(kAlphaChannel);
    EXPECT_EQ(host.liveBlocks, 1);
  }
  EXPECT_EQ(host.liveBlocks, 0);
}

TEST(Image, TestsAndSetsLevels) {
  Image rgb(Rgb24(2, 2), 64), video(Uyvy(2, 2), 64);
  EXPECT_EQ(rgb.SetBlackAndWhiteLevel(-0.01f, 0.5f, 0), Image::kLevelOutOfRange);
  // The level is out of range too, but the missing channel is what gets reported.
  EXPECT_EQ(rgb.SetClampLowAndHighLevel(-1.0f, 0.9f, 7), Image::kNoSuchChannel);
  EXPECT_TRUE(rgb.IsBlackLevelAtZero(0, 10) && rgb.IsWhiteLevelAtMax(0, 10) && rgb.IsClampLowLevelAtZero(0, 10));
  // A range that contains no existing channel answers false, whereas one that merely runs past the
  // last channel is judged by those that exist.
  EXPECT_FALSE(rgb.IsWhiteLevelAtMax(3, 0) || rgb.IsBlackLevelAtZero(16, 17));
  EXPECT_EQ(rgb.SetClampLowAndHighLevel(0.0f, 0.9f, 2), kOk);
  // The range 0, 2 covers channels 0 and 1, so the 0.9 of channel 2 first counts with 0, 3.
  EXPECT_TRUE(rgb.IsClampHighLevelAtMax(0, 2));
  EXPECT_FALSE(rgb.IsClampHighLevelAtMax(0, 3));

  // The comparison allows for rounding: 16.4 still passes as 16, but 16.6 does not.
  video.SetBlackAndWhiteLevel(16.4f / 255, 235.0f / 255, 1);
  EXPECT_TRUE(video.AreYCrCbBlackAndWhiteLevelsAtITU601());
  video.SetBlackAndWhiteLevel(16.6f / 255, 235.0f / 255, 1);
  EXPECT_FALSE(video.AreYCrCbBlackAndWhiteLevelsAtITU601());
}

}  // namespace
}  // namespace Ixo2::test
