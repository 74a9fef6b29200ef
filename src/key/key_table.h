#pragma once

#include <array>
#include <cstdint>

#include "image/plane.h"
#include "ixo2/status.h"

namespace Ixo2::keying {

using KeyTable = std::array<uint8_t, 256>;

KeyTable IdentityTable();

/// As LumaKeyer::Set describes it.
Status BuildKeyTable(KeyTable& table, double center, double halfWidth, double softness, double level, double offset,
                     bool invert);

void LinearKeyAlpha8_C(ConstPlane alpha, Plane key, Size size, const KeyTable& table);
void LumaKeyUYVY_C(ConstPlane source, Plane key, Size size, const KeyTable& table);

/// These scale the luma key by an existing one. No operation calls them.
void LumaKeyUYVYTimesKey_C(ConstPlane source, ConstPlane keyIn, Plane keyOut, Size size, const KeyTable& table);
void LumaKeyUYVYTimesKeyInPlace_C(ConstPlane source, Plane key, Size size, const KeyTable& table);

}  // namespace Ixo2::keying
