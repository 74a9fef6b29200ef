/*
 * Converts noise pictures with the integer SIMD path and compares each pixel of the converted
 * region with the scalar formula that FormulaOf gives for the pair of formats. CheckPair takes one
 * pair through the geometries and, if the pair has a matrix, through the three kinds of host
 * input; CheckOnEveryProcessor repeats such a case for each processor setting. Every run refills
 * the target, converts, checks the region and then checks that the rest of the target still
 * matches an untouched copy. The other tests hold the set of kernels against the set of formulas
 * and cover plus functions, refusals and a target marked as premultiplied.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cstdlib>

#include "convert/format_pictures.h"
#include "convert/integer_path.h"
#include "convert/simd/formulas.h"
#include "ixo2/color_space_converter.h"
#include "support/processor_cap.h"

namespace Ixo2::test {
namespace {

using enum PixelFormatCode;
using Level = CPUinstructionSetEnum;

// The formulas look at both fields. With Sse2 and mmxOnly together, Sse2() in formulas.cpp still
// holds while Sse() and IntegerSse() do not, so that entry reaches combinations of steps that no
// other entry does.
struct Processor {
  Level level;
  bool mmxOnly;
};
constexpr Processor kProcessors[] = {
    {Level::Mmx, false}, {Level::MmxSse, false}, {Level::Sse, false}, {Level::Sse2, false}, {Level::Sse2, true}};

struct Geometry {
  uint32_t width, height;
  Storage storage;
  /// Where the region starts in a larger picture.
  uint32_t left = 0, top = 0;
  /// Whether the region reaches the picture's right and bottom edges. If not, as much again lies beyond it.
  bool endsWithPicture = false;
};
// The widths fall on and between the steps of 2, 4, 8 and 16 pixels; the heights end on every row of a 4:2:0 field.
// A region inside a larger picture starts on a whole chroma block and a whole 4:2:0 field pair.
constexpr Geometry kGeometries[] = {{1, 1, kTight},
                                    {2, 2, kOddPitch},
                                    {7, 3, kBottomUp},
                                    {16, 2, kAligned},
                                    {21, 5, kTight},
                                    {26, 4, kAligned},
                                    {31, 6, kOddPitch},
                                    {44, 1, kTight},
                                    {56, 3, kBottomUp},
                                    {21, 6, kOddPitch, 16, 4},
                                    {9, 3, kBottomUp, 16, 4},
                                    {34, 2, kAligned, 32, 4},
                                    {13, 6, kTight, 16, 4, true},
                                    {38, 3, kBottomUp, 32, 4, true}};

// No entry is 0, and the offsets have fractions. Some are positive, which the brightest samples must survive.
constexpr convert::ColorTransform kHostTransform{
    {{{0.71, -0.43, 1.27, 0.09}, {-0.19, 1.13, 0.37, -0.11}, {-1.51, 0.29, 0.83, 0.21}, {0.13, 0.47, -0.23, 0.5}}},
    {{{-100.3, -20.6, 9.7, 3.7}, {40.4, -7.8, 90.9, -12.2}}}};

// Source pictures are seeded with the geometry's width, which is at most 56, so source and target
// start from different seeds. With equal seeds a plain copy that wrote nothing could pass.
constexpr uint32_t kTargetSeed = 100;

/// What the host gives. The short cores take the default matrices, so they only meet its offsets when those come alone.
enum class Given { Nothing, Offsets, MatrixAndOffsets };

// Reads the target in picture coordinates but asks the formula in region coordinates. The first
// pixel that is off ends the check.
testing::AssertionResult FollowsFormula(const Conversion& conversion, const PairFormula& pair) {
  for (uint32_t y = 0; y < conversion.height; ++y) {
    for (uint32_t x = 0; x < conversion.width; ++x) {
      const Samples found = SamplesAt(conversion.target, conversion.left + x, conversion.top + y);
      const Samples expected = pair.formula(conversion, x, y);
      for (size_t i = 0; i < found.size(); ++i) {
        // A stored sample is a byte, so -1 can only mean that the layout has no alpha. Whatever
        // alpha the formula returns is then ignored.
        if (found[i] == kNoAlpha || std::abs(found[i] - expected[i]) <= pair.tolerance) continue;
        return testing::AssertionFailure() << "pixel " << x << ", " << y << " is " << testing::PrintToString(found)
                                           << ", not " << testing::PrintToString(expected);
      }
    }
  }
  return testing::AssertionSuccess();
}

struct Settings {
  PlusFunction plusFunction = PlusFunction::None;
  bool marksTargetShaped = false;
};

// The pair must have a formula, because the result of FormulaOf is dereferenced below.
void CheckOnEveryProcessor(PixelFormatCode from, PixelFormatCode to, const Geometry& geometry, Given given,
                           const Settings& settings) {
  constexpr uint8_t kAlphaValue = 77;
  SCOPED_TRACE(testing::Message() << static_cast<int>(from) << " to " << static_cast<int>(to) << ", " << geometry.width
                                  << "x" << geometry.height << " at " << geometry.left << ", " << geometry.top
                                  << ", given " << static_cast<int>(given));
  const bool givesMatrix = given == Given::MatrixAndOffsets, givesOffsets = given != Given::Nothing;
  // The formula gets a complete transform in every case. Where the converter is passed null
  // instead of a matrix or offsets, the defaults stay in place here, so the test also pins down
  // which defaults the converter falls back to.
  convert::ColorTransform transform = convert::GetDefaultConversionMatrix(from, to);
  if (givesMatrix) transform.matrix = kHostTransform.matrix;
  if (givesOffsets) transform.offsets = kHostTransform.offsets;
  // The converter takes flat arrays. The cast keeps the memory order, so the four values of row 0
  // come first.
  auto matrix = std::bit_cast<std::array<double, 16>>(transform.matrix);
  auto offsets = std::bit_cast<std::array<double, 8>>(transform.offsets);
  const uint32_t width = geometry.width, height = geometry.height, left = geometry.left, top = geometry.top;
  // A region of 21x6 at 16, 4 gets a picture of 53x14, with 16 columns and 4 rows on either side.
  // With endsWithPicture, 13x6 at 16, 4 gets 29x10 and the region touches the right and bottom
  // edges.
  const uint32_t beyond = geometry.endsWithPicture ? 0 : 1;
  const Rectangle region(static_cast<int32_t>(left), static_cast<int32_t>(top), static_cast<int32_t>(width),
                         static_cast<int32_t>(height));
  const auto noise = [&](PixelFormatCode code, uint32_t seed) {
    return PictureOf(code, width + left + beyond * left, height + top + beyond * top, geometry.storage, seed);
  };
  // This copy has the same seed as the target and is never converted into, so it shows what the
  // target held before each run.
  const Picture source = noise(from, geometry.width), before = noise(to, kTargetSeed);
  Picture target = noise(to, kTargetSeed);
  // The DropAlpha formula reads this mark from the target to choose between copying and
  // premultiplying.
  if (settings.marksTargetShaped) target.image().SetPixelShaping(ShapedEnum::Shaped);
  ImageView sourceView = source.View(region), targetView = target.View(region);

  for (const Processor& processor : kProcessors) {
    // The cap is made before the converter and lasts for one turn of the loop.
    const ProcessorCap cap(processor.level);
    ColorSpaceConverter converter;
    converter.SetMMXonlyStyle(processor.mmxOnly);
    converter.SetAlphaChannel(kAlphaValue);
    converter.SetPlusFunction(static_cast<uint32_t>(settings.plusFunction));
    // Without the refill, correct pixels left by the previous processor would hide pixels that
    // this one fails to write.
    target.FillNoise(kTargetSeed);
    ASSERT_EQ(converter.Do(sourceView, targetView, ProcessingStyleEnum::IntegerSimd,
                           givesMatrix ? matrix.data() : nullptr, givesOffsets ? offsets.data() : nullptr),
              kOk);
    // Source and target are held by reference, so a formula sees the target as it is after the
    // conversion. Unshape4224 relies on that.
    const Conversion conversion{source,
                                target,
                                width,
                                height,
                                left,
                                top,
                                transform,
                                processor.level,
                                processor.mmxOnly,
                                kAlphaValue,
                                settings.plusFunction};
    ASSERT_TRUE(FollowsFormula(conversion, *FormulaOf(from, to))) << "MMX only " << processor.mmxOnly;
    ASSERT_TRUE(UnchangedOutside(targetView, target, before));
  }
}

void CheckPair(PixelFormatCode from, PixelFormatCode to, const Settings& settings = {}) {
  // Identity pairs have no use for a matrix or offsets, so they run once per geometry; the others
  // run three times. With 14 geometries and 5 processors that makes 70 or 210 conversions.
  const bool hasMatrix = convert::DefaultModeOf(from, to) != convert::ConversionMode::Identity;
  for (const Geometry& geometry : kGeometries) {
    ASSERT_NO_FATAL_FAILURE(CheckOnEveryProcessor(from, to, geometry, Given::Nothing, settings));
    if (!hasMatrix) continue;
    ASSERT_NO_FATAL_FAILURE(CheckOnEveryProcessor(from, to, geometry, Given::Offsets, settings));
    ASSERT_NO_FATAL_FAILURE(CheckOnEveryProcessor(from, to, geometry, Given::MatrixAndOffsets, settings));
  }
}

TEST(IntegerKernels, ExistForThePairsThatHaveAFormula) {
  int pairs = 0;
  for (uint32_t source = 0; source <= static_cast<uint32_t>(Unknown); ++source) {
    for (uint32_t target = 0; target <= static_cast<uint32_t>(Unknown); ++target) {
      const auto from = static_cast<PixelFormatCode>(source), to = static_cast<PixelFormatCode>(target);
      const bool exists = convert::FindIntegerKernel(from, to) != nullptr;
      // This works in both directions: a kernel without a formula fails, and so does a formula
      // without a kernel.
      EXPECT_EQ(exists, FormulaOf(from, to) != nullptr) << source << " to " << target;
      pairs += exists;
    }
  }
  // The total catches a pair that vanished from the kernels and the formulas together, which the
  // comparison above cannot see. Adding or removing a kernel means changing it.
  EXPECT_EQ(pairs, 157);
}

TEST(IntegerKernels, FollowTheirFormulasAndWriteOnlyTheRegion) {
  for (const PixelFormatCode from : AllImageCodes()) {
    for (const PixelFormatCode to : AllImageCodes()) {
      // A fatal failure leaves CheckPair but not this loop, so the remaining pairs are still
      // checked.
      if (FormulaOf(from, to)) CheckPair(from, to);
    }
  }
}

TEST(IntegerKernels, ApplyEachPlusFunction) {
  using enum PlusFunction;
  // None is missing because it is the default in Settings, so the previous test already runs this
  // pair with it.
  for (const PlusFunction function :
       {InvertAlpha, MultiplyByAlpha, MultiplyByInvertedAlpha, SubtractBlack, SubtractWhite, OpaqueAlpha}) {
    SCOPED_TRACE(static_cast<int>(function));
    CheckPair(ClampedBgra, Yuv4444, {.plusFunction = function});
  }
}

TEST(IntegerKernels, RefuseAnUnknownPlusFunctionBeforeWritingAByte) {
  for (const PixelFormatCode from : {ClampedBgra, ClampedStudioBgra}) {
    const Picture source = PictureOf(from, 9, 2), before = PictureOf(Yuv4444, 9, 2, kTight, kTargetSeed);
    const Picture target = before;
    // The values are the first one after OpaqueAlpha and the largest that fits.
    for (const uint32_t function : {static_cast<uint32_t>(PlusFunction::OpaqueAlpha) + 1, ~0u}) {
      ColorSpaceConverter converter;
      converter.SetPlusFunction(function);
      EXPECT_EQ(converter.Do(source.view(), target.view(), ProcessingStyleEnum::IntegerSimd), kUnsupportedVariant);
      // The target started as a copy of the noise, so a refusal that came after some pixels were
      // written would show here.
      EXPECT_TRUE(SamePixels(target, before));
    }
  }
}

TEST(IntegerKernels, PremultiplyIntoUyvyThatIsMarkedShaped) {
  // Without the mark the same pairs are plain copies that lose their alpha, which the test over
  // all pairs covers.
  CheckPair(Yuv4224, Uyvy, {.marksTargetShaped = true});
  CheckPair(Yuv4224_709, Uyvy709, {.marksTargetShaped = true});
}

}  // namespace
}  // namespace Ixo2::test
