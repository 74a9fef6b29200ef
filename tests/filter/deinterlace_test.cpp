/*
 * Compares Deinterlace with Model, which states its rules one byte at a time. Rows of one parity
 * are rebuilt as a mix of their vertical neighbours' mean and their own pixels, weighted by a key
 * from 0 to 128 that grows with the difference between pictures; the other rows are copied.
 * ExpectThreeViewRule and ExpectFourViewRule draw grainy scenes, let Model::Write fill the
 * expected picture and call Do with the same Settings. The remaining tests cover the limits of
 * threshold and gain, sources smaller than the target, and refusals.
 */
#include "ixo2/deinterlace.h"

#include <algorithm>
#include <array>
#include <limits>

#include "filter/deinterlace_rows.h"
#include "filter/words.h"
#include "support/processor_cap.h"

namespace Ixo2::test {
namespace {

using enum WhichFieldEnum;
using Samples = std::array<int, 4>;

constexpr auto kStyle = ProcessingStyleEnum::Best;
constexpr CPUinstructionSetEnum kLevels[] = {CPUinstructionSetEnum::Mmx, CPUinstructionSetEnum::MmxSse,
                                             CPUinstructionSetEnum::Sse2};

// `threshold` is in units of the summed difference of four samples, at most 4 * 255 = 1020. The
// helpers divide it by 1020 for Do, which takes a fraction.
struct Settings {
  int threshold = 20;
  int gain = 3;
  bool showKey = false;
  bool force = false;

  // Sets the two switches; threshold and gain are arguments of Do.
  Deinterlace Make() const {
    Deinterlace deinterlace;
    deinterlace.SetShowKey(showKey);
    deinterlace.SetForceInterpolation(force);
    return deinterlace;
  }
  // With the defaults a motion of 50 gives (50 - 20) * 3 = 90, and 63 or more gives 128. Forcing
  // ignores the motion and gives interpolation its full weight.
  int Key(int motion) const { return force ? 128 : std::min(std::clamp(motion - threshold, 0, 128) * gain, 128); }
};
constexpr Settings kAllSettings[] = {{}, {0, 1}, {45, 127}, {.showKey = true}, {.force = true}, {0, 0, true, true}};

// Rounds a half up, whereas Blend cuts it: 100 and 101 give 101 here, but 100 in Blend at key 64.
int Half(int a, int b) { return (a + b + 1) / 2; }
int Blend(int moving, int still, int key) { return (moving * key + still * (128 - key)) / 128; }
// Odd bytes are luma and run from 16 at key 0 to 236 at key 128. Chroma stays neutral, so the key
// appears as grey.
int Shown422(int byte, int key) { return byte % 2 ? static_cast<int>(key * 220.0 / 128 + 16.5) : 128; }

// Chroma, luma and chroma of pixel x in a row of 4:2:2, where x may lie one step outside.
Samples Pixel422(const uint8_t* row, int x, int width) {
  // Mirrors the pixel number, then finds its pair of four bytes. With width 32, x = 32 becomes 31
  // and so pair 15; x itself is still even and picks byte 1, the luma of pixel 30.
  const auto pairOf = [&](int j) { return row + (j < 0 ? -j : (j < width ? j : 2 * width - 1 - j)) / 2 * 4; };
  const uint8_t* pair = pairOf(x);
  if (x % 2 == 0) return {pair[0], pair[1], pair[2]};
  // Chroma is sampled at even pixels, so an odd one takes the mean with the next pair. The fourth
  // element is left at 0 and adds nothing to a difference.
  return {Half(pair[0], pairOf(x + 1)[0]), pair[3], Half(pair[2], pairOf(x + 1)[2])};
}

// The rules, one byte at a time, for pictures that share a region whose left edge is 0.
struct Model {
  const Picture& current;
  int width;
  bool is422;

  // The first row takes row 1 as its upper neighbour, and a picture of one row takes itself. The
  // limits are those of the picture, not of the region: a region that starts at row 3 still reads
  // row 2.
  int Above(int y) const { return y > 0 ? y - 1 : std::min<int>(1, current.Rows() - 1); }
  int Below(int y) const { return y + 1 < static_cast<int>(current.Rows()) ? y + 1 : Above(y); }

