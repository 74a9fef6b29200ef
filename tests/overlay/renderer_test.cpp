// What only the renderer's own interface reaches: sub-pixel positions, both fields, and odd edges in 4:2:2.

#include <limits>
#include <random>

#include "ixo2/mixup.h"
#include "model.h"
#include "overlay/overlay.h"
#include "support/processor_cap.h"

namespace Ixo2::test {
namespace {

using namespace Mixup2;
using Level = CPUinstructionSetEnum;
using Select = CRenderDescriptor::FieldSelect;

constexpr int kWidth = 32, kHeight = 16;  // Powers of two keep the percentages exact.

CRenderDescriptor Fields(Select select, Dominance dominance = Dominance::EvenFirst) {
  const tagBITMAPINFOHEADEREX header;
  return {BI_RGB, true, CRenderDescriptor::Mode::Fields, select, dominance, &header};
}

struct Shift {
  double right = 0, down = 0;
  bool horizontal = true, vertical = true;

  // Position counts in percent of the frame with the vertical axis pointing up, hence the minus
  // sign: {2.25, 0.5} becomes 7.03125 and -3.125. The closing 1 is the quality.
  Position AsPosition() const { return {right * 100 / kWidth, -down * 100 / kHeight, horizontal, vertical, 1}; }
};

Status Render(const Picture& fore, const Picture& back, const Picture& result, const Position& position,
              const CRenderDescriptor& descriptor = {}) {
  const int left = (kWidth - static_cast<int>(fore.image().GetWidth())) / 2;
  const int top = (kHeight - static_cast<int>(fore.Rows())) / 2;
  // Render takes the result first, then the foreground and the background. The wrapped bitmaps are
  // temporaries that live until the call has returned.
  return COverlay().Render(descriptor, *Wrap(result), *Wrap(fore, left, top), *Wrap(back), position);
}

// Where a foreground of `size` pixels placed at `place`, then shifted, lands along one axis. Across, the sub-pixel
// geometry mirrors the placement about the frame's centre, which shows when the margins differ.
struct Axis {
  // A size of 16 placed at 8 and shifted by -11.25 starts at -3.25, so first is 0, skipped 4,
  // count 12 and fraction 0.75. Mirroring shows with a size of 13 placed at 9, which starts at 32
  // - 13 - 9 = 10.
  Axis(int frame, int size, int place, double shift, bool mirrored) {
    const double start = (mirrored ? frame - size - place : place) + shift;
    first = std::max(static_cast<int>(std::floor(start)), 0);
    skipped = first - static_cast<int>(std::floor(start));
    // Cut down to whole pixels: from a start of 28.75, the 3.25 columns left in the frame count as
    // 3.
    count = static_cast<int>(std::min(start + size, frame + 0.0) - std::max(start, 0.0));
    fraction = start - std::floor(start);
  }

