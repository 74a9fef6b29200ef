/*
 * Computes, one pixel at a time, what the integer kernels should write for each supported pair of
 * formats. A formula fetches its source samples through In, which fills in a missing alpha, and
 * then follows either the fixed-point arithmetic of the vector blocks or the double-precision
 * arithmetic of the columns left over at the right. InTail makes that choice from the region's
 * width and a step that often depends on the processor level. AllFormulas ties the formulas to
 * sets of source and target formats, and FormulaOf looks a pair up there. SamplesAt reads every
 * layout into the same channel order, so the formulas need not know how the bytes lie.
 */
#include "convert/simd/formulas.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace Ixo2::test {
namespace {

using convert::kPost;
using convert::kPre;
using Level = CPUinstructionSetEnum;
using formats::Order;
using formats::Sampling;
using Reals = std::array<double, 4>;
using C = const Conversion&;

// The codes of black with no colour: Cb 128, Y 16, Cr 128.
constexpr Samples kZeroLevels{128, 16, 128, 0};

int Byte(int value) { return std::clamp(value, 0, 255); }
// Halves go away from zero: 2.5 gives 3 and -2.5 gives -3.
int Nearest(double value) { return static_cast<int>(std::lround(value)); }

template <class Function>
Samples EachColor(int alpha, Function function) {
  return {function(0), function(1), function(2), alpha};
}
// The limits apply to the colours. Alpha is held to 0 to 255 whatever they are.
Samples Clamp(const Samples& in, int low = 0, int high = 255) {
  return EachColor(Byte(in[3]), [&](int i) { return std::clamp(in[i], low, high); });
}
Samples WithAlpha(const Samples& in, int alpha) { return {in[0], in[1], in[2], alpha}; }
// Takes both chroma samples from `shared` and keeps luma and alpha of the pixel itself, as a
// layout with one chroma pair for several pixels needs.
Samples WithChroma(const Samples& own, const Samples& shared) { return {shared[0], own[1], shared[2], own[3]}; }

// This one ignores mmxOnly, unlike the two below. A formula that tests Sse2 first therefore keeps
// its SSE2 step in MMX-only mode. The comparisons below depend on the levels being declared in
// ascending order.
bool Sse2(C c) { return c.level == Level::Sse2; }
bool Sse(C c) { return c.level >= Level::Sse && !c.mmxOnly; }
bool IntegerSse(C c) { return c.level >= Level::MmxSse && !c.mmxOnly; }
// True for the columns after the last whole block. At width 21, a step of 8 leaves columns 16 to
// 20 and a step of 4 leaves only column 20. A region narrower than the step is all tail.
bool InTail(C c, uint32_t x, uint32_t step) { return x >= c.width / step * step; }

bool IsInterlaced(const Picture& picture) { return picture.image().GetScanStyle() != ScanStyleEnum::Progressive; }

uint32_t ChromaRow(const Picture& picture, uint32_t y) {
  if (picture.image().GetChannelSampling() != Sampling::Sampling420) return y;
  if (!IsInterlaced(picture)) return y / 2;
  const uint32_t row = y / 4 * 2 + y % 2;
  return row < picture.Rows(1) ? row : row < 2 ? 0 : row - 2;
}

/// Beyond the right edge the last column repeats.
Samples Raw(C c, uint32_t x, uint32_t y) { return SamplesAt(c.source, c.left + std::min(x, c.width - 1), c.top + y); }
// A source without alpha takes the converter's alpha value, so the formulas after this never meet
// kNoAlpha.
Samples In(C c, uint32_t x, uint32_t y) {
  const Samples in = Raw(c, x, y);
  return in[3] == kNoAlpha ? WithAlpha(in, c.alpha) : in;
}

// Weights have 13 fraction bits: 0.71 becomes 5816.
int Weight(C c, int row, int column) { return Nearest(c.transform.matrix[row][column] * 8192); }
int Offset(C c, int side, int channel, int scale = 1) {
  return static_cast<int>(c.transform.offsets[side][channel] * scale);
}
// The result keeps the 13 fraction bits of the weights on top of those of the samples, and the
// caller shifts them out. Three columns leave alpha out of the sum.
int64_t Dot(C c, int row, const Samples& in, int columns) {
  int64_t sum = 0;
  for (int j = 0; j < columns; ++j) sum += int64_t{Weight(c, row, j)} * in[j];
  return sum;
}
// If the source has no alpha, the value that In fills in must not reach the colours through the
// fourth column.
int ColumnsOf(C c) { return SamplesAt(c.source, 0, 0)[3] == kNoAlpha ? 3 : 4; }
Samples Sum(const Samples& a, const Samples& b) { return {a[0] + b[0], a[1] + b[1], a[2] + b[2], a[3] + b[3]}; }
// The last entry repeats the offset of channel 1. It has an effect only where Dot takes four
// columns.
Samples WholePre(C c) { return {Offset(c, kPre, 0), Offset(c, kPre, 1), Offset(c, kPre, 2), Offset(c, kPre, 1)}; }

// Double precision.

Reals Unclamped(C c, const Samples& in) {
  const auto& pre = c.transform.offsets[kPre];
  const auto& post = c.transform.offsets[kPost];
  // Alpha bypasses the matrix and gets both of its offsets. The fourth column of the matrix has no
  // part in the colours here either.
  Reals out{0, 0, 0, in[3] + pre[3] + post[3]};
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) out[i] += c.transform.matrix[i][j] * (in[j] + pre[j]);
    out[i] += post[i];
  }
  return out;
}
// Fractions are cut off, not rounded, before clamping: 254.9 gives 254 and -0.7 gives 0.
Samples Truncate(const Reals& in) {
  return Clamp(EachColor(static_cast<int>(in[3]), [&](int i) { return static_cast<int>(in[i]); }));
}
Samples Exact(C c, const Samples& in) { return Truncate(Unclamped(c, in)); }