  Samples Pixel(const uint8_t* row, int x) const {
    return is422 ? Pixel422(row, x, width) : Samples{row[4 * x], row[4 * x + 1], row[4 * x + 2], row[4 * x + 3]};
  }
  int Difference(const Picture& other, int x, int y) const {
    int sum = 0;
    for (int i = 0; i < 4; ++i) sum += std::abs(Pixel(other.Row(y), x)[i] - Pixel(current.Row(y), x)[i]);
    return sum;
  }
  int Vertical(int i, int y) const { return Half(current.Row(Above(y))[i], current.Row(Below(y))[i]); }

  int FromThree(const Picture& reference, int x, int i, int y, Settings settings) const {
    // The largest of three rows decides, so motion in a neighbouring row is enough to bring in
    // interpolation.
    const int key = settings.Key(std::max(
        {Difference(reference, x, Above(y)), Difference(reference, x, y), Difference(reference, x, Below(y))}));
    // Doubling a key of 128 would give 256, which wraps to 0 in a byte, so the key is held at 127.
    if (settings.showKey) return is422 ? Shown422(i, key) : 2 * std::min(key, 127);
    return Blend(Vertical(i, y), current.Row(y)[i], key);
  }

  int FromFour(const Picture& partner, const Picture& other, int x, int i, int y, Settings settings) const {
    // `other` is compared just in the rows above and below. `partner` is also compared in the row
    // itself, at the pixel and on both sides of it.
    const int key = settings.Key(
        std::max({Difference(partner, x, Above(y)), Difference(other, x, Above(y)), Difference(partner, x, Below(y)),
                  Difference(other, x, Below(y)), Difference(partner, x - 1, y), Difference(partner, x, y),
                  Difference(partner, x + 1, y)}));
    if (settings.showKey) return Shown422(i, key);
    // `a` and `b` step in opposite directions, so each dx describes a line through the rebuilt
    // pixel.
    const auto a = [&](int dx) { return Pixel(current.Row(Above(y)), x + dx)[1]; };
    const auto b = [&](int dx) { return Pixel(current.Row(Below(y)), x - dx)[1]; };
    const auto d = [&](int dx) { return std::abs(a(dx) - b(dx)); };
    int spatial = Vertical(i, y);
    for (const int dx : {-1, 1}) {
      // Luma follows a diagonal that matches strictly better than both the other diagonal and the
      // vertical; on a tie the vertical mean stays. The condition cannot hold for both values of
      // dx.
      if (i % 2 == 1 && d(dx) < d(-dx) && d(dx) < d(0)) spatial = Half(a(dx), b(dx));
    }
    // Where nothing moves, the result is the mean of the current picture and its partner, not the
    // current byte alone as in FromThree.
    return Blend(spatial, Half(current.Row(y)[i], partner.Row(y)[i]), key);
  }

