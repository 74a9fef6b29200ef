#pragma once

#include <cstdint>

// The landmarks of 8-bit video samples.
namespace Ixo2 {

/// Black. Gains and alpha scale a sample about its zero.
inline constexpr uint8_t kLumaZero = 16;
inline constexpr uint8_t kChromaZero = 128;
inline constexpr uint8_t kStudioWhite = 235;
inline constexpr uint8_t kStudioChromaMax = 240;

}  // namespace Ixo2
