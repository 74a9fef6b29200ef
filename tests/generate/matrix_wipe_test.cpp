/*
 * Checks the wipes that uncover a grid cell by cell, in three stages. The order of the cells is
 * tested on bare grids through WalkCells, where one sample stands for one cell. The layout of the
 * cells on the screen and the scaling to sample values are then read from patterns drawn with
 * DrawWipe.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>

#include "generate/matrix_walks.h"
#include "grey.h"

namespace Ixo2::test {
namespace {

// Turns a grid written as text into rows, with a slash starting the next row. The slash must stand
// between spaces, because words are split at white space and anything else is passed to std::stoi.
Rows Parse(const char* text) {
  Rows rows(1);
  std::istringstream words(text);
  for (std::string word; words >> word;) {
    if (word == "/") {
      rows.emplace_back();
    } else {
      rows.back().push_back(std::stoi(word));
    }
  }
  return rows;
}

TEST(MatrixWipe, WalksReachTheCellsInOrder) {
  // Each text is a picture of the grid in which a number tells at which move the cell is reached.
  // Equal numbers mark cells reached together, as where two walks mirror each other. Some codes
  // appear with several grid sizes because the number of rows or columns changes where their walks
  // turn or meet.
  const std::pair<uint32_t, const char*> cases[] = {
      {301, "0 1 2 3 / 7 6 5 4 / 8 9 10 11"},
      {302, "0 5 6 11 / 1 4 7 10 / 2 3 8 9"},
      {303, "0 1 5 6 / 2 4 7 10 / 3 8 9 11"},
      {304, "6 5 1 0 / 10 7 4 2 / 11 9 8 3"},
      {305, "11 9 8 3 / 10 7 4 2 / 6 5 1 0"},
      {306, "3 8 9 11 / 2 4 7 10 / 0 1 5 6"},
      {310, "0 1 2 / 11 12 3 / 10 13 4 / 9 14 5 / 8 7 6"},
      {310, "0 1 2 3 4 / 13 14 15 16 5 / 12 19 18 17 6 / 11 10 9 8 7"},
      {311, "10 11 12 13 0 / 9 18 19 14 1 / 8 17 16 15 2 / 7 6 5 4 3"},
      {311, "8 9 10 11 0 / 7 14 13 12 1 / 6 5 4 3 2"},
      {312, "2 / 1 / 0"},
      {312, "7 8 9 10 11 / 6 17 18 19 12 / 5 16 15 14 13 / 4 3 2 1 0"},
      {313, "3 4 5 6 7 / 2 15 16 17 8 / 1 14 19 18 9 / 0 13 12 11 10"},
      {314, "0 13 12 11 10 / 1 14 19 18 9 / 2 15 16 17 8 / 3 4 5 6 7"},
      {315, "4 3 2 1 0 / 5 16 15 14 13 / 6 17 18 19 12 / 7 8 9 10 11"},
      {316, "7 6 5 4 3 / 8 17 16 15 2 / 9 18 19 14 1 / 10 11 12 13 0"},
      {317, "11 10 9 8 7 / 12 19 18 17 6 / 13 14 15 16 5 / 0 1 2 3 4"},
      {320, "0 7 8 7 0 / 1 6 9 6 1 / 2 5 10 5 2 / 3 4 11 4 3"},
      {321, "3 4 11 4 3 / 2 5 10 5 2 / 1 6 9 6 1 / 0 7 8 7 0"},
      {322, "0 7 8 4 3 / 1 6 9 5 2 / 2 5 10 6 1 / 3 4 11 7 0"},
      {323, "3 4 11 7 0 / 2 5 10 6 1 / 1 6 9 5 2 / 0 7 8 4 3"},
      {324, "0 1 2 3 / 7 6 5 4 / 8 9 10 11 / 7 6 5 4 / 0 1 2 3"},
      {325, "3 2 1 0 / 4 5 6 7 / 11 10 9 8 / 4 5 6 7 / 3 2 1 0"},
      {326, "0 1 2 3 / 7 6 5 4 / 8 9 10 11 / 4 5 6 7 / 3 2 1 0"},
      {327, "3 2 1 0 / 4 5 6 7 / 11 10 9 8 / 7 6 5 4 / 0 1 2 3"},
      {328, "0 1 5 3 / 2 4 4 2 / 3 5 1 0"},
      {328, "0 1 5 6 10 / 2 4 7 11 9 / 3 8 12 8 3 / 9 11 7 4 2 / 10 6 5 1 0"},
      {329, "3 5 1 0 / 2 4 4 2 / 0 1 5 3"},
      {340, "0 9 8 9 0 / 1 10 7 10 1 / 2 11 6 11 2 / 3 4 5 4 3"},
      {340, "0 11 10 9 8 9 10 11 0 / 1 12 13 14 7 14 13 12 1 / 2 3 4 5 6 5 4 3 2"},
      {341, "2 3 3 2 / 1 4 4 1 / 0 5 5 0"},
      {342, "0 1 2 3 / 9 10 11 4 / 8 7 6 5 / 9 10 11 4 / 0 1 2 3"},
      {343, "3 2 1 0 / 4 5 6 7 / 3 2 1 0"},
      {344, "0 / 1 / 0"},
      {344, "0 7 6 7 0 / 1 8 5 8 1 / 2 3 4 3 2 / 1 8 5 8 1 / 0 7 6 7 0"},
      {345, "0 1 2 1 0 / 7 8 3 8 7 / 6 5 4 5 6 / 7 8 3 8 7 / 0 1 2 1 0"},
      {350, "0 3 6 9 / 1 4 7 10 / 2 5 8 11"},
      {351, "9 6 3 0 / 10 7 4 1 / 11 8 5 2"},
      {352, "0 1 2 3 / 4 5 6 7 / 8 9 10 11"},
      {353, "3 2 1 0 / 7 6 5 4 / 11 10 9 8"},
  };
  for (const auto& [code, text] : cases) {
    const Rows moves = Parse(text);
    int count = 0;
    // Moves count from 0, so the highest number plus one is the number of moves, which can be
    // smaller than the number of cells.
    for (const Samples& row : moves) count = std::max(count, std::ranges::max(row) + 1);
    std::vector<uint16_t> expected;
    for (const Samples& row : moves) {
      // The first cell reached is normally the brightest: with 12 moves, move 0 gives 12 and move
      // 11 gives 1. Codes 328 and 329 rise instead, from 1 at move 0.
      for (const int move : row) expected.push_back(code == 328 || code == 329 ? move + 1 : count - move);
    }
    // With as many levels as moves, a sample counts moves.
    std::vector<uint16_t> samples(expected.size());
    generate::WalkCells(code, {samples.data(), std::ssize(moves[0]), std::ssize(moves)}, static_cast<uint16_t>(count));
    EXPECT_EQ(samples, expected) << code << ": " << text;
  }
}

TEST(MatrixWipe, CellsAreSquareAndShareWhatIsLeftOver) {
  const struct {
    Screen screen;
    Samples columnEdges, rowEdges;
  } cases[] = {
      {{64, 48, 4.0f / 3, 0.3f}, {18, 32, 46}, {17, 31}},
      {{80, 48, 4.0f / 3, 0.2f}, {10, 22, 34, 46, 58, 70}, {10, 19, 29, 38}},
      {{64, 48, 4.0f / 3, 0.8f}, {20, 44}, {24}},
      {{64, 48, 0.2f, 0.5f}, {}, {24}},
      {{8, 8, 1, 0.001f}, {2, 4, 6}, {2, 4, 6}},
  };
  for (const auto& c : cases) {
    // Code 352 numbers the cells row by row, so neighbouring cells always differ and each change
    // of value is a cell edge.
    const Rows rows = DrawWipe(352, c.screen);
    Samples columnEdges, rowEdges;
    for (int x = 1; x < std::ssize(rows[0]); ++x) {
      if (rows[0][x] != rows[0][x - 1]) columnEdges.push_back(x);
    }
    for (int y = 1; y < std::ssize(rows); ++y) {
      if (rows[y] != rows[y - 1]) rowEdges.push_back(y);
    }
    EXPECT_EQ(columnEdges, c.columnEdges);
    EXPECT_EQ(rowEdges, c.rowEdges);
  }
}

TEST(MatrixWipe, SamplesAreRoundedHalfUpInGridsOfAnySize) {
  const Rows few = DrawWipe(301, {64, 48, 4.0f / 3, 0.3f});
  // With 12 cells, the one at row 1 and column 1 is reached at move 6 and gets 6 / 12 of 255, so
  // 127.5 must become 128. The last cell gets 255 / 12 = 21.25.
  EXPECT_EQ((Samples{few[16][17], few[17][18], few[47][63]}), (Samples{255, 128, 21}));
  const Rows many = DrawWipe(352, {600, 400, 1.5f, 0.001f, 16});
  // Cells are at least two pixels wide, which makes 300 x 200 = 60000 of them. Pixel row 200
  // starts at move 30000, exactly half of the range, and 32767.5 must become 32768.
  EXPECT_EQ((Samples{many[0][0], many[200][0], many[399][599]}), (Samples{65535, 32768, 1}));
}

}  // namespace
}  // namespace Ixo2::test