// Premultiplying. `alphas` holds the factor of each colour.

Samples PairAlphas(C c, uint32_t x, uint32_t y) {
  return {In(c, x & ~1u, y)[3], In(c, x, y)[3], In(c, x & ~1u, y)[3], 0};
}
Samples ShapeRgb(const Samples& in) {
  return EachColor(in[3], [&](int i) { return Nearest(in[i] * in[3] / 255.0); });
}
Samples ShapeYCbCr(const Samples& in, const Samples& alphas, bool exact) {
  return EachColor(in[3], [&](int i) {
    // Scaling happens around the zero levels, so alpha 0 gives black without colour instead of
    // code 0.
    const int product = (in[i] - kZeroLevels[i]) * alphas[i];
    // The shifts stand in for a rounded division by 255 and can differ from it by one. Cb 0 under
    // alpha 1 has the product -128, which gives 127 exactly but 128 with the shifts.
    return kZeroLevels[i] + (exact ? Nearest(product / 255.0) : (product + 128 + ((product + 128) >> 8)) >> 8);
  });
}
Samples Unshape(const Samples& in, const Samples& alphas, const Samples& zero, bool exact) {
  return Clamp(EachColor(in[3], [&](int i) {
    const int scaled = (in[i] - zero[i]) * 255;
    // Alpha 0 gives the zero level here. The reciprocal below divides by 1 instead, so the
    // distance from the zero level grows 255 times and is then clamped.
    if (exact) return zero[i] + (alphas[i] == 0 ? 0 : Nearest(1.0 * scaled / alphas[i]));
    const float reciprocal = 1.0f / static_cast<float>(std::max(alphas[i], 1));
    // Two things set this apart from the exact branch: the reciprocal is already rounded to float,
    // and lrint takes halves to the even number in the default rounding mode.
    return zero[i] + static_cast<int>(std::lrint(static_cast<float>(scaled) * reciprocal));
  }));
}
// Pixels with alpha 0 use the exact branch even inside a block, so they become 0 and not 255 times
// their value.
Samples UnshapeRgb(const Samples& in, bool exact) { return Unshape(in, {in[3], in[3], in[3]}, {}, exact || !in[3]); }

// To RGB, and between 4:4:4:4 layouts.

