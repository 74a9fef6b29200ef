/*
 * Checks routing, replacing and filling of channels. Most tests let ForEachScene supply pictures,
 * run one operation on the scene's target and pass Expect a formula for each sample, based on its
 * former value and the sources. Small filled pictures serve where exact bytes are easier to read.
 */
#include "composite/fill.h"
#include "scene.h"

namespace Ixo2::test {
namespace {

using namespace formats;
using enum IxoCompositor::ChannelRoutingEnum;

// Four different bytes, so that a value landing in the wrong channel shows.
constexpr uint32_t kValue = 0x44332211;

// The shift brings the sample's own byte of mask and value to the bottom. With a mask byte of 0x3C
// at index 0, 0x11 contributes 0x10 and the bits outside the mask stay. Key samples are single
// bytes and use the low byte throughout.
Formula MaskedFill(uint32_t mask, bool inBytes = false) {
  return [=](const Sample& s) {
    const uint32_t shift = inBytes ? 0 : 8 * s.index;
    return s.inAlphaPlane ? s.former : static_cast<int>((s.former & ~(mask >> shift)) | (kValue & mask) >> shift);
  };
}

TEST(Channels, RoutesFromSourceAndDestination) {
  const Picture source = Filled(Bgra(3, 2), {1, 2, 3, 4});
  // Missing entries route a channel to itself and take it from the destination, as does the
  // unknown kind 2. The last case thus gives source 1, destination 0, source 2 and destination 3.
  const struct {
    std::vector<uint32_t> route;
    std::vector<IxoCompositor::ChannelRoutingEnum> kind;
    Bytes expected;
  } kCases[] = {
      {{}, {}, {5, 6, 7, 8}},
      {{2, 1, 0, 3}, {}, {7, 6, 5, 8}},
      {{3, 3, 3, 3}, {FromSource, FromSource, FromSource, FromSource}, {4, 4, 4, 4}},
      {{1, 0}, {FromSource, static_cast<IxoCompositor::ChannelRoutingEnum>(2), FromSource}, {2, 5, 3, 8}},
  };
  for (const auto& [route, kind, expected] : kCases) {
    const Picture target = Filled(Bgra(3, 2), {5, 6, 7, 8});
    ASSERT_EQ(IxoCompositor().RouteChannels(source.view(), target.view(), route, kind, Style::Best), kOk);
    EXPECT_TRUE(SamePixels(target, Filled(Bgra(3, 2), expected)));
  }
}

TEST(Channels, RoutesInPlaceAndFromTheSourceOnAnyGeometry) {
  const std::vector<uint32_t> swap = {2, 1, 0, 3};
  ForEachScene(Bgra, [&](Scene& scene) {
    // Swapping twice must restore the picture, which fails if a channel is overwritten before it
    // is read.
    for (int twice = 0; twice < 2; ++twice) {
      ASSERT_EQ(IxoCompositor().RouteChannels(scene.target, scene.target, swap, {}, Style::Best), kOk);
    }
    scene.Expect([](const Sample& s) { return s.former; });
    const std::vector<IxoCompositor::ChannelRoutingEnum> kind(4, FromSource);
    ASSERT_EQ(IxoCompositor().RouteChannels(scene.source0, scene.target, swap, kind, Style::Best), kOk);
    scene.Expect([&](const Sample& s) { return s.word0[swap[s.index]]; });
  });
}

TEST(Channels, ASetMaskBitKeepsTheDestination) {
  ForEachScene(Yuv4444, [](Scene& scene) {
    // 0xF9 has bits 1 and 2 clear, so those two channels come from the source; the bits above the
    // fourth must have no effect.
    ASSERT_EQ(IxoCompositor().ReplaceChannels(scene.source0, scene.target, 0xF9, Style::Best), kOk);
    scene.Expect([](const Sample& s) { return s.index == 0 || s.index == 3 ? s.former : s.source0; });
  });
}

TEST(Fill, SetsTheMaskedBitsOfTheRegion) {
  for (const Format& format : {Bgra, Yuv4224, Yuy2, Key}) {
    for (const uint32_t mask : {IxoCompositor::kAllBits, 0xF00FFF3Cu}) {
      SCOPED_TRACE(testing::Message() << format.name << ", mask " << mask);
      ForEachScene(format, {Style::ScalarFloat, Style::Best}, [&](Scene& scene, Style style) {
        ASSERT_EQ(IxoCompositor().Fill(scene.target, kValue, mask, style), kOk);
        scene.Expect(MaskedFill(mask, format.space == ColorSpaceEnum::Key));
      });
    }
  }
}

TEST(Fill, TakesAKeyOfWords) {
  const ImageDescriptor key = WithDepth(Key(5, 2), AggregateBitsPerChannelEnum::Bits32);
  const Picture target(key);
  ASSERT_EQ(IxoCompositor().Fill(target.view(), kValue, IxoCompositor::kAllBits, Style::Best), kOk);
  // The low byte of the value comes first in memory.
  EXPECT_TRUE(SamePixels(target, Filled(key, {0x11, 0x22, 0x33, 0x44})));
}

TEST(Fill, MaskedVectorFormAgrees) {
  ForEachScene(Bgra, [](Scene& scene) {
    // Calls the vector routine directly, with a mask that covers channel 0 fully, channel 1 not at
    // all and half of channels 2 and 3.
    composite::FillWordsMasked_MMX(PlaneOf(scene.target), CommonSize(scene.target), kValue, 0x0FF000FF,
                                   simd::WidestRegisters(ProcessorLevelCap()));
    scene.Expect(MaskedFill(0x0FF000FF));
  });
}

TEST(Fill, AlphaLeavesTheColour) {
  ForEachScene(Yuv4224, {Style::ScalarFixed, Style::Best}, [](Scene& scene, Style style) {
    ASSERT_EQ(IxoCompositor().FillAlpha(scene.target, kValue, style), kOk);
    // Alpha takes the low byte of the value, 0x11.
    scene.Expect([](const Sample& s) { return s.inAlphaPlane ? 0x11 : s.former; });
  });
}

}  // namespace
}  // namespace Ixo2::test
