#pragma once

#include <gtest/gtest.h>

#include <array>
#include <functional>

#include "colorcorrect/engine.h"
#include "support/picture.h"
#include "support/processor_cap.h"

namespace Ixo2::colorcorrect {

using namespace test;
using Level = CPUinstructionSetEnum;

/// The levels at which the engine's choice of forms changes.
inline constexpr Level kLevels[] = {Level::Scalar, Level::MmxSse, Level::Sse, Level::Sse2};

/// Cb, Y0, Cr, Y1.
using Samples = std::array<int, 4>;
/// What a correction should make of a pair.
using Formula = std::function<Samples(Samples)>;

using PackedForm = std::function<Status(const Header&, uint8_t*, const Header&, const uint8_t*, Field)>;
using PlanarForm = std::function<Status(const Header&, TargetPlanes, SourcePlanes, Field)>;

/// Every row ends at a multiple of 16 bytes, so none starts at one unless its length is one too.
inline constexpr Storage kUnaligned{.padding = 1, .alignment = 16};

/// Describe a UYVY or a planar 4:2:2 picture of two lines or more.
Header HeaderOf(const Picture& picture);
TargetPlanes TargetOf(const Picture& picture);
SourcePlanes SourceOf(const Picture& picture);

/// Runs a form on noise of awkward sizes, for the frame and each field. The field's pixels must follow the formula,
/// and every other byte must stay.
testing::AssertionResult FollowsFormula(const PackedForm& form, const Formula& formula,
                                        Storage targetStorage = kAligned);
testing::AssertionResult FollowsFormula(const CCorrectionStage& stage, const Formula& formula,
                                        Storage targetStorage = kAligned);
/// With `inPlace`, for forms that write only some of the planes.
testing::AssertionResult FollowsFormulaInPlanes(const PlanarForm& form, const Formula& formula, bool inPlace);

/// One pair through Apply, at an aligned address.
Samples Applied(const CCorrectionStage& stage, Samples pair);

/// A record with nothing but its size.
tagBASECOLORCORRINFO EmptyRecord();
/// One with every setting in use, and no flag.
tagBASECOLORCORRINFO FullRecord();

inline int RoundHalfAway(double value) { return static_cast<int>(value > 0 ? value + 0.5 : value - 0.5); }

}  // namespace Ixo2::colorcorrect
