// The wipes that visit the cells of a grid, one flat value to a cell.

#include <algorithm>
#include <cmath>
#include <memory_resource>
#include <vector>

#include "generate/matrix_walks.h"
#include "generate/wipes.h"

namespace Ixo2::generate {
namespace {

constexpr double kMinCellSize = 2;
constexpr size_t kCellsOnStack = 1024;

// Cuts the width or the height into cells. The first and the last share what the whole cells leave over; half a cell or
// more makes an extra one.
class Division {
 public:
  Division(double length, double cellSize) : cellSize_(std::max(cellSize, kMinCellSize)) {
    double whole;
    const double rest = Single(std::modf(length / cellSize_, &whole));
    count_ = std::max<ptrdiff_t>(static_cast<ptrdiff_t>(rest < 0.5 ? whole : whole + 1), 1);
    firstCell_ = rest < 0.5 ? 1 + rest / 2 : (1 + rest) / 2;
  }

  ptrdiff_t Count() const { return count_; }

  // Calls visit(cell, the first pixel beyond it); the last cell has no end.
  template <class Visit>
  void ForEachCell(Visit visit) const {
    RunningSum edges(firstCell_, 1);
    for (ptrdiff_t cell = 0; cell < count_ - 1; ++cell) visit(cell, NearestColumn(cellSize_ * edges()));
    visit(count_ - 1, kRowEnd);
  }

 private:
  double cellSize_;
  double firstCell_;  // In cells.
  ptrdiff_t count_;
};

}  // namespace

void MatrixWipe(const Canvas& canvas, uint32_t code) {
  const GreyPicture& picture = canvas.Picture();
  const double cellHeight = Single(std::min(canvas.SizeFraction(), 0.5) * canvas.Height());
  const Division columns(canvas.Width(), Single(cellHeight / canvas.PixelAspect())), rows(canvas.Height(), cellHeight);

  uint16_t stack[kCellsOnStack];
  std::pmr::monotonic_buffer_resource memory(stack, sizeof stack, std::pmr::new_delete_resource());
  std::pmr::vector<uint16_t> samples(columns.Count() * rows.Count(), &memory);
  WalkCells(code, {samples.data(), columns.Count(), rows.Count()}, picture.maxValue);

  ptrdiff_t top = 0;
  rows.ForEachCell([&](ptrdiff_t row, double rowEnd) {
    const ptrdiff_t bottom = std::min(TruncateTo<ptrdiff_t>(rowEnd), picture.height);
    if (bottom <= top) return;
    Pen pen(picture, picture.plane.Row(top), picture.width);
    columns.ForEachCell(
        [&](ptrdiff_t column, double end) { pen.FlatSample(end, samples[row * columns.Count() + column]); });
    canvas.RepeatRow(top, bottom);
    top = bottom;
  });
}

}  // namespace Ixo2::generate