/// Samples in 128ths of a code, sums in 16ths. Not clamped.
Samples FixedPoint(C c, const Samples& in, int columns) {
  Samples scaled;
  // Sample 100 with offset -16 becomes 12800 - 2048 = 10752. Weight 1.0 is 8192, and the product
  // shifted by 16 is 1344, which is 84 in 16ths. The last shift by 4 gives 84.
  for (int j = 0; j < 4; ++j) scaled[j] = 128 * in[j] + Offset(c, kPre, j, 128);
  const auto finish = [&](int i, int64_t sum) { return static_cast<int>(sum + Offset(c, kPost, i, 16)) >> 4; };
  // Alpha skips the matrix: shifting by 3 takes it from 128ths to 16ths, and its own offsets still
  // apply.
  return EachColor(finish(3, scaled[3] >> 3), [&](int i) { return finish(i, Dot(c, i, scaled, columns) >> 16); });
}
// In a block the source alpha passes through untouched, while the tail adds the alpha offsets to
// it.
Samples DecodeSamples(C c, const Samples& in, bool tail) {
  return tail ? Exact(c, in) : Clamp(WithAlpha(FixedPoint(c, in, 3), in[3]));
}
// The three arguments are the block widths for each kind of processor. With steps 16, 8 and 4 at
// width 21, columns 16 to 19 are tail on SSE2 and integer SSE but still fixed point on plain MMX.
Formula Decode(uint32_t sse2Step, uint32_t integerSseStep, uint32_t mmxStep) {
  return [=](C c, uint32_t x, uint32_t y) {
    return DecodeSamples(c, In(c, x, y), InTail(c, x, Sse2(c) ? sse2Step : IntegerSse(c) ? integerSseStep : mmxStep));
  };
}
Samples DecodeAndShape(C c, uint32_t x, uint32_t y) {
  const Samples out = DecodeSamples(c, In(c, x, y), InTail(c, x, 8));
  if (!InTail(c, x, 8)) return ShapeRgb(out);
  // This division rounds up earlier than ShapeRgb does: colour 127 under alpha 1 gives 255 / 255 =
  // 1 here and 0 in a block.
  return EachColor(out[3], [&](int i) { return (out[i] * out[3] + 128) / 255; });
}
Samples UnshapeAndDecode(C c, uint32_t x, uint32_t y) {
  // Below SSE, or in MMX-only mode, the whole row follows the exact arithmetic. The flag governs
  // both steps, dividing by alpha and decoding.
  const bool tail = !Sse(c) || InTail(c, x, 8);
  return DecodeSamples(c, Unshape(In(c, x, y), PairAlphas(c, x, y), kZeroLevels, tail), tail);
}
Samples DecodePlanar(C c, uint32_t x, uint32_t y) {
  // The planar sources have no alpha, and the converter's alpha value is not used: alpha starts
  // from 0.
  const Samples in = WithAlpha(In(c, x, y), 0);
  const bool scalar = c.source.image().GetChannelSampling() == Sampling::Sampling411 && !IntegerSse(c);
  // An interlaced source has no tail, so its last columns are fixed point as well.
  if (scalar || (InTail(c, x, 16) && !IsInterlaced(c.source))) return Exact(c, in);
  const auto lane = [&](int i) {
    int sum = Offset(c, kPost, i, 16);
    // The blocks subtract the constant zero levels and ignore the pre-offsets of the transform.
    // Every product is cut to 16ths before the addition, so the result can be lower than with Dot,
    // which cuts the sum once.
    for (int j = 0; j < 3; ++j) sum += (128 * (in[j] - kZeroLevels[j]) * Weight(c, i, j)) >> 16;
    return sum >> 4;
  };
  // Alpha comes from row 3 of the matrix and its post-offset, unlike in the other decoders.
  return Clamp(EachColor(lane(3), lane));
}
Samples Matrix4444(C c, uint32_t x, uint32_t y) {
  const bool tail = InTail(c, x, Sse2(c) ? 16 : IntegerSse(c) ? 8 : 2);
  // The alpha column of the matrix counts in the blocks, but Exact leaves it out in the tail.
  return tail ? Exact(c, In(c, x, y)) : Clamp(FixedPoint(c, In(c, x, y), 4));
}
Samples WithPlusFunction(C c, uint32_t x, uint32_t y) {
  using enum PlusFunction;
  const auto is = [&](PlusFunction a, PlusFunction b) { return c.plusFunction == a || c.plusFunction == b; };
  const bool tail = InTail(c, x, IntegerSse(c) ? 8 : 2);
  // Blocks round after each step, while the tail keeps its fractions until Truncate at the end.
  const auto rounded = [&](double value) { return tail ? value : Nearest(value); };
  // The colours are limited to 16 to 235 before the matrix sees them.
  const Samples in = Clamp(In(c, x, y), 16, 235), fixed = FixedPoint(c, in, 4);
  Reals out = tail ? Unclamped(c, in) : Reals{1.0 * fixed[0], 1.0 * fixed[1], 1.0 * fixed[2], 1.0 * Byte(fixed[3])};
  // The inversion must come before the loop, which already works with the new alpha.
  if (is(InvertAlpha, MultiplyByInvertedAlpha)) out[3] = 255 - out[3];
  if (c.plusFunction == OpaqueAlpha) out[3] = 255;
  for (int i = 0; i < 3; ++i) {
    const int level = i == 1 && c.plusFunction == SubtractWhite ? 235 : kZeroLevels[i];
    // Takes away the share of black or white that the alpha leaves uncovered. With alpha 55 and
    // luma level 16 that is 16 * 200 / 255 = 12.5, so a block subtracts 13.
    if (is(SubtractBlack, SubtractWhite)) out[i] -= rounded(level * ((255 - out[3]) / 255));
    // Blocks multiply a colour already clamped to a byte; the tail multiplies the unclamped value
    // and clamps last.
    if (is(MultiplyByAlpha, MultiplyByInvertedAlpha))
      out[i] = rounded((tail ? out[i] : Byte(fixed[i])) * (out[3] / 255));
  }
  return Truncate(out);
}

