#pragma once

#include <cstdint>

#include "image/plane.h"
#include "simd/registers.h"

namespace Ixo2::composite {

/// The vector form of a masked fill. No style selects it.
void FillWordsMasked_MMX(Plane target, Size words, uint32_t value, uint32_t mask, simd::Registers registers);

}  // namespace Ixo2::composite
