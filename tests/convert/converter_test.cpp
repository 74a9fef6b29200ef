/*
 * Exercises the converter's public calls from outside: which requests each style refuses and with
 * what status, what transform it reports afterwards, and how closely the styles agree. Expected
 * pixels come mostly from another route to the same result, such as a second style, separate
 * planes instead of one buffer, or one thread instead of several. Requests that must fail are
 * followed by a check that the target kept its bytes, so a new refusal has to come before the
 * first write.
 */
#include <limits>
#include <utility>

#include "samples.h"
#include "support/processor_cap.h"

namespace Ixo2::test {
namespace {

using enum PixelFormatCode;
using enum ProcessingStyleEnum;

using Matrix = std::array<double, 16>;
using Offsets = std::array<double, 8>;
constexpr Matrix kIdentity{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

// Works for the single and the threaded converter alike. The getters fill plain arrays, so the
// sizes of 16 and 8 doubles must match what they write.
template <class Converter>
std::pair<Matrix, Offsets> Reported(const Converter& converter) {
  std::pair<Matrix, Offsets> transform;
  converter.GetMatrixCoef(transform.first.data());
  converter.GetOffset(transform.second.data());
  return transform;
}

// One side of a raw request, which has no image to describe it: a single address and pitch stand
// for the whole picture, even a planar one.
struct RawSide {
  uint8_t* memory;
  int32_t pitch;
  PixelFormatCode code;
};

// Takes the address and pitch of plane 0 only, so it suits pictures held in one plane.
RawSide RawOf(const Picture& picture) {
  return {picture.Row(0), picture.view().GetPitch(0), convert::GetPixelFormatCode(&picture.image())};
}

// Makes a new converter for each call, so no alpha or plus function set elsewhere can affect the
// result.
Status DoRaw(RawSide from, RawSide to, uint32_t width, uint32_t height, ProcessingStyleEnum style = ScalarFloat) {
  return ColorSpaceConverter().Do(reinterpret_cast<uint32_t*>(from.memory), reinterpret_cast<uint32_t*>(to.memory),
                                  width, height, from.pitch, to.pitch, static_cast<uint32_t>(from.code),
                                  static_cast<uint32_t>(to.code), static_cast<uint32_t>(style));
}

TEST(Converter, RefusesViewsWithoutAllTheirPlanes) {
  ColorSpaceConverter converter;
  Picture good(formats::Bgra(8, 2)), deleted(formats::Yuv4224(8, 2)), crowded(formats::Bgra(8, 2));
  // Shows that this target is accepted while complete, so the refusal below is due to the deleted
  // channel.
  ASSERT_EQ(converter.Do(good.view(), deleted.view(), Best), kOk);

  deleted.image().DeleteChannel(3);
  ImageDescriptor other = formats::Bgra(8, 2);
  other.colorSpace = ColorSpaceEnum::Other;
  Image withoutChannels(other, 64);
  // Three ways to lack memory: no image at all, an image without channels, and one plane gone from
  // an otherwise good image. Each is tried on both sides.
  for (ImageView bad : {ImageView(), ImageView(&withoutChannels), deleted.view()}) {
    EXPECT_EQ(converter.Do(bad, good.view(), Best), kMissingMemory);
    EXPECT_EQ(converter.Do(good.view(), bad, Best), kMissingMemory);
  }

  ChannelDescriptor alpha;
  alpha.SetAlpha(0, 8, 2, ScanStyleEnum::Progressive, FieldPackingEnum::Progressive, 8);
  // The new channel gets index 4, after the four of Bgra. Nothing is missing now, so the status is
  // that of an unknown layout instead.
  ASSERT_EQ(crowded.image().AddChannel(alpha, 128), 4);
  EXPECT_EQ(converter.Do(crowded.view(), good.view(), Best), kUnsupportedFormat);
}

TEST(Converter, RefusesARegionThatStartsInsideAChromaBlock) {
  ColorSpaceConverter converter;
  const Picture blocked(formats::Yuv422PB(48, 2)), packed(formats::Uyvy(48, 2));
  // Column 8 lies inside a block and 16 on the edge of one; the rule holds for decoding and
  // encoding.
  for (const auto& [left, status] : {std::pair{8, kUnsupportedFormat}, {16, kOk}}) {
    ImageView region = blocked.View({left, 0, 16, 2});
    EXPECT_EQ(converter.Do(region, packed.view(), Best), status);
    EXPECT_EQ(converter.Do(packed.view(), region, Best), status);
  }
}

TEST(Converter, RefusesWhatAStyleCannotDo) {
  ColorSpaceConverter converter;
  const Picture odd(formats::Bgra(8, 2), kOddPitch), bgra(formats::Bgra(8, 2)), target(formats::Yuv4444(8, 2));
  const Picture before = target, studio = PictureOf(ClampedStudioBgra, 8, 2);
  EXPECT_EQ(converter.Do(odd.view(), target.view(), ScalarFixed), kUnsupportedPacking);
  EXPECT_EQ(converter.Do(odd.view(), target.view(), FloatSimd), kUnsupportedPacking);
  {
    // The cap holds for this block only; the checks after it run with the processor's own level.
    const ProcessorCap cap(CPUinstructionSetEnum::MmxSse);
    EXPECT_EQ(converter.Do(bgra.view(), target.view(), FloatSimd), kUnsupportedVariant);
  }
  // One past the last plus function. The setting itself is accepted, and the error appears only
  // when a pair that uses plus functions is converted.
  converter.SetPlusFunction(static_cast<uint32_t>(PlusFunction::OpaqueAlpha) + 1);
  for (const auto style : {ScalarFloat, Best}) {
    EXPECT_EQ(converter.Do(studio.view(), target.view(), style), kUnsupportedVariant);
  }
  // Covers all the refusals above, so it has to stay ahead of the successful conversion into the
  // same target.
  EXPECT_TRUE(SamePixels(target, before));
  EXPECT_EQ(converter.Do(bgra.view(), target.view(), ScalarFloat), kOk) << "no plus function for this pair";
  EXPECT_EQ(converter.Do(PictureOf(Uyvy, 12, 2).view(), PictureOf(Yuv422x10, 12, 2).view(), Best), kUnsupportedFormat);
}

TEST(Converter, ReportsTheTransformOfTheLastRequest) {
  ColorSpaceConverter converter;
  const Picture bgra(formats::Bgra(8, 2)), yuv(formats::Yuv4444(8, 2));
  // Called without a matrix, these styles report the identity and zero offsets.
  for (const auto style : {FloatSimd, Generic}) {
    ASSERT_EQ(converter.Do(bgra.view(), yuv.view(), style), kOk);
    EXPECT_EQ(Reported(converter), std::pair(kIdentity, Offsets{}));
  }
  for (const auto style : {ScalarFloat, ScalarFixed, Best}) {
    Matrix matrix = kIdentity;
    // A value that the default matrix does not have, to tell the caller's matrix from the
    // converter's. The offsets were not given, so the defaults are reported beside it.
    matrix[1] = 0.25;
    ASSERT_EQ(converter.Do(bgra.view(), yuv.view(), style, matrix.data()), kOk);
    EXPECT_EQ(Reported(converter), std::pair(matrix, Offsets{0, 0, 0, 0, 128.5, 16.5, 128.5, 0.5}));
    Offsets offsets{1, 2, 3, 4, 5, 6, 7, 8};
    ASSERT_EQ(converter.Do(bgra.view(), yuv.view(), style, nullptr, offsets.data()), kOk);
    // With a null matrix the default returns: the 0.25 of the call before must not linger.
    EXPECT_EQ(Reported(converter).first[1], -1192.0 / 4096);
    EXPECT_EQ(Reported(converter).second, offsets);
  }
  ASSERT_EQ(converter.Do(PictureOf(Uyvy, 2, 1).view(), PictureOf(Uyvy709, 2, 1).view(), ScalarFloat), kOk);
  // Rounded to 4096ths it would be 4172 / 4096, about 1.01855.
  EXPECT_EQ(Reported(converter).first[0], 1.01864) << "not rounded";
}

TEST(Converter, TakesAnyMatrixFromItsCaller) {
  const Picture source = PictureOfColors(Bgra, 11, 1, {{10, 20, 30, 40}}), target(formats::Yuv4444(11, 1));
  // Row by row on {10, 20, 30, 40}: (30 + 1) * 5 + 3 = 158; the NaN row gives 0; 20 * 1e30 is
  // clamped to 255; and (40 + 2) * 1 + 4 = 46.
  Matrix matrix{0, 0, 5, 0, std::numeric_limits<double>::quiet_NaN(), 0, 0, 0, 0, 1e30, 0, 0, 0, 0, 0, 1};
  Offsets offsets{0, 0, 1, 2, 3, 0, 0, 4};
  // The integer style has to fit coefficients into 16 bits, which 5, 1e30 and NaN do not.
  EXPECT_EQ(ColorSpaceConverter().Do(source.view(), target.view(), IntegerSimd, matrix.data()), kUnsupportedFormat);
  for (const auto style : {ScalarFloat, FloatSimd, Best}) {
    ASSERT_EQ(ColorSpaceConverter().Do(source.view(), target.view(), style, matrix.data(), offsets.data()), kOk);
    // The first and last of 11 pixels, so that both a full vector step and the leftover pixels are
    // covered.
    for (const uint32_t x : {0, 10}) EXPECT_EQ(ColorAt(target, x), (Color{158, 0, 255, 46}));
  }
}

TEST(Converter, FixedAndSseStylesStayWithinOneCode) {
  const Picture source(formats::Bgra(43, 5)), expected = Converted(source, Yuv4444);
  EXPECT_TRUE(SamePixels(Converted(source, Yuv4444, ScalarFixed), expected, 1));
  for (const auto level : {CPUinstructionSetEnum::Sse, CPUinstructionSetEnum::Sse2}) {
    const ProcessorCap cap(level);
    EXPECT_TRUE(SamePixels(Converted(source, Yuv4444, FloatSimd), expected, 1));
    // Same pixels, but an aligned target takes another way of storing them; the result must be
    // identical, not just within one code.
    const Picture aligned = PictureOf(Yuv4444, 43, 5, kAligned);
    ASSERT_EQ(ColorSpaceConverter().Do(source.view(), aligned.view(), FloatSimd), kOk);
    EXPECT_TRUE(SamePixels(aligned, Converted(source, Yuv4444, FloatSimd))) << "streamed";
    const Picture white = Converted(PictureOfColors(Bgra, 15, 1, {{255, 255, 255, 1}}), Yuv4444, FloatSimd);
    // White's luma is 255 * 3518 / 4096 + 16.5 = 235.52 and its alpha 1 + 0.5 = 1.5. Pixel 7 gets
    // them rounded to nearest, as 236 and 2; pixel 8, in the tail of the row, gets them truncated,
    // as 235 and 1.
    EXPECT_EQ(ColorAt(white, 7), (Color{128, 236, 128, 2}));
    EXPECT_EQ(ColorAt(white, 8), (Color{128, 235, 128, 1}));
  }
}

TEST(Converter, WorksInPlace) {
  for (const auto& [from, to] : {std::pair{Bgra, YCbCrA}, {Uyvy, Yuy2}, {Uyvy, Uyvy709}, {ShapedBgra, Bgra}}) {
    for (const auto style : {ScalarFloat, Best, Generic}) {
      // The expected picture has to be made first, because the conversion below overwrites its own
      // source.
      const Picture picture = PictureOf(from, 38, 2), expected = Converted(picture, to, style);
      // A second image over the same memory, described in the target's format. This works because
      // both formats of each pair take equally many bytes per row.
      Image alias(picture.Row(0), picture.RowBytes(), *expected.image().GetImageDescriptor(), 1, 1);
      ImageView target(&alias);
      ASSERT_EQ(ColorSpaceConverter().Do(picture.view(), target, style), kOk);
      EXPECT_TRUE(SamePixels(picture, expected)) << PairName(from, to);
    }
  }
}

TEST(RawConverter, ChecksItsArguments) {
  const Picture source(formats::Bgra(8, 4)), target(formats::Bgra(8, 4), kTight, 2), before = target;
  // Relabels a picture's memory with any code. The pitch of 32 is 8 pixels of 4 bytes.
  const auto as = [](const Picture& picture, PixelFormatCode code) { return RawSide{picture.Row(0), 32, code}; };
  for (const auto style : {ScalarFloat, ScalarFixed, IntegerSimd, FloatSimd}) {
    // Each of these two requests has two faults, which fixes the order of the checks: memory
    // before width, and width before format. 1u << 31 is negative when read as a signed 32-bit
    // number.
    EXPECT_EQ(DoRaw({nullptr, 32, Bgra}, RawOf(target), 1u << 31, 2, style), kMissingMemory);
    EXPECT_EQ(DoRaw(as(source, Unknown), RawOf(target), 1u << 31, 2, style), kNegativeWidth);
    for (const auto& [from, to] : {std::pair{Unknown, Bgra},
                                   {Yuv4224, Bgra},
                                   {Uyvy, Yuv4224},
                                   {Bgra, Yuv422P},
                                   {Yuv411P, Bgra},
                                   {Uyvy, Yuv422PB}}) {
      EXPECT_EQ(DoRaw(as(source, from), as(target, to), 8, 2, style), kUnsupportedFormat) << PairName(from, to);
    }
  }
  // Best belongs to the view interface; the raw call does not know it.
  EXPECT_EQ(DoRaw(RawOf(source), RawOf(target), 8, 2, Best), kUnknownStyle);
  // For a planar target, 7 is less than the 8 bytes of a luma row, and a negative pitch is refused
  // too.
  for (const int32_t pitch : {7, -8}) {
    EXPECT_EQ(DoRaw(RawOf(source), {target.Row(0), pitch, Yuv420P}, 8, 2), kUnsupportedPacking);
  }
  EXPECT_TRUE(SamePixels(target, before));
  EXPECT_EQ(DoRaw(as(source, Yuv4224), as(target, Uyvy), 8, 2), kOk) << "needs no alpha plane";
  EXPECT_EQ(DoRaw(as(source, Rgb24), as(target, OpaqueShapedBgra), 8, 2), kOk);
}

// Calls `body(sample in the picture, its place in one buffer)` for every sample; returns the buffer's size.
template <class Body>
size_t WalkOneBuffer(const Picture& planar, uint32_t width, uint32_t height, uint32_t pitch, Body body) {
  size_t start = 0;
  for (uint32_t plane = 0; plane < 3; ++plane) {
    // How many luma columns and lines share one sample of this plane; both are 1 for plane 0.
    const uint32_t across = planar.RowBytes() / planar.RowBytes(plane), down = planar.Rows() / planar.Rows(plane);
    // Chroma pitch and row count round up. For 6 by 6 Yuv420P at pitch 13, six rows of 13 and two
    // planes of three rows of 7 make 120 bytes.
    for (uint32_t y = 0; y * down < height; ++y, start += (pitch + across - 1) / across) {
      for (uint32_t x = 0; x * across < width; ++x) body(planar.Row(y, plane)[x], start + x);
    }
  }
  return start;
}

TEST(RawConverter, OneBufferEqualsSeparatePlanes) {
  for (const auto& [width, height, pitch] : {std::array{8u, 4u, 8u}, {7u, 5u, 7u}, {6u, 6u, 13u}}) {
    for (const auto& [from, to] :
         {std::pair{Bgra, Yuv420P}, {Bgra, Yuv420PI}, {StudioBgra, Yuv411P}, {Uyvy, Yuv420P}, {Uyvy, Yuv422P}}) {
      SCOPED_TRACE(PairName(from, to));
      const Picture packed = PictureOf(from, width, height), planar = PictureOf(to, width, height);
      // Limits the conversion to the requested size, in case the picture itself was made larger.
      ImageView source = packed.View({0, 0, static_cast<int32_t>(width), static_cast<int32_t>(height)});
      ASSERT_EQ(ColorSpaceConverter().Do(source, planar.view(), ScalarFloat), kOk);
      // An empty walk measures the buffer, so its size and the sample positions compared below
      // follow the same arithmetic.
      const GuardedMemory buffer(WalkOneBuffer(planar, width, height, pitch, [](uint8_t, size_t) {}));
      const RawSide oneBuffer{buffer.data(), static_cast<int32_t>(pitch), to};
      ASSERT_EQ(DoRaw(RawOf(packed), oneBuffer, width, height), kOk);
      // Compares samples only; the padding that a wide pitch leaves is not looked at.
      WalkOneBuffer(planar, width, height, pitch,
                    [&](uint8_t sample, size_t at) { EXPECT_EQ(buffer.data()[at], sample); });

      if (from != Bgra) continue;
      // Taken before packed is overwritten through its view, so both start with the same bytes
      // outside the region and can be compared whole.
      const Picture decoded = packed;
      ASSERT_EQ(ColorSpaceConverter().Do(planar.view(), source, ScalarFloat), kOk);
      ASSERT_EQ(DoRaw(oneBuffer, RawOf(decoded), width, height), kOk);
      EXPECT_TRUE(SamePixels(decoded, packed));
    }
  }
}

TEST(ConverterThreads, EqualTheSingleConverter) {
  using enum WhichFieldEnum;
  ColorSpaceConverter single;
  single.SetAlphaChannel(9);
  // The heights below include 5 lines, fewer than seven workers, so some stripes may have nothing
  // to do.
  for (const uint32_t workers : {0, 3, 7}) {
    ColorSpaceConverterMT threaded(workers);
    threaded.SetAlphaChannel(9);
    for (const auto& [from, to] : {std::pair{Uyvy, Bgra},
                                   {Bgra, Yuv420P},
                                   {Bgra, Yuv420PI},
                                   {Yuv420PI, Bgra},
                                   {Yuv420P, Yuv420P},
                                   {Yuv420PI, Yuv420PI}}) {
      for (const auto& [top, height] : {std::pair{0, 70}, {3, 66}, {2, 5}}) {
        for (const auto field : {Frame, EvenLines, OddLines}) {
          const Picture source = PictureOf(from, 20, 70, kBottomUp), actual = PictureOf(to, 20, 70, kTight, 2);
          // Made before either conversion, so bytes outside the region must also match afterwards.
          const Picture expected = actual;
          ImageView in = source.View({0, 0, 20, 70}, field);
          ImageView out = actual.View({2, top, 17, height}, field),
                    reference = expected.View({2, top, 17, height}, field);
          // Compares the statuses rather than asking for success: a request that one converter
          // refuses must be refused by the other in the same way.
          ASSERT_EQ(threaded.Do(in, out, Best), single.Do(in, reference, Best));
          EXPECT_TRUE(SamePixels(actual, expected)) << PairName(from, to) << ", " << workers << " workers, top " << top;
          EXPECT_EQ(Reported(threaded), Reported(single));
        }
      }
    }
  }
}

TEST(ConverterThreads, AssignmentCopiesTheSettings) {
  ColorSpaceConverterMT original, copy(2);
  original.SetAlphaChannel(9);
  // The two start with different worker counts and alpha settings.
  copy = original;
  const Picture source(formats::Rgb24(1, 2)), target(formats::Bgra(1, 2));
  ASSERT_EQ(copy.Do(source.view(), target.view(), ScalarFloat), kOk);
  // Rgb24 has no alpha, so the 9 can only come from the copied setting.
  for (const uint32_t y : {0, 1}) EXPECT_EQ(SampleAt(target, 0, y, 3), 9);
  ImageView none;
  EXPECT_EQ(copy.Do(none, target.view(), Best), kMissingMemory);
}

}  // namespace
}  // namespace Ixo2::test
