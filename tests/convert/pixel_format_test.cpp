/*
 * Tests how an image's description becomes a pixel format code, and how a pair of codes loses
 * shaping that has no effect. Descriptions come from two sides: built from the rules, to show that
 * a code leads back to itself, and built by hand, to show which properties count. No pixels are
 * converted here.
 */
#include "convert/pixel_format.h"

#include <utility>

#include "format_pictures.h"

namespace Ixo2::test {
namespace {

using namespace convert;
using enum PixelFormatCode;

PixelFormatCode CodeOf(const Picture& picture) { return GetPixelFormatCode(&picture.image()); }

// A code comes back changed if the image built from its rule is matched by another rule first.
TEST(PixelFormat, NoRuleHidesAnother) {
  for (const PixelFormatCode code : AllImageCodes()) EXPECT_EQ(CodeOf(PictureOf(code, 8, 4)), code);
}

TEST(PixelFormat, ClassifiesDescriptions) {
  using Bits = AggregateBitsPerChannelEnum;
  const std::pair<ImageDescriptor, PixelFormatCode> cases[] = {
      {formats::Bgra(8, 4), Bgra},
      {Shaped(formats::Bgra(8, 4)), ShapedBgra},
      {Shaped(formats::Bgra(8, 4), ShapedEnum::ShapedSecondForm), Unknown},
      {WithDepth(formats::Bgra(8, 4), Bits::Bits16), Unknown},
      {Shaped(formats::Uyvy(8, 4)), Uyvy},
      {Bt709(formats::Yuy2(8, 4)), Yuy2_709},
      {Bt709(Shaped(formats::Yuv4224(8, 4))), ShapedYuv4224_709},
      {Bt709(Shaped(formats::Yuv4444(8, 4))), ShapedYuv4444},
      {Bt709(formats::Yuv420P(8, 4)), Yuv420P},
      {Interlaced(formats::Yuv420P(8, 4), ScanStyleEnum::InterlacedOddFirst), Yuv420PI},
      {Shaped(formats::Yuv444(8, 4)), Unknown},
      {Shaped(formats::YCbCr24(8, 4)), YCbCr24},
      {WithDepth(formats::Uyvy(8, 4), Bits::Bits10), Yuv422x10},
      {WithDepth(formats::Yuv4224(8, 4), Bits::Bits10), Unknown},
  };
  for (const auto& [descriptor, code] : cases) EXPECT_EQ(CodeOf(Picture(descriptor)), code);
  EXPECT_EQ(GetPixelFormatCode(nullptr), Unknown);
}

TEST(PixelFormat, ReadsLevelsAndAlphaDescription) {
  Picture shaped(Shaped(formats::Bgra(8, 4)));
  shaped.image().SetBlackAndWhiteLevel(0.1f, 0.9f, 2);
  EXPECT_EQ(CodeOf(shaped), ShapedBgra) << "red is not tested";
  // Shaped BGRA needs a described alpha; without one the same image has no code.
  shaped.image().SetAlphaChannelDescription(AlphaDescriptionEnum::None);
  EXPECT_EQ(CodeOf(shaped), Unknown);

  Picture fullRange(formats::YCbCrA(8, 4));
  // Setting 0 and 1 by hand does not disturb the straight code, but with these levels the shaped
  // image has none.
  fullRange.image().SetBlackAndWhiteLevel(0, 1, 0);
  EXPECT_EQ(CodeOf(fullRange), YCbCrA);
  fullRange.image().SetPixelShaping(ShapedEnum::Shaped);
  EXPECT_EQ(CodeOf(fullRange), Unknown);
}

TEST(PixelFormat, DropsShapingThatChangesNothing) {
  using enum AlphaDescriptionEnum;
  using Pair = std::pair<PixelFormatCode, PixelFormatCode>;
  // In an opaque image straight and shaped samples are equal, so the shaped code can go. In a
  // transparent one a shaped source goes whatever its colour, but a shaped target only if the
  // image is black. The last row keeps its shaping although opaque, since its two codes differ in
  // standard.
  const struct {
    Pair pair;
    AlphaDescriptionEnum alpha;
    ColorEnum color;
    Pair adjusted;
  } cases[] = {
      {{ShapedYuv4224, Bgra}, Opaque, ColorEnum::Color, {Yuv4224, Bgra}},
      {{ShapedBgra, Yuv4224}, Transparent, ColorEnum::Color, {Bgra, Yuv4224}},
      {{Bgra, ShapedYuv4224}, Opaque, ColorEnum::Color, {Bgra, Yuv4224}},
      {{Yuv4224, ShapedBgra}, Transparent, ColorEnum::Black, {Yuv4224, Bgra}},
      {{Yuv4224, ShapedBgra}, Transparent, ColorEnum::Color, {Yuv4224, ShapedBgra}},
      {{ShapedBgra, Bgra}, Varying, ColorEnum::Black, {ShapedBgra, Bgra}},
      {{ShapedYuv4224, Yuv4224_709}, Opaque, ColorEnum::Color, {ShapedYuv4224, Yuv4224_709}},
  };
  // Bound by value, because the call below changes both codes of the pair in place.
  for (auto [pair, alpha, color, adjusted] : cases) {
    Picture source = PictureOf(pair.first, 2, 2);
    source.image().SetAlphaChannelDescription(alpha);
    source.image().SetColor(color);
    AdjustShapedFormatCodes(pair.first, source.view(), pair.second);
    EXPECT_EQ(pair, adjusted);
  }
}

}  // namespace
}  // namespace Ixo2::test
