// Every walk is one of four paths, perhaps transposed, from one of the corners. In some, images of the path from other
// corners keep step with it.

#include "generate/matrix_walks.h"

#include <algorithm>
#include <functional>
#include <utility>

namespace Ixo2::generate {
namespace {

// A path starts at (0, 0), heads along x, and reaches every cell of its box once.
using Reach = std::function<void(ptrdiff_t x, ptrdiff_t y)>;
using Path = void (*)(ptrdiff_t width, ptrdiff_t height, const Reach& reach);

void Waterfall(ptrdiff_t width, ptrdiff_t height, const Reach& reach) {
  for (ptrdiff_t y = 0; y < height; ++y) {
    for (ptrdiff_t x = 0; x < width; ++x) reach(x, y);
  }
}

void Snake(ptrdiff_t width, ptrdiff_t height, const Reach& reach) {
  for (ptrdiff_t y = 0; y < height; ++y) {
    for (ptrdiff_t x = 0; x < width; ++x) reach(y % 2 == 0 ? x : width - 1 - x, y);
  }
}

void ZigZag(ptrdiff_t width, ptrdiff_t height, const Reach& reach) {
  for (ptrdiff_t diagonal = 0; diagonal < width + height - 1; ++diagonal) {
    const ptrdiff_t first = std::max<ptrdiff_t>(diagonal - height + 1, 0), last = std::min(diagonal, width - 1);
    for (ptrdiff_t i = first; i <= last; ++i) {
      const ptrdiff_t x = diagonal % 2 == 0 ? i : first + last - i;
      reach(x, diagonal - x);
    }
  }
}

void Spiral(ptrdiff_t width, ptrdiff_t height, const Reach& reach) {
  for (ptrdiff_t ring = 0, right = width - 1, bottom = height - 1; ring <= right && ring <= bottom;
       ++ring, --right, --bottom) {
    for (ptrdiff_t x = ring; x <= right; ++x) reach(x, ring);
    for (ptrdiff_t y = ring + 1; y <= bottom; ++y) reach(right, y);
    if (ring == right || ring == bottom) return;  // A single row or column has no way back.
    for (ptrdiff_t x = right - 1; x >= ring; --x) reach(x, bottom);
    for (ptrdiff_t y = bottom - 1; y > ring; --y) reach(ring, y);
  }
}

// Bit 0 mirrors left to right and bit 1 top to bottom, so exclusive or gives the corner of a path's image.
enum Corner { kTopLeft, kTopRight, kBottomLeft, kBottomRight };
enum Heading { kAlongRow, kAlongColumn };

// How the paths of a walk share the grid.
struct Sharing {
  bool halfWidth = false;
  bool halfHeight = false;
  bool turned = false;   // The second path is the first one turned by half a turn, not mirrored.
  bool meeting = false;  // Both stop half way, and their samples rise.
};

constexpr Sharing kSideBySide{.halfWidth = true};
constexpr Sharing kSideBySideTurned{.halfWidth = true, .turned = true};
constexpr Sharing kStacked{.halfHeight = true};
constexpr Sharing kStackedTurned{.halfHeight = true, .turned = true};
constexpr Sharing kQuarters{.halfWidth = true, .halfHeight = true};
constexpr Sharing kMeeting{.turned = true, .meeting = true};

struct Walk {
  uint32_t code;
  Path path;
  Corner start;
  Heading heading;
  Sharing sharing = {};
};

constexpr Walk kWalks[] = {
    {301, Snake, kTopLeft, kAlongRow},
    {302, Snake, kTopLeft, kAlongColumn},
    {303, ZigZag, kTopLeft, kAlongRow},
    {304, ZigZag, kTopRight, kAlongRow},
    {305, ZigZag, kBottomRight, kAlongRow},
    {306, ZigZag, kBottomLeft, kAlongRow},
    {310, Spiral, kTopLeft, kAlongRow},
    {311, Spiral, kTopRight, kAlongColumn},
    {312, Spiral, kBottomRight, kAlongRow},
    {313, Spiral, kBottomLeft, kAlongColumn},
    {314, Spiral, kTopLeft, kAlongColumn},
    {315, Spiral, kTopRight, kAlongRow},
    {316, Spiral, kBottomRight, kAlongColumn},
    {317, Spiral, kBottomLeft, kAlongRow},
    {320, Snake, kTopLeft, kAlongColumn, kSideBySide},
    {321, Snake, kBottomLeft, kAlongColumn, kSideBySide},
    {322, Snake, kTopLeft, kAlongColumn, kSideBySideTurned},
    {323, Snake, kBottomLeft, kAlongColumn, kSideBySideTurned},
    {324, Snake, kTopLeft, kAlongRow, kStacked},
    {325, Snake, kTopRight, kAlongRow, kStacked},
    {326, Snake, kTopLeft, kAlongRow, kStackedTurned},
    {327, Snake, kTopRight, kAlongRow, kStackedTurned},
    {328, ZigZag, kTopLeft, kAlongRow, kMeeting},
    {329, ZigZag, kBottomLeft, kAlongRow, kMeeting},
    {340, Spiral, kTopLeft, kAlongColumn, kSideBySide},
    {341, Spiral, kBottomLeft, kAlongColumn, kSideBySide},
    {342, Spiral, kTopLeft, kAlongRow, kStacked},
    {343, Spiral, kTopRight, kAlongRow, kStacked},
    {344, Spiral, kTopLeft, kAlongColumn, kQuarters},
    {345, Spiral, kTopLeft, kAlongRow, kQuarters},
    {350, Waterfall, kTopLeft, kAlongColumn},
    {351, Waterfall, kTopRight, kAlongColumn},
    {352, Waterfall, kTopLeft, kAlongRow},
    {353, Waterfall, kTopRight, kAlongRow},
};

void FollowPath(const Walk& walk, int corner, const CellGrid& grid, uint64_t maxValue) {
  ptrdiff_t width = walk.sharing.halfWidth ? (grid.columns + 1) / 2 : grid.columns;
  ptrdiff_t height = walk.sharing.halfHeight ? (grid.rows + 1) / 2 : grid.rows;
  const uint64_t cells = width * height, moves = walk.sharing.meeting ? (cells + 1) / 2 : cells;
  if (walk.heading == kAlongColumn) std::swap(width, height);

  uint64_t move = 0;
  walk.path(width, height, [&](ptrdiff_t x, ptrdiff_t y) {
    if (move == moves) return;
    if (walk.heading == kAlongColumn) std::swap(x, y);
    if (corner & kTopRight) x = grid.columns - 1 - x;
    if (corner & kBottomLeft) y = grid.rows - 1 - y;
    const uint64_t level = walk.sharing.meeting ? move + 1 : moves - move;
    grid.samples[y * grid.columns + x] = static_cast<uint16_t>((2 * level * maxValue + moves) / (2 * moves));
    ++move;
  });
}

}  // namespace

void WalkCells(uint32_t code, const CellGrid& grid, uint16_t maxValue) {
  const Walk* walk = std::ranges::find(kWalks, code, &Walk::code);
  if (walk == std::end(kWalks)) return;
  const Sharing& sharing = walk->sharing;
  if (sharing.turned || (sharing.halfWidth && sharing.halfHeight)) {
    FollowPath(*walk, walk->start ^ kBottomRight, grid, maxValue);
  }
  if (sharing.halfWidth && !sharing.turned) FollowPath(*walk, walk->start ^ kTopRight, grid, maxValue);
  if (sharing.halfHeight && !sharing.turned) FollowPath(*walk, walk->start ^ kBottomLeft, grid, maxValue);
  // Last, because the middle row or column of an odd grid is this path's.
  FollowPath(*walk, walk->start, grid, maxValue);
}

}  // namespace Ixo2::generate