// From RGB to subsampled layouts.

Samples EncodePair(C c, const Samples& own, const Samples& first, const Samples& second, bool preInChroma = false) {
  // The pre-offset goes in twice because two pixels are added up.
  const Samples pair = Sum(Sum(first, second), preInChroma ? Sum(WholePre(c), WholePre(c)) : Samples{});
  return Clamp(EachColor(own[3], [&](int i) {
    // Luma is rounded from 13 fraction bits. Chroma uses 14, as the extra bit halves the sum of
    // the pair: 100 + 101 at weight 0.5 gives 201 * 4096, which rounds to 50.
    const int64_t value = i == 1 ? (Dot(c, i, Sum(own, WholePre(c)), ColumnsOf(c)) + 4096) >> 13
                                 : (Dot(c, i, pair, ColumnsOf(c)) + 8192) >> 14;
    return static_cast<int>(value) + Offset(c, kPost, i);
  }));
}
// x & ~1u and x | 1 are the two columns that share chroma. At an odd width the second lies past
// the edge, and Raw repeats the last column.
Samples EncodeVector(C c, uint32_t x, uint32_t y, bool preInChroma = false) {
  return EncodePair(c, In(c, x, y), In(c, x & ~1u, y), In(c, x | 1, y), preInChroma);
}
Samples ExactMean(C c, const Samples& own, const Samples& first, const Samples& second) {
  // Unlike EncodePair, this converts and truncates both pixels first and averages afterwards,
  // again dropping the half.
  const Samples sum = Sum(Exact(c, first), Exact(c, second));
  return {sum[0] / 2, Exact(c, own)[1], sum[2] / 2, own[3]};
}
Samples TailMean(C c, uint32_t x, uint32_t y) { return ExactMean(c, In(c, x, y), In(c, x & ~1u, y), In(c, x | 1, y)); }
// Chroma comes from the even column alone, without averaging.
Samples TailFirst(C c, uint32_t x, uint32_t y) {
  return WithChroma(Exact(c, In(c, x, y)), Exact(c, In(c, x & ~1u, y)));
}

