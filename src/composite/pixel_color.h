#pragma once

#include <cstdint>

// Single colours between B, G, R, A and studio-range BT.601 Cb, Y, Cr, A, lowest byte first. Alpha passes through.
namespace Ixo2::composite {

uint32_t ConvertRGBToYCbCrPixel(uint32_t color);
/// Truncates, where the other rounds.
uint32_t ConvertYCbCrToRGBPixel(uint32_t color);

}  // namespace Ixo2::composite
