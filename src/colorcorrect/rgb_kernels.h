#pragma once

#include <array>

#include "colorcorrect/levels.h"
#include "colorcorrect/rows.h"
#include "colorcorrect/vectors.h"

// Each kernel takes both pixels of a pair to RGB, passes channels through their curves, and returns to YCbCr. The new
// chroma is that of the first pixel. The kernels round at different points, so their bytes differ.
namespace Ixo2::colorcorrect {

enum Primary { kRed, kGreen, kBlue };

/// Indexed by Primary. A channel without a curve passes through.
using RgbCurves = std::array<const ChannelCurve*, 3>;

/// R, G and B are Y plus these multiples of u = Cb - 128 and v = Cr - 128. From 8-bit samples they lie in -227..480,
/// well within a ChannelCurve's table.
inline constexpr float kFromU[] = {0.003714f, -0.34355f, 1.773109f};
inline constexpr float kFromV[] = {1.403591f, -0.713068f, -0.002002f};

/// The weights of R, G and B on the way back.
inline constexpr float kToY[] = {0.298828f, 0.587891f, 0.113281f};
inline constexpr float kToU[] = {-0.167969f, -0.332031f, 0.5f};
inline constexpr float kToV[] = {0.5f, -0.417969f, -0.0820312f};

/// Rounds all three channels to integers. Without `useTables` it evaluates the curves, which end at 0 and 255.
void CorrectRgb_C(const PlanePass& pass, const RgbCurves& curves, bool useTables);
void CorrectRgb_C(const PlanarPass& pass, const RgbCurves& curves, bool useTables);

/// In single precision, with the tables. Rounds only the channels that it looks up.
void CorrectRgb_SSE(const PlanePass& pass, const RgbCurves& curves, Vectors vectors);
void CorrectRgb_SSE(const PlanarPass& pass, const RgbCurves& curves, Vectors vectors);

/// In 16-bit integers, with the table.
void CorrectRedFixedPoint_SSE2(const PlanePass& pass, const ChannelCurve& red);

}  // namespace Ixo2::colorcorrect