Samples BgraToUyvy(C c, uint32_t x, uint32_t y) {
  if (InTail(c, x, Sse2(c) ? 16 : 4)) return TailFirst(c, x, y);
  // The SSE2 blocks apply the pre-offsets to chroma and use the full byte range. The older blocks
  // do neither.
  return Sse2(c) ? EncodeVector(c, x, y, true) : Clamp(EncodeVector(c, x, y), 1, 254);
}
Formula EncodePacked(const Formula& tail) {
  // The capture copies the tail formula, so the temporary passed in AllFormulas may go away.
  return [=](C c, uint32_t x, uint32_t y) { return InTail(c, x, 8) ? tail(c, x, y) : EncodeVector(c, x, y); };
}
Samples EncodeBlocked(C c, uint32_t x, uint32_t y) { return EncodeVector(c, x, y); }
Samples Encode422P(C c, uint32_t x, uint32_t y) {
  // The processor alone decides here: the row is either all fixed point or all exact, whatever its
  // width.
  return IntegerSse(c) ? Clamp(EncodeVector(c, x, y), 1, 254) : TailMean(c, x, y);
}
Samples Encode4224(C c, uint32_t x, uint32_t y) {
  return InTail(c, x, 8) ? TailMean(c, x, y) : Clamp(EncodeVector(c, x, y), 1, 254);
}
Samples EncodeAndShape(C c, uint32_t x, uint32_t y) {
  if (!IntegerSse(c) || InTail(c, x, 8)) return ShapeYCbCr(TailMean(c, x, y), PairAlphas(c, x, y), true);
  // The limits 1 to 254 come after the premultiplying, so they hold for the final codes.
  return Clamp(ShapeYCbCr(EncodeVector(c, x, y), PairAlphas(c, x, y), false), 1, 254);
}
Samples UnshapeAndEncode(C c, uint32_t x, uint32_t y) {
  const bool tail = !Sse(c) || InTail(c, x, 8);
  // Each pixel is divided by its own alpha before the pair is averaged. Averaging first would mix
  // colours scaled by different alphas.
  const auto at = [&](uint32_t column) { return UnshapeRgb(In(c, column, y), tail); };
  return tail ? ExactMean(c, at(x), at(x & ~1u), at(x | 1))
              : Clamp(EncodePair(c, at(x), at(x & ~1u), at(x | 1)), 1, 254);
}
Samples EncodeFour(C c, const Samples& own, const Samples& sum) {
  // `sum` holds four samples, so two more bits than the 13 of the weights are shifted out. Nothing
  // is rounded, and 128 and 16 are added in place of the post-offsets.
  const auto chroma = [&](int i) { return static_cast<int>(Dot(c, i, sum, ColumnsOf(c)) >> 15) + 128; };
  return Clamp({chroma(0), Byte(static_cast<int>(Dot(c, 1, own, ColumnsOf(c)) >> 13)) + 16, chroma(2), 0}, 1, 254);
}
Samples Encode420(C c, uint32_t x, uint32_t y) {
  // Turns the picture's chroma row into one counted from the region's top, which must therefore
  // lie on a whole chroma block, or on a whole field pair if interlaced.
  const uint32_t row = ChromaRow(c.target, c.top + y) - c.top / 2, apart = IsInterlaced(c.target) ? 2 : 1;
  const uint32_t upper = apart == 2 ? row / 2 * 4 + row % 2 : 2 * row;
  const auto pair = [&](uint32_t line) { return Sum(In(c, x & ~1u, line), In(c, x | 1, line)); };
  // If the second line lies below the region, the first counts twice. That keeps the sum at four
  // samples.
  return EncodeFour(c, In(c, x, y), Sum(pair(upper), pair(upper + apart < c.height ? upper + apart : upper)));
}
Samples Encode411(C c, uint32_t x, uint32_t y) {
  Samples sum{};
  for (uint32_t i = 0; i < 4; ++i) sum = Sum(sum, In(c, x / 4 * 4 + i, y));
  // The pre-offsets go into luma but not into chroma. Encode420 uses them in neither.
  return EncodeFour(c, Sum(In(c, x, y), WholePre(c)), sum);
}

// The kernels that ignore the post-offsets.

Samples RematrixUyvy(C c, uint32_t x, uint32_t y) {
  if (InTail(c, x, Sse2(c) ? 16 : 4)) return WithAlpha(TailFirst(c, x, y), 255);
  // Luma is left out of the matrix input. Chroma adds its weighted part to the unchanged luma
  // below.
  const Samples in = In(c, x, y), chroma{in[0] + Offset(c, kPre, 0), 0, in[2] + Offset(c, kPre, 2), 0};
  const Samples out = EachColor(255, [&](int i) {
    // Subtracting the pre-offset restores the chroma bias: with offset -128 and weight 1.0, Cb 138
    // becomes 10 and then 138 again.
    return static_cast<int>(Dot(c, i, chroma, 3) >> 13) + (i == 1 ? in[1] : -Offset(c, kPre, i));
  });
  return Sse2(c) ? Clamp(out) : Clamp(out, 1, 254);
}
bool HasRoomForGroups(const Picture& picture, uint32_t width) {
  const uint32_t pixelBytes = picture.image().GetChannelSampling() == Sampling::Sampling4444 ? 4 : 2;
  // The pitch is negative in a bottom-up picture, hence the absolute value. At width 21 with four
  // bytes per pixel, a row needs 24 * 4 = 96 bytes to hold whole groups of four.
  return static_cast<uint32_t>(std::abs(picture.view().GetPitch(0))) >= (width + 3) / 4 * 4 * pixelBytes;
}
Samples Rounded(C c, const Samples& in, const Samples& pre, const Samples& post) {
  Samples offset = Sum(in, pre);
  if (!Sse2(c) || !HasRoomForGroups(c.source, c.width) || !HasRoomForGroups(c.target, c.width)) {
    // Off the SSE2 path, or where a row has no room for a whole last group, luma below the offset
    // counts as 0. The SSE2 groups let it go negative into the matrix.
    offset[1] = std::max(offset[1], 0);
  }
  return Clamp(
      EachColor(in[3], [&](int i) { return static_cast<int>((Dot(c, i, offset, 3) + 4096) >> 13) + post[i]; }));
}
Samples RoundedPre(C c, int sign = 1) {
  // Offsets are rounded here, not cut as in Offset: -20.6 gives -21. A sign of -1 turns them into
  // the post-offsets that undo them.
  return EachColor(0, [&](int i) { return sign * Nearest(c.transform.offsets[kPre][i]); });
}
Samples RoundedToBgra(C c, uint32_t x, uint32_t y) { return Rounded(c, In(c, x, y), RoundedPre(c), {}); }
// The offsets of the transform play no part in this direction; the zero levels are added as
// constants.
Samples RoundedFromBgra(C c, uint32_t x, uint32_t y) { return Rounded(c, In(c, x, y), {}, kZeroLevels); }
Samples RoundedRematrix(C c, uint32_t x, uint32_t y) {
  const auto at = [&](uint32_t column) { return Rounded(c, In(c, column, y), RoundedPre(c), RoundedPre(c, -1)); };
  // Both columns go through the whole conversion, and the chroma of the even one is kept.
  return WithChroma(at(x), at(x & ~1u));
}

