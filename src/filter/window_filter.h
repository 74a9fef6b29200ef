#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "filter/window_statistics.h"
#include "image/plane.h"

// The kernels of NoiseReduction::DoFilterSSF.
namespace Ixo2::filter {

struct WindowFilterJob {
  std::vector<ConstPlane> frames;  ///< The middle one is filtered.
  Plane target;
  Size size;
  Size window;  ///< Odd, like the number of frames.
  Smoothing smoothing;
};

/// Pixels of four bytes; beyond the frame they are 0.
void SSFWindowFilter_C(const WindowFilterJob& job);

/// Cb, Y0, Cr, Y1 with the channels Y, Cb, Cr; beyond the frame its border repeats. The three differ only in that
/// the last can couple by a weighted sum.
void SSFFilter_Variant0(const WindowFilterJob& job);
void SSFFilter_Variant1(const WindowFilterJob& job);
void SSFFilter_Variant2(const WindowFilterJob& job);

/// The same with the channels Cb, Y, Cr, in single precision. Returns the noise that it measured.
std::array<float, 3> SSFFilter_Variant3(const WindowFilterJob& job);

}  // namespace Ixo2::filter
