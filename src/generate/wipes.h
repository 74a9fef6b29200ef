#pragma once

#include <cstdint>

#include "generate/canvas.h"

// The renderers of the wipe patterns. Each writes every sample of the canvas.
namespace Ixo2::generate {

// box_wipes.cpp
void BarWipeLeftToRight(const Canvas& canvas);
void BarWipeTopToBottom(const Canvas& canvas);
void BoxWipeCorner(const Canvas& canvas, bool fromBottom, bool fromRight);
void BoxWipeTopBottom(const Canvas& canvas, bool fromBottom);
void BoxWipeLeftRight(const Canvas& canvas, bool fromLeft);
void FourBoxWipeCorners(const Canvas& canvas);
void FourBoxWipeCentres(const Canvas& canvas);
void BarnDoorWipeVertical(const Canvas& canvas);
void BarnDoorWipeHorizontal(const Canvas& canvas);

// slanted_wipes.cpp
void BarnDoorWipeDiagonal(const Canvas& canvas, bool mirror);
void DiagonalWipe(const Canvas& canvas, bool fromRight);
void BowTieWipe(const Canvas& canvas, bool fromSides);
void MiscDiagonalWipe(const Canvas& canvas, bool diamond);
void VeeWipeVertical(const Canvas& canvas, bool fromBottom);
void VeeWipeHorizontal(const Canvas& canvas, bool fromRight);
void BarnVeeWipeVertical(const Canvas& canvas, bool pointsUp);
void BarnVeeWipeHorizontal(const Canvas& canvas, bool pointsLeft);

// zigzag_wipes.cpp
void ZigZagWipeLeftToRight(const Canvas& canvas);
void ZigZagWipeTopToBottom(const Canvas& canvas);
void BarnZigZagWipeVertical(const Canvas& canvas);
void BarnZigZagWipeHorizontal(const Canvas& canvas);

// iris_wipes.cpp
void IrisWipeRectangle(const Canvas& canvas);
void IrisWipeDiamond(const Canvas& canvas);
void TriangleWipeVertical(const Canvas& canvas, bool pointsDown);
void TriangleWipeHorizontal(const Canvas& canvas, bool pointsLeft);
void ArrowHeadWipeVertical(const Canvas& canvas, bool pointsDown);
void ArrowHeadWipeHorizontal(const Canvas& canvas, bool pointsLeft);
void HexagonWipeHorizontal(const Canvas& canvas);
void HexagonWipeVertical(const Canvas& canvas);

// round_wipes.cpp
/// The shape is the ellipse's height over its width on the display.
void EllipseWipe(const Canvas& canvas, double shape);
void EyeWipe(const Canvas& canvas, bool upright);

// polygon_wipes.cpp
void PentagonWipe(const Canvas& canvas, bool pointsDown);
void StarWipe(const Canvas& canvas, uint32_t code);

// clock_wipes.cpp
/// Where a pivot lies along the width or the height.
enum class Pivot { Start, Middle, End };
/// The fraction runs from 1 to 0 `blades` times in a clockwise turn; `phase` is added to it before it wraps.
void ClockWipe(const Canvas& canvas, double phase, double blades);
void SingleSweepWipe(const Canvas& canvas, Pivot x, Pivot y, double phase, double blades);
void FanWipeVertical(const Canvas& canvas, bool onEdge, bool flip);
void FanWipeHorizontal(const Canvas& canvas, bool onEdge, bool flip);
void DoubleFanWipe(const Canvas& canvas, uint32_t code);
void DoubleSweepWipeSideBySide(const Canvas& canvas);
void DoubleSweepWipeStacked(const Canvas& canvas);
void DoubleSweepWipeTopBottom(const Canvas& canvas);
void DoubleSweepWipeLeftRight(const Canvas& canvas);
void DoubleSweepWipeCorners(const Canvas& canvas, bool fromTopLeft);
void SaloonDoorWipeTopBottom(const Canvas& canvas, bool atBottom);
void SaloonDoorWipeLeftRight(const Canvas& canvas, bool atRight);
void WindshieldWipeStacked(const Canvas& canvas);
void WindshieldWipeSideBySide(const Canvas& canvas);

// matrix_wipes.cpp
void MatrixWipe(const Canvas& canvas, uint32_t code);

}  // namespace Ixo2::generate