// Without a matrix.

Samples Same(C c, uint32_t x, uint32_t y) { return In(c, x, y); }
Samples FirstChroma(C c, uint32_t x, uint32_t y) { return WithChroma(In(c, x, y), In(c, x & ~1u, y)); }
Samples Monochrome(C c, uint32_t x, uint32_t y) { return WithChroma(In(c, x, y), kZeroLevels); }
Samples MeanOfRows(C c, uint32_t x, uint32_t y) {
  // Rows are paired from the region's top. A last line without a partner is averaged with itself.
  const Samples sum = Sum(In(c, x, y & ~1u), In(c, x, (y | 1) < c.height ? y | 1 : y & ~1u));
  return {sum[0] / 2, In(c, x, y)[1], sum[2] / 2, 0};
}
Formula Opaque(const Formula& formula) {
  // Replaces even the converter's alpha value that In has filled in.
  return [=](C c, uint32_t x, uint32_t y) { return WithAlpha(formula(c, x, y), 255); };
}
Samples ShapeBgra(C c, uint32_t x, uint32_t y) { return ShapeRgb(In(c, x, y)); }
Samples Shape4224(C c, uint32_t x, uint32_t y) {
  // Only whole blocks of 16 with integer SSE use the shifts; everything else divides exactly.
  return ShapeYCbCr(In(c, x, y), PairAlphas(c, x, y), !IntegerSse(c) || InTail(c, x, 16));
}
Samples DropAlpha(C c, uint32_t x, uint32_t y) {
  // The target has no alpha channel, so the mark on the image is the one sign that its colours
  // should be premultiplied.
  return c.target.image().GetPixelShaping() == ShapedEnum::Shaped ? Shape4224(c, x, y) : In(c, x, y);
}
Samples UnshapeBgra(C c, uint32_t x, uint32_t y) { return UnshapeRgb(In(c, x, y), true); }
Samples Unshape4224(C c, uint32_t x, uint32_t y) {
  const Samples alphas = PairAlphas(c, x, y);
  const Samples exact = Unshape(In(c, x, y), alphas, kZeroLevels, true),
                found = SamplesAt(c.target, c.left + x, c.top + y);
  // Under alpha 0 a sample that is not black is no premultiplied colour, and the kernels differ on it.
  return EachColor(exact[3], [&](int i) { return alphas[i] == 0 ? found[i] : exact[i]; });
}

