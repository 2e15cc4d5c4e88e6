// SPDX-License-Identifier: GPL-3.0-or-later
// Which cells of a row a frame sends again.

#include "console/ncurses/frame_drawing.hpp"

#include <gtest/gtest.h>

namespace kavolt {
namespace {

// Comparing a row with the one shown before gives the single span of cells to send again, or
// nothing when the rows are equal. The span is zero-based and includes both ends, so changes in
// columns 3 and 70 give 3 to 70.
TEST(FrameDrawing, OnlyTheChangedSpanOfARowIsSentAgain) {
  const ScreenRow blank{};
  // Starts from a copy of the blank row, so the listed columns are the only differences.
  auto with = [&](std::initializer_list<int> columns, Cell cell) {
    ScreenRow row = blank;
    for (int column : columns) row[column] = cell;
    return row;
  };
  const Cell letter{'a', {}};
  const Cell coloured{' ', Attribute{14, 1, false}};
  const struct {
    ScreenRow now;
    std::optional<ChangedCells> changed;
    const char* why;
  } cases[] = {
      {blank, std::nullopt, "an equal row is skipped"},
      {with({5}, letter), ChangedCells{5, 5}, "the echo of one key"},
      {with({3, 70}, letter), ChangedCells{3, 70}, "everything between two changes goes too"},
      {with({0}, letter), ChangedCells{0, 0}, "the first column"},
      {with({79}, letter), ChangedCells{79, 79}, "the last column"},
      {with({10}, coloured), ChangedCells{10, 10}, "colours alone are a change"},
  };
  for (const auto& c : cases) EXPECT_EQ(changedCells(c.now, blank), c.changed) << c.why;
}

}  // namespace
}  // namespace kavolt
