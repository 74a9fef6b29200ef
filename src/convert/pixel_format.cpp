/*
 * Derives a format code from the properties of an image, and gives back the rule behind a code.
 * Both directions read kRules: GetPixelFormatCode returns the code of the first row whose every
 * test the image passes, and RuleOf finds the row by its code. The overloads of Matches each test
 * one aspect, and the last one joins them. AdjustShapedFormatCodes works on codes already found
 * and swaps a shaped one for its straight twin where the alpha description allows it.
 */
#include "convert/pixel_format.h"

namespace Ixo2::convert {
namespace {

using enum PixelFormatCode;
using enum AggregateChannelSamplingEnum;
using enum ColorSpaceDetailEnum;
using Space = ColorSpaceEnum;
using Order = ComponentOrderEnum;
using Layout = FormatRule::Layout;
using Levels = FormatRule::Levels;
using Shaping = FormatRule::Shaping;
using Content = FormatRule::Content;
using Scan = FormatRule::Scan;

// As an empty optional it makes Matches accept whatever the image has.
constexpr auto kAny = std::nullopt;
constexpr auto kPacked = PixelPackingEnum::Packed;
constexpr auto kPlanar = PixelPackingEnum::Planar;
constexpr auto kTenBits = AggregateBitsPerChannelEnum::Bits10;

// The last number is the average of bytes per pixel over all planes. 4:2:0 has 1 for luma and
// twice 1/4 for chroma, so 1.5; ten-bit 4:2:2:4 has three samples of 10 bits, so 30 / 8 = 3.75.
constexpr Layout kBgra{Space::Rgb, Sampling4444, Order::Bgra, kPacked, 4};
constexpr Layout kRgb24{Space::Rgb, Sampling444, Order::Bgra, kPacked, 3};
constexpr Layout kYuv4444{Space::YCbCr, Sampling4444, Order::CbYCrA, kPacked, 4};
constexpr Layout kYCbCrA{Space::YCbCr, Sampling4444, Order::YCbCrA, kPacked, 4};
constexpr Layout kYuv444{Space::YCbCr, Sampling444, Order::CbYCrA, kPacked, 3};
constexpr Layout kYCbCr24{Space::YCbCr, Sampling444, Order::YCbCrA, kPacked, 3};
constexpr Layout kUyvy{Space::YCbCr, Sampling422, Order::CbYCrA, kPacked, 2};
constexpr Layout kYuy2{Space::YCbCr, Sampling422, Order::YCbYCr, kPacked, 2};
constexpr Layout kYuv4224{Space::YCbCr, Sampling4224, Order::CbYCrA, kPacked, 3};
constexpr Layout kYuv422P{Space::YCbCr, Sampling422, Order::Planar, kPlanar, 2};
constexpr Layout kYuv422PB{Space::YCbCr, Sampling422, Order::PlanarBlocked, kPlanar, 2};
constexpr Layout kYuv420P{Space::YCbCr, Sampling420, Order::Planar, kPlanar, 1.5f};
constexpr Layout kYuv411P{Space::YCbCr, Sampling411, Order::Planar, kPlanar, 1.5f};
constexpr Layout kKey{Space::Key, kAny, kAny, kAny, 1};
constexpr Layout kYuv422x10{Space::YCbCr, Sampling422, Order::CbYCrA, kPacked, 2.5f, kTenBits};
constexpr Layout kYuv4224x10{Space::YCbCr, Sampling4224, Order::CbYCrA, kPacked, 3.75f, kTenBits};

// Search stops at the first match, so a new row that overlaps an older one takes effect only if it
// stands before it. Each code has one row, on which RuleOf relies. Fields left out at the end of a
// row default to no test: ClampedBgra, for instance, accepts any shaping.
constexpr FormatRule kRules[] = {
    {Bgra, kBgra, Levels::Full, kAny, Shaping::Straight},
    {Yuv4444, kYuv4444, Levels::Video, Bt601, Shaping::Straight},
    {Uyvy, kUyvy, Levels::Video, Bt601, Shaping::Any, Content::Color},
    {ClampedBgra, kBgra, Levels::FullClamped},
    {ClampedStudioBgra, kBgra, Levels::StudioClamped},
    {StudioBgra, kBgra, Levels::Studio},
    {Yuv420P, kYuv420P, Levels::Video, kAny, Shaping::Any, Content::Any, Scan::Progressive},
    {Yuv422P, kYuv422P, Levels::Video},
    {Yuv420PI, kYuv420P, Levels::Video, kAny, Shaping::Any, Content::Any, Scan::Interlaced},
    {Yuv411P, kYuv411P, Levels::Video},
    {Rgb24, kRgb24, Levels::Full},
    {Yuy2, kYuy2, Levels::Video, Bt601},
    {Yuv422PB, kYuv422PB, Levels::Video},
    {YCbCrA, kYCbCrA, Levels::Any, Bt601, Shaping::Straight},
    {ShapedBgra, kBgra, Levels::Full, kAny, Shaping::ShapedWithAlpha},
    {ShapedYuv4444, kYuv4444, Levels::Video, kAny, Shaping::ShapedWithAlpha},
    {ShapedYuv4224, kYuv4224, Levels::Video, Bt601, Shaping::ShapedWithAlpha, Content::Color},
    {Yuv4224, kYuv4224, Levels::Video, Bt601, Shaping::Straight, Content::Color},
    {MonoUyvy, kUyvy, Levels::Video, Bt601, Shaping::Any, Content::Monochrome},
    {MonoYuv4224, kYuv4224, Levels::Video, Bt601, Shaping::Straight, Content::Monochrome},
    {Yuv444, kYuv444, Levels::Video, kAny, Shaping::Straight},
    {ShapedMonoYuv4224, kYuv4224, Levels::Video, Bt601, Shaping::ShapedWithAlpha, Content::Monochrome},
    {ShapedYCbCrA, kYCbCrA, Levels::Video, kAny, Shaping::Shaped},
    {YCbCr24, kYCbCr24, Levels::Video},
    {Key, kKey, Levels::Any},
    {Uyvy709, kUyvy, Levels::Video, Bt709, Shaping::Any, Content::Color},
    {Yuv4224_709, kYuv4224, Levels::Video, Bt709, Shaping::Straight, Content::Color},
    {ShapedYuv4224_709, kYuv4224, Levels::Video, Bt709, Shaping::ShapedWithAlpha, Content::Color},
    {MonoUyvy709, kUyvy, Levels::Video, Bt709, Shaping::Any, Content::Monochrome},
    {MonoYuv4224_709, kYuv4224, Levels::Video, Bt709, Shaping::Straight, Content::Monochrome},
    {Yuv4444_709, kYuv4444, Levels::Video, Bt709, Shaping::Straight},
    {ShapedMonoYuv4224_709, kYuv4224, Levels::Video, Bt709, Shaping::ShapedWithAlpha, Content::Monochrome},
    {Yuy2_709, kYuy2, Levels::Video, Bt709},
    {YCbCrA709, kYCbCrA, Levels::Video, Bt709, Shaping::Straight},
    {Yuv422x10_709, kYuv422x10, Levels::Video, Bt709, Shaping::Any, Content::Color},
    {Yuv4224x10_709, kYuv4224x10, Levels::Video, Bt709, Shaping::Straight, Content::Color},
    {Yuv422x10, kYuv422x10, Levels::Video, Bt601, Shaping::Any, Content::Color},
};

template <class T>
bool Matches(T actual, std::optional<T> wanted) {
  return !wanted || actual == *wanted;
}

bool Matches(const Image& image, const Layout& layout) {
  return image.GetBitsPerChannel() == layout.bits && image.GetColorSpace() == layout.space &&
         Matches(image.GetChannelSampling(), layout.sampling) && Matches(image.GetComponentOrder(), layout.order) &&
         Matches(image.GetPixelPacking(), layout.packing) && image.GetBytesPerPixel() == layout.bytesPerPixel;
}

// Blue and green speak for all three channels.
bool HasRgbLevels(const Image& image, bool fullRange, bool unclamped) {
  // Black and white must agree, and so must both clamps. An image with black at zero but white
  // below the maximum fails for either value of `fullRange` and so fits no RGB level class.
  return image.IsBlackLevelAtZero(0, 2) == fullRange && image.IsWhiteLevelAtMax(0, 2) == fullRange &&
         image.IsClampLowLevelAtZero(0, 2) == unclamped && image.IsClampHighLevelAtMax(0, 2) == unclamped;
}

bool Matches(const Image& image, Levels levels) {
  if (levels == Levels::Any) return true;
  // The BT.709 codes use this same level test; the standard field is what tells them from the
  // BT.601 ones.
  if (levels == Levels::Video) return image.AreYCrCbBlackAndWhiteLevelsAtITU601();
  // Two flags span the four RGB classes: Full is true and true, FullClamped true and false, Studio
  // false and true, StudioClamped false and false.
  return HasRgbLevels(image, levels == Levels::Full || levels == Levels::FullClamped,
                      levels == Levels::Full || levels == Levels::Studio);
}

// Shaped ignores the alpha description, while ShapedWithAlpha also refuses an image described as
// having no alpha.
bool Matches(const Image& image, Shaping shaping) {
  if (shaping == Shaping::Any) return true;
  if (shaping == Shaping::Straight) return image.GetPixelShaping() == ShapedEnum::Straight;
  return image.GetPixelShaping() == ShapedEnum::Shaped &&
         (shaping == Shaping::Shaped || image.GetAlphaChannelDescription() != AlphaDescriptionEnum::None);
}

bool Matches(ColorEnum color, Content content) {
  // A black image counts as colour, so it gets the colour code of its layout rather than the
  // monochrome one.
  if (content == Content::Color) return color == ColorEnum::Color || color == ColorEnum::Black;
  return content == Content::Any || color == ColorEnum::Monochrome;
}

// Only Progressive is told apart: any other scan style satisfies Interlaced.
bool Matches(ScanStyleEnum style, Scan scan) {
  return scan == Scan::Any || (style == ScanStyleEnum::Progressive) == (scan == Scan::Progressive);
}

// Every test must pass. They run from left to right and stop at the first failure.
bool Matches(const Image& image, const FormatRule& rule) {
  return Matches(image, rule.layout) && Matches(image.GetColorSpaceDetail(), rule.standard) &&
         Matches(image.GetColor(), rule.content) && Matches(image, rule.shaping) &&
         Matches(image.GetScanStyle(), rule.scan) && Matches(image, rule.levels);
}

}  // namespace

// The pointer leads into a constant table and stays valid for the life of the program.
const FormatRule* RuleOf(PixelFormatCode code) {
  for (const FormatRule& rule : kRules) {
    if (rule.code == code) return &rule;
  }
  return nullptr;
}

PixelFormatCode GetPixelFormatCode(const Image* image) {
  if (!image) return Unknown;
  for (const FormatRule& rule : kRules) {
    if (Matches(*image, rule)) return rule.code;
  }
  return Unknown;
}

// Changes at most one of the two codes, and only for pairs of a shaped and a straight format from
// the two sets below. The source view must have an image, as it is dereferenced untested.
void AdjustShapedFormatCodes(PixelFormatCode& from, const ImageView& source, PixelFormatCode& to) {
  constexpr FormatSet kStraight{Bgra, Yuv4224};
  constexpr FormatSet kShaped{ShapedBgra, ShapedYuv4224};
  // Valid for the two members of kShaped only; anything but ShapedBgra comes out as Yuv4224.
  const auto straightTwin = [](PixelFormatCode shaped) { return shaped == ShapedBgra ? Bgra : Yuv4224; };

  const Image& image = *source.GetImage();
  const bool opaque = image.GetAlphaChannelDescription() == AlphaDescriptionEnum::Opaque;
  const bool transparent = image.GetAlphaChannelDescription() == AlphaDescriptionEnum::Transparent;
  if (kShaped.Has(from) && kStraight.Has(to)) {
    // Full alpha leaves colour unchanged, and premultiplied pixels of zero alpha hold no colour to
    // recover. An opaque ShapedBgra source for a Bgra target thus becomes Bgra to Bgra, a pair of
    // equal codes that needs no conversion.
    if (opaque || transparent) from = straightTwin(from);
  } else if (kStraight.Has(from) && kShaped.Has(to)) {
    // In this direction transparency alone is not enough: premultiplying by zero alpha would turn
    // a coloured pixel black, so the source must be black already.
    if (opaque || (transparent && image.GetColor() == ColorEnum::Black)) to = straightTwin(to);
  }
}

}  // namespace Ixo2::convert