std::vector<PairFormula> AllFormulas() {
  using enum PixelFormatCode;
  // A row stands for each of its sources combined with each of its targets. FormulaOf takes the
  // first row that fits, so a pair entered twice silently follows the earlier one.
  std::vector<PairFormula> all = {
      {{Uyvy, Uyvy709}, {Bgra, StudioBgra, ShapedBgra}, Decode(16, 8, 4)},
      {{Yuy2}, {Bgra, StudioBgra, Rgb24}, Decode(16, 8, 8)},
      {{Yuy2_709}, {Bgra}, Decode(16, 8, 8)},
      {{Uyvy, Uyvy709, Yuv4224, Yuv4224_709}, {Rgb24}, Decode(16, 8, 8)},
      {{Yuv4224, Yuv4224_709}, {Bgra, StudioBgra}, Decode(8, 8, 8)},
      {{ShapedYuv4224}, {ShapedBgra}, Decode(8, 8, 8)},
      {{Yuv4224}, {ShapedBgra}, DecodeAndShape},
      {{ShapedYuv4224, ShapedYuv4224_709}, {Bgra, StudioBgra}, UnshapeAndDecode},
      {{Yuv420P, Yuv420PI, Yuv411P}, {Bgra, StudioBgra}, DecodePlanar},
      {{Bgra, StudioBgra}, {Yuv4444}, Matrix4444},
      {{Yuv4444, Yuv4444_709}, {StudioBgra}, Matrix4444},
      {{Yuv4444}, {Bgra}, Matrix4444},
      {{StudioBgra}, {Yuv4444_709}, Matrix4444},
      {{ClampedBgra, ClampedStudioBgra}, {Yuv4444}, WithPlusFunction},
      {{Bgra, StudioBgra, ShapedBgra}, {Uyvy, Uyvy709}, BgraToUyvy},
      {{Bgra, StudioBgra}, {Yuy2}, EncodePacked(TailFirst)},
      {{Rgb24}, {Uyvy, Uyvy709}, EncodePacked(TailFirst)},
      {{Rgb24}, {Yuy2}, EncodePacked(TailMean)},
      {{Bgra, Rgb24}, {Yuv422P}, Encode422P},
      {{Bgra, StudioBgra}, {Yuv422PB}, EncodeBlocked},
      {{Bgra, StudioBgra}, {Yuv4224, Yuv4224_709}, Encode4224},
      {{Bgra, StudioBgra}, {ShapedYuv4224, ShapedYuv4224_709}, EncodeAndShape},
      {{ShapedBgra}, {Yuv4224, Yuv4224_709}, UnshapeAndEncode},
      {{Bgra}, {Yuv420P, Yuv420PI}, Encode420},
      {{Rgb24}, {Yuv420P}, Encode420},
      {{Bgra, StudioBgra}, {Yuv411P}, Encode411},
      {{Uyvy}, {Uyvy709, Yuv4224_709}, RematrixUyvy},
      {{Uyvy709}, {Uyvy}, RematrixUyvy},
      {{YCbCrA, YCbCrA709, Yuv4444_709}, {Bgra}, RoundedToBgra},
      {{Bgra}, {YCbCrA, YCbCrA709, Yuv4444_709}, RoundedFromBgra},
      {{YCbCrA, Yuv4444}, {Yuv4224_709}, RoundedRematrix},
      {{YCbCrA709}, {Yuv4224}, RoundedRematrix},
      {{Uyvy709}, {Yuv4444}, Opaque(RoundedRematrix)},

      {{Bgra, ShapedBgra}, {Rgb24}, Same},
      {{Rgb24}, {Bgra, OpaqueShapedBgra}, Same},
      {{YCbCrA}, {YCbCr24}, Same},
      {{Uyvy}, {Yuv4444, Yuv422P, Yuy2, Yuv422PB, Yuv4224}, Same},
      {{Uyvy709}, {Yuv4444_709, Yuv4224_709}, Same},
      {{Yuy2, Yuv420P, Yuv422P, Yuv422PB, ShapedYuv4224}, {Uyvy}, Same},
      {{Yuy2}, {Yuv422P}, Same},
      {{Yuv420P}, {Yuy2}, Same},
      {{Yuv4224}, {Yuv4444, YCbCrA}, Same},
      {{Yuv4224_709}, {Yuv4444_709, YCbCrA709}, Same},
      {{ShapedYuv4224}, {ShapedYuv4444, ShapedYCbCrA}, Same},
      {{Uyvy}, {YCbCrA}, Opaque(Same)},
      {{Uyvy709}, {YCbCrA709}, Opaque(Same)},
      {{Yuv4444}, {Uyvy, Yuv4224}, FirstChroma},
      {{Yuv4444_709}, {Uyvy709, Yuv4224_709}, FirstChroma},
      {{ShapedYuv4444}, {ShapedYuv4224}, FirstChroma},
      {{YCbCrA}, {Yuv4224}, FirstChroma},
      {{YCbCrA709}, {Yuv4224_709}, FirstChroma},
      {{Uyvy, Yuy2}, {Yuv420P}, MeanOfRows},
      {{Uyvy, MonoUyvy}, {MonoUyvy}, Monochrome},
      {{Uyvy709, MonoUyvy709}, {MonoUyvy709}, Monochrome},
      {{Yuv4224, MonoYuv4224}, {MonoYuv4224}, Monochrome},
      {{Yuv4224_709, MonoYuv4224_709}, {MonoYuv4224_709}, Monochrome},
      {{ShapedYuv4224}, {ShapedMonoYuv4224}, Monochrome},
      {{ShapedYuv4224_709}, {ShapedMonoYuv4224_709}, Monochrome},
      {{Bgra, Rgb24}, {ShapedBgra}, ShapeBgra},
      {{Uyvy, Yuv4224}, {ShapedYuv4224}, Shape4224},
      {{Uyvy709, Yuv4224_709}, {ShapedYuv4224_709}, Shape4224},
      {{Yuv4224}, {Uyvy}, DropAlpha},
      {{Yuv4224_709}, {Uyvy709}, DropAlpha},
      // The un-premultiplying kernels have their own tests.
      {{ShapedBgra}, {Bgra}, UnshapeBgra, 1},
      {{ShapedYuv4224}, {Yuv4224}, Unshape4224, 1},
      {{ShapedYuv4224_709}, {Yuv4224_709}, Unshape4224, 1},
  };
  // Copies within one format. The monochrome formats are missing here because the rows above pair
  // them with themselves and force their chroma to 128.
  for (const PixelFormatCode code :
       {Bgra, ClampedBgra, ClampedStudioBgra, StudioBgra, ShapedBgra, Rgb24, Key, Yuv4444, ShapedYuv4444, Yuv4444_709,
        YCbCrA, ShapedYCbCrA, YCbCrA709, Uyvy, Uyvy709, Yuv4224, ShapedYuv4224, Yuv4224_709, ShapedYuv4224_709}) {
    all.push_back({{code}, {code}, Same});
  }
  return all;
}

}  // namespace

