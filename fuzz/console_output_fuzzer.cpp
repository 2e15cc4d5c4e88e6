// SPDX-License-Identifier: GPL-3.0-or-later
// The console's output operations in arbitrary order with arbitrary
// arguments, against a model of the screen written from the rules: the owed
// line break in column 81, line breaks that scroll rows 1 to 24 and leave row
// 25 alone, the fit test once per item, clearing in the current attribute,
// the colour arguments and their ranges. After every operation the whole
// screen, the cursor and the attribute must agree with the model; arguments
// out of range end with "Illegal function call" and change nothing.

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

#include "console/console.hpp"
#include "fuzz_input.hpp"
#include "support/scripted_terminal.hpp"
#include "textnum/single_to_text.hpp"

namespace kavolt::fuzzing {
namespace {

// The expected side of the comparison: it takes the same operations as the console and keeps its
// own cells, cursor and attribute. printText and printLine map to item, which puts its characters
// through write, and write calls lineBreak when a break is owed. The cursor column runs from 1 to
// ScreenColumns + 1, where the extra value means the row is full and the break waits for the next
// character.
struct ScreenModel {
  Screen screen;  // starts blank, 7 on 0, cursor in row 1, column 1
  Attribute attribute;

  void lineBreak() {
    screen.cursorColumn = 1;
    // A break in row 25 acts as one in row 24: the row is set to 24, the test below fails, and the
    // window scrolls with the cursor left in row 24.
    if (screen.cursorRow == ScreenRows) screen.cursorRow = TextWindowRows;
    if (screen.cursorRow < TextWindowRows) {
      ++screen.cursorRow;
      return;
    }
    // Copying from the top down moves each row up before it is overwritten. The loop ends at the
    // last window row, so row 25 keeps its cells.
    for (int row = 1; row < TextWindowRows; ++row) screen.cells[row - 1] = screen.cells[row];
    for (Cell& cell : screen.cells[TextWindowRows - 1]) cell = Cell{' ', attribute};
  }
  void write(std::uint8_t character) {
    // The break is made only when another character comes, so text that ends in column 80 leaves
    // the cursor in column 81 without scrolling.
    if (screen.cursorColumn == ScreenColumns + 1) lineBreak();
    screen.at(screen.cursorRow, screen.cursorColumn++) = Cell{character, attribute};
  }
  void item(const std::string& text) {
    // In column 75 there is room for 81 - 75 = 6 characters: six stay on the row, seven start a
    // new one. In column 1 a break would gain nothing, so longer text starts there and wraps in
    // write. Empty text never breaks, even in column 81, as 0 > 0 is false.
    if (text.size() > static_cast<std::size_t>(ScreenColumns + 1 - screen.cursorColumn) && screen.cursorColumn != 1)
      lineBreak();
    for (const char c : text) write(static_cast<std::uint8_t>(c));
  }
  void clear() {
    for (auto& row : screen.cells)
      for (Cell& cell : row) cell = Cell{' ', attribute};
    screen.cursorRow = screen.cursorColumn = 1;
  }
};

std::string text(FuzzInput& input) {
  std::string characters;
  // Up to 170 characters is more than two full rows, so one item can wrap more than once. The test
  // for empty input keeps the text from being filled up with zero bytes.
  for (int n = input.inRange(0, 170); n > 0 && !input.empty(); --n) characters += static_cast<char>(input.byte());
  return characters;
}

// The signed cast gives -128 to 127, so negative arguments turn up as well as too large ones: byte
// 200 becomes -56.
int smallInteger(FuzzInput& input) { return static_cast<std::int8_t>(input.byte()); }

// Runs one console call; true when it ended with "Illegal function call" or
// `expected`.
template <typename Call>
bool failsWith(Call call, ErrorCode expected) {
  try {
    call();
    return false;
  } catch (const FatalError& error) {
    // Another error code breaks the invariant here; exceptions other than FatalError pass through
    // to the caller.
    require(error.code() == ErrorCode::IllegalFunctionCall || error.code() == expected,
            [&] { return "a console call ends with " + std::string(errorText(error.code())); });
    return true;
  }
}

}  // namespace
}  // namespace kavolt::fuzzing

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace kavolt;
  using namespace kavolt::fuzzing;

  FuzzInput input(data, size);
  // Terminal, console and model are made anew for each input, so a failure depends on that input
  // alone.
  testing::ScriptedTerminal terminal;
  Console console(terminal);
  ScreenModel model;
  int bells = 0;
  std::string done;  // the operations so far, for the report
  while (!input.empty()) {
    switch (input.byte() % 8) {
      case 0:
        done += "clear;";
        console.clearScreen();
        model.clear();
        break;
      case 1: {
        const int foreground = smallInteger(input), background = smallInteger(input);
        done += "colours " + std::to_string(foreground) + "," + std::to_string(background) + ";";
        const bool valid = foreground >= 0 && foreground <= 31 && background >= 0 && background <= 15;
        const bool failed =
            failsWith([&] { console.setColors(foreground, background); }, ErrorCode::IllegalFunctionCall);
        // Exactly one of the two must hold: a valid call that fails is reported just like an
        // invalid one that succeeds.
        require(failed != valid, [&] { return done + " accepted wrongly"; });
        // Foreground 20 is stored as 20 % 16 = 4 with the last member true, and background 12 as
        // 12 % 8 = 4.
        if (valid)
          model.attribute = Attribute{static_cast<std::uint8_t>(foreground % 16),
                                      static_cast<std::uint8_t>(background % 8), foreground >= 16};
        break;
      }
      case 2: {
        const int row = smallInteger(input), column = smallInteger(input);
        done += "move " + std::to_string(row) + "," + std::to_string(column) + ";";
        const bool valid = row >= 1 && row <= ScreenRows && column >= 1 && column <= ScreenColumns;
        const bool failed = failsWith([&] { console.moveCursor(row, column); }, ErrorCode::IllegalFunctionCall);
        require(failed != valid, [&] { return done + " accepted wrongly"; });
        // Setting the column also drops a break owed from column 81, so the next character goes
        // exactly where the move put the cursor.
        if (valid) {
          model.screen.cursorRow = row;
          model.screen.cursorColumn = column;
        }
        break;
      }
      case 3: {
        const std::string characters = text(input);
        done += "text " + quoted(characters) + ";";
        console.printText(characters);
        model.item(characters);
        break;
      }
      case 4: {
        const std::string characters = text(input);
        done += "line " + quoted(characters) + ";";
        console.printLine(characters);
        model.item(characters);
        // This break also settles an owed one: 80 characters from column 1 end in column 81, and
        // the cursor then goes down one row, not two.
        model.lineBreak();
        break;
      }
      case 5: {
        std::uint32_t bits = 0;
        // The first byte becomes the highest, so 3F 80 00 00 gives 1.0. Infinities and NaNs can
        // come up too, and those must fail.
        for (int i = 0; i < 4; ++i) bits = bits << 8 | input.byte();
        const float value = std::bit_cast<float>(bits);
        done += "number " + std::to_string(value) + ";";
        const bool failed = failsWith([&] { console.printNumber(value); }, ErrorCode::Overflow);
        require(failed == !std::isfinite(value), [&] { return done + " went wrong"; });
        // The blank belongs to the item and counts in the fit test: a number of five characters
        // needs six free columns.
        if (!failed) model.item(singleToText(value) + " ");
        break;
      }
      case 6:
        done += "beep;";
        console.beep();
        ++bells;
        break;
      default:
        done += "poll;";
        // No key is ever pressed on this terminal, so a poll must come back empty.
        require(console.pollKey().empty(), [&] { return done + " gave a key"; });
        break;
    }
    // Keeps the last 1000 characters, so a report on a long input may begin in the middle of an
    // operation.
    if (done.size() > 2000) done.erase(0, done.size() - 1000);

    const Screen& screen = console.screen();
    require(screen.cursorRow == model.screen.cursorRow && screen.cursorColumn == model.screen.cursorColumn, [&] {
      return done + " leaves the cursor at row " + std::to_string(screen.cursorRow) + " column " +
             std::to_string(screen.cursorColumn) + ", expected row " + std::to_string(model.screen.cursorRow) +
             " column " + std::to_string(model.screen.cursorColumn);
    });
    require(!screen.cursorVisible, [&] { return done + " shows the cursor"; });
    require(console.attribute() == model.attribute, [&] { return done + " leaves another attribute"; });
    // One comparison of all cells (they have no padding), rows only to report.
    static_assert(sizeof(Cell) == 4);
    if (std::memcmp(screen.cells.data(), model.screen.cells.data(), sizeof screen.cells) != 0) {
      for (int row = 1; row <= ScreenRows; ++row)
        require(
            screen.cells[static_cast<std::size_t>(row - 1)] == model.screen.cells[static_cast<std::size_t>(row - 1)],
            [&] {
              return done + " leaves row " + std::to_string(row) + " as " + quoted(screen.rowText(row)) +
                     ", expected " + quoted(model.screen.rowText(row));
            });
    }
    // Both counts run from the start of the input, so a bell rung by another operation shows as
    // well.
    require(terminal.bells() == bells, [&] { return done + " rang " + std::to_string(terminal.bells()) + " bells"; });
  }
  return 0;
}
