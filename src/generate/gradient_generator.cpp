/*
 * Looks up a wipe by its code in one sorted table, then either draws it or reports the flags
 * stored with it. WGrGenerateGradient checks the request, has ResolveRandomCode replace a random
 * code by one from the table, and finds the entry with Wipes, the same search that cuts out a
 * family for a random pick. A query gets the entry's answer; otherwise the entry's function draws
 * on a Canvas made from the request. The table is constant, so no state is kept here between
 * calls.
 */
#include "ixo2/gradient_generator.h"

#include <algorithm>
#include <span>

#include "generate/wipes.h"
#include "platform/platform.h"

namespace Ixo2::generate {
namespace {

struct Wipe {
  uint32_t code;
  uint32_t answer;  // To a query.
  // One signature serves the whole table. Renderers with other parameters are wrapped by With, or
  // by a lambda without captures, which converts to a plain function pointer.
  void (*draw)(const Canvas& canvas, uint32_t code);
};

// The answer kFixed has no bits set. kBySize includes the aspect bit, so a wipe that reports the
// size fraction reports the aspect too.
constexpr uint32_t kFixed = 0, kByAspect = kUsesAspect, kBySize = kUsesAspect | kUsesSizeFraction;

// The flags are template arguments, so each combination becomes a function of its own that fits
// Wipe::draw. With<BoxWipeCorner, false, true> calls BoxWipeCorner(canvas, false, true) and drops
// the code.
template <auto renderer, bool... flags>
void With(const Canvas& canvas, uint32_t) {
  renderer(canvas, flags...);
}

// Keep the codes ascending. A renderer listed without a wrapper chooses its shape by the code, so
// a new code for DoubleFanWipe needs a branch there as well, or nothing is drawn. The phases of
// the dials keep the turns from going negative, because DrawArc drops the whole part by
// truncation: for 242 the angle is a quarter to half a turn, times -4 gives -1 to -2, and plus 5
// gives 4 down to 3.
constexpr Wipe kWipes[] = {
    {1, kFixed, With<BarWipeLeftToRight>},
    {2, kFixed, With<BarWipeTopToBottom>},
    {3, kFixed, With<BoxWipeCorner, false, false>},
    {4, kFixed, With<BoxWipeCorner, false, true>},
    {5, kFixed, With<BoxWipeCorner, true, true>},
    {6, kFixed, With<BoxWipeCorner, true, false>},
    {7, kFixed, With<FourBoxWipeCorners>},
    {8, kFixed, With<FourBoxWipeCentres>},
    {21, kFixed, With<BarnDoorWipeVertical>},
    {22, kFixed, With<BarnDoorWipeHorizontal>},
    {23, kFixed, With<BoxWipeTopBottom, false>},
    {24, kFixed, With<BoxWipeLeftRight, false>},
    {25, kFixed, With<BoxWipeTopBottom, true>},
    {26, kFixed, With<BoxWipeLeftRight, true>},
    {41, kFixed, With<DiagonalWipe, false>},
    {42, kFixed, With<DiagonalWipe, true>},
    {43, kFixed, With<BowTieWipe, false>},
    {44, kFixed, With<BowTieWipe, true>},
    {45, kFixed, With<BarnDoorWipeDiagonal, false>},
    {46, kFixed, With<BarnDoorWipeDiagonal, true>},
    {47, kFixed, With<MiscDiagonalWipe, false>},
    {48, kFixed, With<MiscDiagonalWipe, true>},
    {61, kFixed, With<VeeWipeVertical, false>},
    {62, kFixed, With<VeeWipeHorizontal, true>},
    {63, kFixed, With<VeeWipeVertical, true>},
    {64, kFixed, With<VeeWipeHorizontal, false>},
    {65, kFixed, With<BarnVeeWipeVertical, false>},
    {66, kFixed, With<BarnVeeWipeHorizontal, true>},
    {67, kFixed, With<BarnVeeWipeVertical, true>},
    {68, kFixed, With<BarnVeeWipeHorizontal, false>},
    {71, kBySize, With<ZigZagWipeLeftToRight>},
    {72, kBySize, With<ZigZagWipeTopToBottom>},
    {73, kBySize, With<BarnZigZagWipeVertical>},
    {74, kBySize, With<BarnZigZagWipeHorizontal>},
    {101, kByAspect, With<IrisWipeRectangle>},
    {102, kByAspect, With<IrisWipeDiamond>},
    {103, kByAspect, With<TriangleWipeVertical, false>},
    {104, kByAspect, With<TriangleWipeHorizontal, false>},
    {105, kByAspect, With<TriangleWipeVertical, true>},
    {106, kByAspect, With<TriangleWipeHorizontal, true>},
    {107, kByAspect, With<ArrowHeadWipeVertical, false>},
    {108, kByAspect, With<ArrowHeadWipeHorizontal, false>},
    {109, kByAspect, With<ArrowHeadWipeVertical, true>},
    {110, kByAspect, With<ArrowHeadWipeHorizontal, true>},
    {111, kByAspect, With<PentagonWipe, false>},
    {112, kByAspect, With<PentagonWipe, true>},
    {113, kByAspect, With<HexagonWipeHorizontal>},
    {114, kByAspect, With<HexagonWipeVertical>},
    {119, kByAspect, [](const Canvas& c, uint32_t) { EllipseWipe(c, 1); }},
    {120, kByAspect, [](const Canvas& c, uint32_t) { EllipseWipe(c, 0.5); }},
    {121, kByAspect, [](const Canvas& c, uint32_t) { EllipseWipe(c, 2); }},
    {122, kBySize, With<EyeWipe, false>},
    {123, kBySize, With<EyeWipe, true>},
    {127, kByAspect, StarWipe},
    {128, kByAspect, StarWipe},
    {129, kByAspect, StarWipe},
    {201, kByAspect, [](const Canvas& c, uint32_t) { ClockWipe(c, 0, 1); }},
    {202, kByAspect, [](const Canvas& c, uint32_t) { ClockWipe(c, 0.25, 1); }},
    {203, kByAspect, [](const Canvas& c, uint32_t) { ClockWipe(c, 0.5, 1); }},
    {204, kByAspect, [](const Canvas& c, uint32_t) { ClockWipe(c, 0.75, 1); }},
    {205, kByAspect, [](const Canvas& c, uint32_t) { ClockWipe(c, 0.5, 2); }},
    {206, kByAspect, [](const Canvas& c, uint32_t) { ClockWipe(c, 1, 2); }},
    {207, kByAspect, [](const Canvas& c, uint32_t) { ClockWipe(c, 1.5, 4); }},
    {211, kByAspect, With<FanWipeVertical, false, false>},
    {212, kByAspect, With<FanWipeHorizontal, false, false>},
    {213, kByAspect, DoubleFanWipe},
    {214, kByAspect, DoubleFanWipe},
    {221, kByAspect, [](const Canvas& c, uint32_t) { SingleSweepWipe(c, Pivot::Middle, Pivot::Start, 0.5, 2); }},
    {222, kByAspect, [](const Canvas& c, uint32_t) { SingleSweepWipe(c, Pivot::End, Pivot::Middle, 1, 2); }},
    {223, kByAspect, [](const Canvas& c, uint32_t) { SingleSweepWipe(c, Pivot::Middle, Pivot::End, 1.5, 2); }},
    {224, kByAspect, [](const Canvas& c, uint32_t) { SingleSweepWipe(c, Pivot::Start, Pivot::Middle, 0, 2); }},
    {225, kByAspect, With<DoubleSweepWipeSideBySide>},
    {226, kByAspect, With<DoubleSweepWipeStacked>},
    {227, kByAspect, With<DoubleSweepWipeTopBottom>},
    {228, kByAspect, With<DoubleSweepWipeLeftRight>},
    {231, kByAspect, With<FanWipeVertical, true, true>},
    {232, kByAspect, With<FanWipeHorizontal, true, true>},
    {233, kByAspect, With<FanWipeVertical, true, false>},
    {234, kByAspect, With<FanWipeHorizontal, true, false>},
    {235, kByAspect, DoubleFanWipe},
    {236, kByAspect, DoubleFanWipe},
    {241, kByAspect, [](const Canvas& c, uint32_t) { SingleSweepWipe(c, Pivot::Start, Pivot::Start, 1, 4); }},
    {242, kByAspect, [](const Canvas& c, uint32_t) { SingleSweepWipe(c, Pivot::Start, Pivot::End, 5, -4); }},
    {243, kByAspect, [](const Canvas& c, uint32_t) { SingleSweepWipe(c, Pivot::End, Pivot::End, 2, 4); }},
    {244, kByAspect, [](const Canvas& c, uint32_t) { SingleSweepWipe(c, Pivot::End, Pivot::Start, 5, -4); }},
    {245, kByAspect, With<DoubleSweepWipeCorners, true>},
    {246, kByAspect, With<DoubleSweepWipeCorners, false>},
    {251, kByAspect, With<SaloonDoorWipeTopBottom, false>},
    {252, kByAspect, With<SaloonDoorWipeLeftRight, false>},
    {253, kByAspect, With<SaloonDoorWipeTopBottom, true>},
    {254, kByAspect, With<SaloonDoorWipeLeftRight, true>},
    {261, kByAspect, With<WindshieldWipeStacked>},
    {262, kByAspect, With<WindshieldWipeSideBySide>},
    {263, kByAspect, DoubleFanWipe},
    {264, kByAspect, DoubleFanWipe},
    {301, kBySize, MatrixWipe},
    {302, kBySize, MatrixWipe},
    {303, kBySize, MatrixWipe},
    {304, kBySize, MatrixWipe},
    {305, kBySize, MatrixWipe},
    {306, kBySize, MatrixWipe},
    {310, kBySize, MatrixWipe},
    {311, kBySize, MatrixWipe},
    {312, kBySize, MatrixWipe},
    {313, kBySize, MatrixWipe},
    {314, kBySize, MatrixWipe},
    {315, kBySize, MatrixWipe},
    {316, kBySize, MatrixWipe},
    {317, kBySize, MatrixWipe},
    {320, kBySize, MatrixWipe},
    {321, kBySize, MatrixWipe},
    {322, kBySize, MatrixWipe},
    {323, kBySize, MatrixWipe},
    {324, kBySize, MatrixWipe},
    {325, kBySize, MatrixWipe},
    {326, kBySize, MatrixWipe},
    {327, kBySize, MatrixWipe},
    {328, kBySize, MatrixWipe},
    {329, kBySize, MatrixWipe},
    {340, kBySize, MatrixWipe},
    {341, kBySize, MatrixWipe},
    {342, kBySize, MatrixWipe},
    {343, kBySize, MatrixWipe},
    {344, kBySize, MatrixWipe},
    {345, kBySize, MatrixWipe},
    {350, kBySize, MatrixWipe},
    {351, kBySize, MatrixWipe},
    {352, kBySize, MatrixWipe},
    {353, kBySize, MatrixWipe},
};
// Both searches in Wipes depend on this order. Equal codes would pass the check, but a lookup
// would then use just the first of them.
static_assert(std::ranges::is_sorted(kWipes, {}, &Wipe::code));

// The wipes whose codes lie in first..last.
std::span<const Wipe> Wipes(uint32_t first, uint32_t last) {
  // The upper bound is the first entry beyond `last`, so the span includes `last` itself. If no
  // code lies in the range, both bounds meet and the span is empty: 9..9 finds the entry for 21
  // twice.
  return {std::ranges::lower_bound(kWipes, first, {}, &Wipe::code),
          std::ranges::upper_bound(kWipes, last, {}, &Wipe::code)};
}

// The span must not be empty, since a remainder by zero is undefined.
uint32_t PickRandomWipeCode(std::span<const Wipe> wipes) { return wipes[platform::Random() % wipes.size()].code; }

uint32_t ResolveRandomCode(uint32_t code) {
  if (code == kRandomWipe) return PickRandomWipeCode(kWipes);
  // Other codes pass through unchecked, and an unknown one is caught by the caller's lookup. This
  // test also keeps the unsigned subtraction below from wrapping.
  if (code < kRandomEdgeWipe || code > kRandomMatrixWipe) return code;
  // For kRandomEdgeWipe + 2 the family is 200, and the pick is made among the entries from 201 to
  // 264.
  const uint32_t family = (code - kRandomEdgeWipe) * 100;  // Each family has a hundred codes to itself.
  return PickRandomWipeCode(Wipes(family, family + 99));
}

}  // namespace
}  // namespace Ixo2::generate

Ixo2::Status GradientGenerator2::WGrGenerateGradient(WGrGradientData* data, uint32_t code) {
  using namespace Ixo2::generate;
  // This comes first because the fields of the request are read right after it.
  if (const Ixo2::Status status = CheckPicture(data, kMinGradientDataSize); status != kOk) return status;
  const bool query = data->flags & kQuery;
  // A query draws nothing, so it may come without pixels.
  if (!query && !data->pixels) return kMissingMemory;

  // A random code is drawn afresh on each call. The answer to a query with such a code describes
  // the wipe picked then, and a later drawing call may pick another.
  code = ResolveRandomCode(code);
  const std::span<const Wipe> found = Wipes(code, code);
  if (found.empty()) return kUnknownCode;
  if (query) {
    // The answer replaces all the flags, the query bit included, so the caller must set them again
    // before reusing the request.
    data->flags = found.front().answer;
  } else {
    // The resolved code is passed on, since renderers such as DoubleFanWipe compare it with the
    // table's codes.
    found.front().draw(Canvas(*data), code);
  }
  return kOk;
}