Samples SamplesAt(const Picture& picture, uint32_t x, uint32_t y) {
  const Image& image = picture.image();
  const Sampling sampling = image.GetChannelSampling();
  const Order order = image.GetComponentOrder();
  const uint8_t* row = picture.Row(y);
  // Key pictures have one byte per pixel, which is reported as luma, so they must be handled
  // before the layouts with chroma.
  if (image.GetColorSpace() == ColorSpaceEnum::Key) return {0, row[x], 0, kNoAlpha};
  if (order == Order::PlanarBlocked) {
    // Each 16 pixels own 8 bytes of Cb followed by 8 of Cr. Column 21 finds Cb at byte 18 and Cr
    // at byte 26.
    const uint8_t* cb = picture.Row(y, 1) + x / 16 * 16 + x % 16 / 2;
    return {cb[0], row[x], cb[8], kNoAlpha};
  }
  if (order == Order::Planar) {
    const uint32_t column = x / (sampling == Sampling::Sampling411 ? 4 : 2), line = ChromaRow(picture, y);
    return {picture.Row(line, 1)[column], row[x], picture.Row(line, 2)[column], kNoAlpha};
  }
  if (sampling == Sampling::Sampling422 || sampling == Sampling::Sampling4224) {
    // Luma takes the bytes that chroma leaves free. In YCbYCr order, column 5 has luma at byte 10,
    // Cb at 9 and Cr at 11.
    const uint32_t cb = order == Order::YCbYCr ? 1 : 0;
    // 4:2:2:4 keeps alpha in a plane of its own, one byte per pixel.
    const int alpha = sampling == Sampling::Sampling4224 ? picture.Row(y, 1)[x] : kNoAlpha;
    return {row[x / 2 * 4 + cb], row[2 * x + 1 - cb], row[x / 2 * 4 + cb + 2], alpha};
  }
  const bool hasAlpha = sampling == Sampling::Sampling4444;
  const uint8_t* pixel = row + x * (hasAlpha ? 4 : 3);
  // YCbCrA stores Y before Cb, so the first two bytes trade places to fit the order of Samples.
  const int first = order == Order::YCbCrA ? 1 : 0;
  return {pixel[first], pixel[1 - first], pixel[2], hasAlpha ? pixel[3] : kNoAlpha};
}

const PairFormula* FormulaOf(PixelFormatCode from, PixelFormatCode to) {
  // Built on the first call and constant from then on, so the returned pointers stay valid.
  static const std::vector<PairFormula> all = AllFormulas();
  const auto found = std::find_if(all.begin(), all.end(),
                                  [&](const PairFormula& row) { return row.sources.Has(from) && row.targets.Has(to); });
  return found == all.end() ? nullptr : &*found;
}

}  // namespace Ixo2::test
