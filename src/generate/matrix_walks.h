#pragma once

#include <cstddef>
#include <cstdint>

namespace Ixo2::generate {

/// The samples of a matrix wipe's cells, row by row.
struct CellGrid {
  uint16_t* samples;
  ptrdiff_t columns;
  ptrdiff_t rows;
};

/// Gives each cell the sample of the move in which the code's walk reaches it. Any other code leaves the cells alone.
void WalkCells(uint32_t code, const CellGrid& grid, uint16_t maxValue);

}  // namespace Ixo2::generate
