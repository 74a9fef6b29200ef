#pragma once

#include "key/chroma_rows.h"

namespace Ixo2::keying {

/// Keys a 4:2:2 row from the even column `x` on, in double precision.
void KeyPairsInDouble(const ChromaRow& row, size_t x, const ChromaSettings& settings);

}  // namespace Ixo2::keying