  template <class Rebuilt>
  void Write(Picture& output, Rectangle region, int parity, Rebuilt rebuilt) const {
    for (int y = region.getTop(); y < region.getTop() + region.getHeight(); ++y) {
      for (int i = 0; i < static_cast<int>(output.RowBytes()); ++i) {
        // In 4:2:2, bytes 0 to 2 go with the even pixel and byte 3 with the odd one. At width 25
        // the last pair covers x = 24 and 25, so its byte 3 stays untouched.
        const int x = is422 ? i / 4 * 2 + (i % 4 == 3) : i / 4;
        if (x < width) output.Row(y)[i] = static_cast<uint8_t>(y % 2 == parity ? rebuilt(x, i, y) : current.Row(y)[i]);
      }
    }
  }
};

// `parity` names the rows to rebuild, counted in the picture: the region from row 3 with parity 1
// rebuilds rows 3 and 5. For field value 5 it is -1, which matches no row, so the region is just
// copied.
const struct Geometry {
  uint32_t width, height;
  Rectangle region;
  WhichFieldEnum field;
  int parity;
} kGeometries[] = {{32, 5, {0, 0, 32, 5}, EvenLines, 0}, {26, 6, {0, 0, 25, 6}, FirstField, 1},
                   {22, 8, {0, 3, 19, 3}, OddLines, 1},  {20, 4, {0, 1, 20, 3}, SecondField, 0},
                   {2, 1, {0, 0, 1, 1}, Frame, 0},       {6, 3, {0, 0, 5, 3}, WhichFieldEnum{5}, -1}};

void ExpectThreeViewRule(const Format& format, const Geometry& geometry, Storage storage, Settings settings) {
  const ImageDescriptor descriptor = format(geometry.width, geometry.height);
  const Picture reference = GrainyScene(descriptor, storage, 1, 40);
  const Picture current = GrainyScene(descriptor, kTight, 2, 40);
  const Model model{current, geometry.region.getWidth(), format.sampling != formats::Sampling::Sampling4444};
  // Working in place is possible because a rebuilt row reads itself and its direct neighbours,
  // which have the other parity and keep their values.
  for (const bool inPlace : {false, true}) {
    Picture output = inPlace ? current : Picture(descriptor, storage, 3);
    Picture expected = output;
    model.Write(expected, geometry.region, geometry.parity,
                [&](int x, int i, int y) { return model.FromThree(reference, x, i, y, settings); });
    ImageView a = reference.View(geometry.region), b = current.View(geometry.region), to = output.View(geometry.region);
    ASSERT_EQ(
        settings.Make().Do(a, inPlace ? to : b, to, geometry.field, settings.threshold / 1020.0, settings.gain, kStyle),
        kOk);
    EXPECT_TRUE(SamePixels(output, expected)) << format.name << ", width " << geometry.width << ", " << storage;
  }
}

TEST(Deinterlace, ThreeViewsFollowTheRuleAtEveryLevel) {
  for (const auto level : kLevels) {
    const ProcessorCap cap(level);
    for (const Format& format : {formats::Bgra, formats::Uyvy, formats::Yuv4224}) {
      for (const Geometry& geometry : kGeometries) {
        for (const Settings& settings : kAllSettings) ExpectThreeViewRule(format, geometry, kOddPitch, settings);
        ExpectThreeViewRule(format, geometry, kBottomUp, {});
      }
    }
  }
}

TEST(Deinterlace, RowsLongerThanTheDifferencesKeptForThem) {
  // The width is derived from the capacity, so the test follows if that constant changes.
  constexpr int kWidth = filter::KeptDifferences::kCapacity / 2 + 40;
  for (const Format& format : {formats::Bgra, formats::Uyvy}) {
    ExpectThreeViewRule(format, {kWidth, 4, {0, 0, kWidth, 4}, EvenLines, 0}, kTight, {});
  }
}

void ExpectFourViewRule(const Geometry& geometry) {
  const ImageDescriptor descriptor = formats::Uyvy(geometry.width, geometry.height);
  const Picture first = GrainyScene(descriptor, kBottomUp, 1, 30);
  const Picture current = GrainyScene(descriptor, kTight, 2, 30);
  const Picture third = GrainyScene(descriptor, kAligned, 3, 30);
  // For SecondField the first picture is the partner that is averaged in; for other fields it is
  // the third.
  const bool pairsWithFirst = geometry.field == SecondField;
  const Model model{current, geometry.region.getWidth(), true};
  for (const Settings& settings : kAllSettings) {
    Picture output(descriptor, kOddPitch, 4);
    Picture expected = output;
    model.Write(expected, geometry.region, geometry.parity, [&](int x, int i, int y) {
      return model.FromFour(pairsWithFirst ? first : third, pairsWithFirst ? third : first, x, i, y, settings);
    });
    ImageView a = first.View(geometry.region), b = current.View(geometry.region), c = third.View(geometry.region);
    ImageView to = output.View(geometry.region);
    ASSERT_EQ(settings.Make().Do(a, b, c, to, geometry.field, settings.threshold / 1020.0, settings.gain, kStyle), kOk);
    EXPECT_TRUE(SamePixels(output, expected)) << "width " << geometry.width;
  }
}

TEST(Deinterlace, FourViewsFollowTheRuleAtEveryLevel) {
  for (const auto level : kLevels) {
    const ProcessorCap cap(level);
    for (const Geometry& geometry : kGeometries) ExpectFourViewRule(geometry);
  }
}

TEST(Deinterlace, ControlsAreRoundedAndLimited) {
  constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
  Picture reference(formats::Uyvy(2, 3)), current(formats::Uyvy(2, 3)), output(formats::Uyvy(2, 3));
  // Each four bytes fill one row. The first pixel's luma is 100, 200 and 51 from top to bottom, so
  // the vertical mean is 76. The reference differs in the middle row alone, by 60.
  current.Fill({0, 100, 0, 0, 0, 200, 0, 0, 0, 51, 0, 0});
  reference.Fill({0, 100, 0, 0, 0, 140, 0, 0, 0, 51, 0, 0});
  const struct {
    double threshold, gain;
    int luma;
  } cases[] = {{39.6 / 1020, 3.5, 122}, {1e300, 4, 200}, {-1, 1e300, 76}, {kNaN, 1, 141}, {0, kNaN, 200}, {0, -1, 200}};
  for (const auto& [threshold, gain, luma] : cases) {
    ASSERT_EQ(Deinterlace().Do(reference.view(), current.view(), output.view(), OddLines, threshold, gain, kStyle),
              kOk);
    EXPECT_EQ(output.Row(1)[1], luma) << threshold << ", " << gain;
  }
}

TEST(Deinterlace, SmallerSourcesAreNotReadBeyondTheirPictures) {
  for (const Storage& storage : {kTight, kAligned}) {
    const Picture source(formats::Yuy2(12, 3), storage);
    const Picture before(formats::Yuy2(20, 9), storage, 2);
    Picture output = before;
    ImageView from = source.View({0, 0, 11, 3}), to = output.View({2, 3, 18, 6});
    // Forced interpolation with equal sources replaces rows by their vertical mean. Rows 3 and 5
    // of the output are odd and stand for the first and last source rows, whose neighbours both
    // mirror to source row 1. Row 4 copies source row 1, so the three rows end up equal.
    ASSERT_EQ(Settings{.force = true}.Make().Do(from, from, to, OddLines, 0, 0, kStyle), kOk);
    EXPECT_TRUE(UnchangedOutside(output.View({2, 3, 11, 3}), output, before));
    for (const uint32_t y : {3, 4, 5}) {
      // The view starts at pixel 2, which is byte 4. Byte 22 is missing from the list because it
      // is the luma of pixel 11, outside the 11 columns.
      for (const int i : {0, 19, 20, 21, 23}) EXPECT_EQ(output.Row(y)[4 + i], source.Row(1)[i]) << y << ", " << i;
    }
  }
}

TEST(Deinterlace, RefusesWhatItCannotWalk) {
  const Picture before(formats::Uyvy(8, 4));
  Picture output = before;
  const auto three = [&](ImageView view) {
    return Deinterlace().Do(view, before.view(), output.view(), Frame, 0, 9, kStyle);
  };
  const auto four = [&](ImageView view) {
    return Deinterlace().Do(before.view(), before.view(), view, output.view(), Frame, 0, 9, kStyle);
  };
  // Bgra is refused here because the other views are Uyvy; the rule test above converts it when
  // the views agree.
  for (const auto& descriptor : {formats::Bgra(8, 4), formats::Key(8, 4), formats::Yuv422P(8, 4),
                                 WithDepth(formats::Uyvy(8, 4), AggregateBitsPerChannelEnum::Bits10)}) {
    const Picture other(descriptor);
    EXPECT_EQ(three(other.view()), kUnsupportedFormat);
    EXPECT_EQ(four(other.view()), kUnsupportedFormat);
  }
  EXPECT_EQ(four(Picture(formats::Yuy2(8, 4)).view()), kUnsupportedFormat);
  EXPECT_EQ(four(Picture(formats::Yuv4224(8, 4)).view()), kUnsupportedFormat);
  EXPECT_EQ(three(before.View({0, 0, 8, 4}, OddLines)), kUnsupportedFormat);
  EXPECT_EQ(three(ImageView()), kMissingMemory);
  EXPECT_EQ(four(ImageView()), kMissingMemory);
  // This view lies outside the picture of 8 by 4, so there is nothing to do, which counts as
  // success.
  EXPECT_EQ(three(before.View({9, 9, 1, 1})), kOk);
  EXPECT_TRUE(SamePixels(output, before));

  const Picture key(formats::Key(8, 4));
  EXPECT_EQ(Deinterlace().Do(key.view(), key.view(), key.view(), Frame, 0, 9, kStyle), kUnsupportedFormat);
}

}  // namespace
}  // namespace Ixo2::test
