/*
 * Builds the noise pictures that the composite tests run on and works out what the target should
 * hold. ForEachScene sets a processor level, makes a Scene for each of six geometries and hands it
 * to the check, which runs an operation and then calls Expect. Expect applies the formula byte by
 * byte to a copy of the target taken at construction, and compares the result with the real
 * target. The level stays in force during the check, so formulas may depend on it.
 */
#include "scene.h"

#include "image/plane.h"
#include "image/view_checks.h"
#include "runtime/arithmetic.h"

namespace Ixo2::test {
namespace {

// The region ends with the picture, and so at the guard page of a tight one.
ImageDescriptor EndingWith(ImageDescriptor descriptor, Rectangle region) {
  // The descriptor may come in with no size at all. A region at 2 with width 21 gives a picture 23
  // wide.
  descriptor.width = region.getLeft() + region.getWidth();
  descriptor.height = region.getTop() + region.getHeight();
  return descriptor;
}

int AlphaAt(const ImageView& view, uint32_t x, uint32_t y) {
  return HasAlphaPlane(view) ? PlaneOf(view, kAlphaChannel).Row(y)[x] : 255;
}

}  // namespace

Scene::Scene(const Cast& cast, Rectangle region, WhichFieldEnum field, Storage storage)
    : source0_(EndingWith(cast.source0, region), kTight, 1),
      source1_(EndingWith(cast.source1, region), storage, 2),
      control_(EndingWith(WithDepth(formats::Key(0, 0), cast.controlBits), region), storage, 3),
      target_(EndingWith(cast.target, region), storage, 4),
      before_(target_),
      source0(source0_.View(region, field)),
      source1(source1_.View(region, field)),
      control(control_.View(region, field)),
      target(target_.View(region, field)),
      width(target.GetWidth()),
      height(target.GetHeight()) {}

void Scene::Expect(const Formula& formula, int tolerance) const {
  // Starts from the target's old bytes, so what the formula does not visit must be unchanged.
  const Picture expected(before_);
  const ImageView view = expected.View(target.GetRegionOfInterest(), target.GetFieldOfInterest());
  const auto pixelBytes = static_cast<uint32_t>(PackedBytesPerPixel(*expected.image().GetImageDescriptor()));
  // Luma lies at bytes 0 and 2 in this order, at 1 and 3 in the other.
  const uint32_t secondLuma = expected.image().GetComponentOrder() == ComponentOrderEnum::YCbYCr ? 2 : 3;

  for (uint32_t y = 0; y < height; ++y) {
    const uint8_t *row0 = PlaneOf(source0).Row(y), *row1 = PlaneOf(source1).Row(y), *levels = PlaneOf(control).Row(y);
    const auto levelAt = [&](uint32_t x) {
      return Is8Bit(control) ? levels[x] : LoadUnaligned<uint16_t>(levels + 2 * x);
    };
    uint8_t* row = PlaneOf(view).Row(y);
    // Pairs are walked to the end of the last one even when the width is odd, because its second
    // chroma byte still belongs to the picture.
    for (uint32_t i = 0; i < RoundUp(width * pixelBytes, pixelBytes == 2 ? 4 : 1); ++i) {
      // Chroma and the first luma count as the first pixel of the pair, so they take its level and
      // alpha.
      const uint32_t x = pixelBytes == 2 ? i / 4 * 2 + (i % 4 == secondLuma) : i / pixelBytes;
      // The luma of a pixel that is not there: at width 21 in Uyvy, byte 43 maps to pixel 21 and
      // is skipped, while byte 42 is chroma of pixel 20.
      if (x == width) continue;
      row[i] = static_cast<uint8_t>(formula({false, i % 4, i / 4, row0[i], row1[i], row[i], row0 + i / 4 * 4,
                                             row1 + i / 4 * 4, levelAt(x), levels, AlphaAt(source0, x, y)}));
    }
    for (uint32_t x = 0; x < width && HasAlphaPlane(view); ++x) {
      uint8_t& alpha = PlaneOf(view, kAlphaChannel).Row(y)[x];
      // Here word is the pixel and the word pointers are null, so a formula used with alpha planes
      // must test inAlphaPlane before it reads them.
      alpha = static_cast<uint8_t>(formula({true, 3, x, AlphaAt(source0, x, y), AlphaAt(source1, x, y), alpha, nullptr,
                                            nullptr, levelAt(x), levels, AlphaAt(source0, x, y)}));
    }
  }
  EXPECT_TRUE(SamePixels(target_, expected, tolerance));
  // This comparison has no tolerance, so outside the region even a difference of one fails.
  EXPECT_TRUE(UnchangedOutside(target, target_, before_));
}

void ForEachScene(const Cast& cast, const std::function<void(Scene&)>& check) {
  // Narrow, flat, odd and empty regions, with both fields. The left edges are even, so that no
  // pair is split.
  const struct {
    Rectangle region;
    WhichFieldEnum field;
    Storage storage;
  } kGeometries[] = {
      {{0, 0, 1, 70}, WhichFieldEnum::Frame, kTight},       {{0, 0, 38, 1}, WhichFieldEnum::Frame, kTight},
      {{0, 0, 83, 3}, WhichFieldEnum::Frame, kAligned},     {{2, 1, 21, 5}, WhichFieldEnum::EvenLines, kOddPitch},
      {{6, 2, 34, 4}, WhichFieldEnum::OddLines, kBottomUp}, {{2, 0, 0, 2}, WhichFieldEnum::Frame, kTight},
  };
  for (const auto level : kAllLevels) {
    const ProcessorCap cap(level);
    for (const auto& geometry : kGeometries) {
      SCOPED_TRACE(testing::Message() << "width " << geometry.region.getWidth() << ", " << geometry.storage);
      Scene scene(cast, geometry.region, geometry.field, geometry.storage);
      check(scene);
      // An ASSERT in the check leaves just the check. Without this, one fault would be reported
      // again for the other geometries and levels.
      if (testing::Test::HasFailure()) return;
    }
  }
}

void ForEachScene(const Cast& cast, const Styles& styles, const std::function<void(Scene&, Style)>& check) {
  for (const Style style : styles) {
    SCOPED_TRACE(testing::Message() << "style " << Number(style));
    ForEachScene(cast, [&](Scene& scene) { check(scene, style); });
  }
}

Picture Filled(const ImageDescriptor& descriptor, const Bytes& pixels) {
  Picture picture(descriptor);
  picture.Fill(pixels);
  return picture;
}

}  // namespace Ixo2::test