  int first, skipped, count;
  double fraction;
};

// Blends the shifted foreground onto the picture.
void DrawShifted(const Picture& fore, const Picture& onto, const Shift& shift, Level level) {
  const bool yuv = IsYuv(fore), both = shift.horizontal && shift.vertical;
  const int width = static_cast<int>(fore.image().GetWidth()), height = static_cast<int>(fore.Rows());
  const int left = (kWidth - width) / 2, top = (kHeight - height) / 2;
  Axis across(kWidth, width, yuv ? left - left % 2 : left, shift.right, true);
  const Axis down(kHeight, height, top, shift.down, false);
  if (yuv) {
    // Chroma sits on even columns, so both starts are made even. If their parities differ, that
    // changes the distance between them by one, and the fraction is replaced by 0 or 1. A shift of
    // 1.5 starts a foreground 16 wide at 9.5: first goes from 9 to 8 and the fraction becomes 1,
    // which gives the left neighbour all 256 parts when filtering across only.
    if (across.first % 2 != across.skipped % 2) across.fraction = across.first % 2;
    across.first -= across.first % 2;
    across.skipped -= across.skipped % 2;
  }
  // The three weights add up to 256, so a flat colour comes out of the >> 8 unchanged. Fractions
  // of 0.25 and 0.5 give 16, 32 and 208 when both directions are on, and 64, 0 and 192 across
  // only.
  const int wLeft = shift.horizontal ? std::lround(across.fraction * (both ? 64 : 256)) : 0;
  const int wAbove = shift.vertical ? std::lround(down.fraction * (both ? 64 : 256)) : 0;
  const int wCenter = 256 - wLeft - wAbove;

  // Matters for the left tap of odd 4:2:2 pixels: the vector kernels reach two pixels back for
  // these as well, the scalar ones just one.
  const bool vectorTaps = HasAlpha(fore)
                              ? level >= Level::Sse2 && across.count >= 8 && (IsShaped(fore) || !HasAlpha(onto))
                              : level >= Level::MmxSse && across.count >= 4 && !both;
  // These kernels filter the inverse alphas instead of inverting the filtered alpha, and lose
  // different bits. With alpha 255 on the left, 0 in the centre and weights 64 and 192, they get
  // 48960 >> 8 = 191, not 255 - 63 = 192.
  const bool filtersInverse =
      !yuv && IsShaped(fore) && HasAlpha(onto) && !shift.vertical && level >= Level::Sse2 && across.count % 2 == 0;
  const bool repeatsTop = yuv && !HasAlpha(fore) && !shift.horizontal;
  // Taps reach left and up only, so black is needed just for negative coordinates.
  const auto tap = [&](int x, int y) { return x < 0 || y < 0 ? Black(yuv) : GetPixel(fore, x, y); };

  for (int j = 0; j < down.count; ++j) {
    for (int i = 0; i < across.count; ++i) {
      const int x = across.skipped + i, y = down.skipped + j;
      const Pixel center = tap(x, y), above = tap(x, repeatsTop ? std::max(y - 1, 0) : y - 1);
      // An even pixel steps back two, to the nearest pixel on its left that has chroma.
      const Pixel left = tap(x - (yuv && (vectorTaps || x % 2 == 0) ? 2 : 1), y);
      Pixel mixed;
      for (int s = 0; s < 4; ++s) mixed[s] = (wLeft * left[s] + wAbove * above[s] + wCenter * center[s]) >> 8;
      // Black from outside brings alpha 0 into the mix, but a picture without alpha has to stay
      // opaque along its edges.
      if (!HasAlpha(fore)) mixed[kAlpha] = 255;

      const Pixel back = GetPixel(onto, across.first + i, down.first + j);
      Pixel blended = Over(mixed, back, {yuv, IsShaped(fore)});
      if (filtersInverse) {
        const int inverse = ((255 - left[kAlpha]) * wLeft + (255 - center[kAlpha]) * wCenter) >> 8;
        for (int s = 0; s < 4; ++s) blended[s] = mixed[s] + By255(back[s] * inverse);
      }
      SetPixel(onto, across.first + i, down.first + j, blended);
    }
  }
}

TEST(Renderer, SubpixelKernelsFollowTheirFormulas) {
  // Inside, cut at the top left, cut at the bottom right, odd skips on either side, and only a few columns in sight.
  const CDoublePoint shifts[] = {{0, 0},    {2.25, 0.5},   {-11.25, -6.75}, {10.5, 6.25},
                                 {1.5, -1}, {-10.5, 0.75}, {20.75, 0.25},   {-18.25, 0}};
  // Equal margins, and margins one pixel apart on either axis (a 4:2:2 foreground moves to an even column first).
  const std::pair<uint32_t, uint32_t> sizes[] = {{16, 6}, {13, 5}};
  for (const FormatPair& pair : kFormatPairs) {
    for (const ShapedEnum shaping : {ShapedEnum::Straight, ShapedEnum::Shaped}) {
      for (const auto& [width, height] : sizes) {
        const Storage storage = shaping == ShapedEnum::Shaped ? kBottomUp : kTight;
        const bool yuv = pair.foreground.space == ColorSpaceEnum::YCbCr;
        const Picture fore(Shaped(pair.foreground(yuv ? width + width % 2 : width, height), shaping), storage, 2);
        const Picture back(Shaped(pair.background(kWidth, kHeight), shaping), kOddPitch, 3), result(back);
        for (const CDoublePoint by : shifts) {
          // A bit mask: 1 filters across, 2 down and 3 both. A direction that is off loses its
          // fraction but still moves by whole pixels.
          for (const int directions : {1, 2, 3}) {
            for (const Level level : {Level::Scalar, Level::MmxSse, Level::Sse2}) {
              const Shift shift{by.X(), by.Y(), (directions & 1) != 0, (directions & 2) != 0};
              const ProcessorCap cap(level);
              const Picture expected(back);
              DrawShifted(fore, expected, shift, level);
              // The result still holds the previous case at this point, so a match also shows that
              // Render wrote the background around the foreground.
              ASSERT_EQ(Render(fore, back, result, shift.AsPosition()), kOk);
              ASSERT_TRUE(SamePixels(result, expected)) << pair.foreground.name << " over " << pair.background.name
                                                        << " by " << by.X() << ", " << by.Y() << " in " << directions;
            }
          }
        }
      }
    }
  }
}

// The first byte of each line of a result, when line y of the foreground is all 16 * (y + 1) and the background is 1.
Bytes ColumnAfter(const ImageDescriptor& foreground, const Shift& shift, Select field) {
  const Picture fore(foreground), result(formats::Rgb24(kWidth, kHeight));
  Picture back(formats::Rgb24(kWidth, kHeight));
  back.Fill({1});
  // Makes a byte of the result tell its row: 48 is row 2, and 1 is the background.
  for (uint32_t y = 0; y < fore.Rows(); ++y) std::fill_n(fore.Row(y), fore.RowBytes(), 16 * (y + 1));
  EXPECT_EQ(Render(fore, back, result, shift.AsPosition(), Fields(field)), kOk);
  Bytes column;
  for (int y = field == Select::First ? 0 : 1; y < kHeight; y += 2) column.push_back(*result.Row(y));
  return column;
}

TEST(Renderer, SubpixelFieldsFindTheirLines) {
  const ImageDescriptor progressive = formats::Rgb24(kWidth, 6);  // On lines 5 to 10.
  const ImageDescriptor interlaced = Interlaced(progressive);
  EXPECT_EQ(ColumnAfter(progressive, {0, 0.5, false, true}, Select::First), (Bytes{1, 1, 1, 16, 48, 80, 1, 1}));
  // An interlaced foreground mixes lines within one field. Its even rows hold 16, 48 and 80, so
  // half a line down gives (0 + 16) / 2 = 8, then 32 and 64.
  EXPECT_EQ(ColumnAfter(interlaced, {0, 0.5, false, true}, Select::First), (Bytes{1, 1, 1, 8, 32, 64, 1, 1}));
  EXPECT_EQ(ColumnAfter(progressive, {0, 0, true, true}, Select::Second), (Bytes{1, 1, 16, 48, 80, 1, 1, 1}));
  // Across only, the odd field starts a line lower.
  EXPECT_EQ(ColumnAfter(progressive, {0, 0, true, false}, Select::Second), (Bytes{1, 1, 1, 48, 80, 1, 1, 1}));
  EXPECT_EQ(ColumnAfter(interlaced, {0, 0, true, false}, Select::Second), (Bytes{1, 1, 1, 32, 64, 96, 1, 1}));
  EXPECT_EQ(ColumnAfter(interlaced, {0, 6, true, false}, Select::Second), (Bytes{1, 1, 1, 1, 1, 1, 32, 64}));
}

TEST(Renderer, SubpixelPassesStayInsideOffCentreRegions) {
  std::mt19937 random;
  const auto below = [&](int limit) { return static_cast<int>(random() % limit); };
  const auto partOf = [&](const CIntRect& rect) {
    // Starts before the middle and loses at most three columns and two lines at the far end, so
    // the part is not empty: a foreground of 12 by 5 keeps at least 4 columns and 1 line.
    const CIntRect part{below(rect.GetWidth()) / 2, below(rect.GetHeight()) / 2, rect.GetWidth() - below(4),
                        rect.GetHeight() - below(3)};
    return Moved(part, rect.GetLeft(), rect.GetTop());
  };
  for (int scene = 0; scene < 800; ++scene) {
    const FormatPair pair = kFormatPairs[scene % std::size(kFormatPairs)];
    const Storage storage = kAllStorages[below(std::size(kAllStorages))];
    // A width of 40 is more than the frame's 32, so such a foreground has to be cut.
    const ImageDescriptor size{pair.foreground(scene % 3 == 0 ? 40 : 12, 5 + below(16))};
    const Picture fore(below(2) ? size : Interlaced(size), storage), back(pair.background(kWidth, kHeight), storage, 2);
    const Picture result(pair.background(kWidth, kHeight), storage, 3), before(result);
    const auto foreBitmap = Wrap(fore, below(12) - 4, 2), resultBitmap = Wrap(result);
    const CIntRect region = partOf(resultBitmap->GetPlacement());
    foreBitmap->SetRegionOfInterest(partOf(foreBitmap->GetPlacement()));
    resultBitmap->SetRegionOfInterest(region);
    const Position position{below(900) / 9.0 - 50, below(900) / 9.0 - 50, true, below(2) == 0, 1};
    ASSERT_EQ(COverlay().Render(Fields(Select::Second), *resultBitmap, *foreBitmap, *Wrap(back), position), kOk);

    // The | 1 finds the first odd line at or below the top: 4 becomes 5, and 5 stays. With the old
    // pixels put back on these lines, a remaining difference is a write outside the region or
    // field. For an odd left column only luma is put back, so Render must not have touched the
    // chroma of that pair.
    for (int y = region.GetTop() | 1; y < region.GetBottom(); y += 2) {
      for (int x = region.GetLeft(); x < region.GetRight(); ++x) SetPixel(result, x, y, GetPixel(before, x, y));
    }
    ASSERT_TRUE(SamePixels(result, before)) << scene;
  }
}

TEST(Renderer, AForegroundOutOfSightLeavesTheBackground) {
  const Picture fore(formats::Bgra(8, 4), kTight, 2), back(formats::Bgra(kWidth, kHeight), kTight, 3);
  // 90 percent of 32 is 28.8 pixels, which moves the foreground from column 12 to 40.8, past the
  // right edge. NaN, which fails ordered comparisons, and infinity must end the same way.
  for (const double x : {90.0, std::numeric_limits<double>::quiet_NaN(), -std::numeric_limits<double>::infinity()}) {
    for (const int quality : {0, 1}) {
      const Picture result(formats::Bgra(kWidth, kHeight));
      ASSERT_EQ(Render(fore, back, result, {x, 0, true, true, quality}), kOk);
      EXPECT_TRUE(SamePixels(result, back));
    }
  }
}

TEST(Renderer, BothFieldsAreTwoPassesOnlyForAnInterlacedForeground) {
  const Picture back(formats::Uyvy(kWidth, kHeight), kTight, 3);
  const Picture progressive(formats::Yuv4224(8, 6), kTight, 2);
  const Picture interlaced(Interlaced(formats::Yuv4224(8, 6)), kTight, 2);
  const Picture frame(back), fields(back), both(back);
  ASSERT_EQ(Render(progressive, back, frame, {}), kOk);
  ASSERT_EQ(Render(progressive, back, both, {}, Fields(Select::Both)), kOk);
  EXPECT_TRUE(SamePixels(both, frame));

  // Each pass writes its own field, so the two add up to a full picture in fields.
  for (const Select field : {Select::First, Select::Second}) {
    ASSERT_EQ(Render(interlaced, back, fields, {}, Fields(field)), kOk);
  }
  // OddFirst here, EvenFirst in the single passes: the dominance must not show in the pixels.
  ASSERT_EQ(Render(interlaced, back, both, {}, Fields(Select::Both, Dominance::OddFirst)), kOk);
  EXPECT_TRUE(SamePixels(both, fields));
  EXPECT_FALSE(SamePixels(both, frame));
}

TEST(Renderer, ARegionMayStartInsideAPair) {
  for (const Format& format : {formats::Uyvy, formats::Yuv4224}) {
    // Leaves 1, 2 or 13 columns of foreground, starting at the odd column 3.
    for (const int right : {4, 5, 16}) {
      const Picture fore(Shaped(format(16, 2)), kTight, 2), back(Shaped(format(16, 2)), kTight, 3);
      const Picture blended(format(16, 2)), centered(blended), expectedBlend(blended), expectedCenter(blended);
      for (int y = 0; y < 2; ++y) {
        // Column 0 is outside the region. SetPixel writes no chroma for column 1, so the first
        // pair is expected to keep its chroma and its first luma.
        for (int x = 1; x < 16; ++x) {
          const Pixel top = GetPixel(fore, x, y), under = GetPixel(back, x, y);
          const bool covered = x >= 3 && x < right;
          SetPixel(expectedBlend, x, y, covered ? Over(top, under, {true, true}) : under);
          SetPixel(expectedCenter, x, y, covered ? top : Black(true));
        }
      }
      const auto foreBitmap = Wrap(fore), blendedBitmap = Wrap(blended), centeredBitmap = Wrap(centered);
      foreBitmap->SetRegionOfInterest({3, 0, right, 2});
      blendedBitmap->SetRegionOfInterest({1, 0, 16, 2});
      centeredBitmap->SetRegionOfInterest({1, 0, 16, 2});
      ASSERT_EQ(COverlay().Render({}, *blendedBitmap, *foreBitmap, *Wrap(back), {}), kOk);
      EXPECT_TRUE(SamePixels(blended, expectedBlend));
      ASSERT_EQ(COverlay().CenterYUV(*centeredBitmap, *foreBitmap, Field::Frame), kOk);
      EXPECT_TRUE(SamePixels(centered, expectedCenter));
    }
  }
}

TEST(Renderer, RefusesBitmapsThatDoNotSuit) {
  const Picture rgb(formats::Rgb24(kWidth, kHeight)), yuv(formats::Uyvy(kWidth, kHeight));
  // The arguments are foreground, background and result. A foreground of another colour space gets
  // a different status depending on which side is YCbCr.
  EXPECT_EQ(Render(yuv, rgb, rgb, {}), kUnsupportedPacking);
  EXPECT_EQ(Render(rgb, yuv, yuv, {}), MixupPosition2::Mixup::kAlphaPlaneMismatch);
  // Only the result differs here, and the position asks for quality 1.
  EXPECT_EQ(Render(rgb, rgb, yuv, Shift().AsPosition()), MixupPosition2::Mixup::kFormatMismatch);
  COverlayBitmap empty;
  EXPECT_EQ(COverlay().Render({}, *Wrap(rgb), empty, *Wrap(rgb), {}), kBitmapRefused);
}

}  // namespace
}  // namespace Ixo2::test
