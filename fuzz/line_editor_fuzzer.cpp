// SPDX-License-Identifier: GPL-3.0-or-later
// Console::inputField under arbitrary keys, from an arbitrary cursor
// position, prompt, colour and field length. A small model of the line
// (its characters, the editing position, insert mode) follows the keys; at
// every screen drawn while the editor waits, and at the end of each input,
// the console must agree with it:
// - the line never grows past 255 characters, and the field gets the item
//   of the modelled line;
// - the cursor is visible, on rows 1 to 25 and columns 1 to 81, at the
//   editing position;
// - the screen shows the prompt and then the line, the cells the line no
//   longer covers are blank, all in the current attribute, and every cell's
//   attribute is in range;
// - a rejected line leaves "Redo from start" above the prompt, Ctrl+C leaves
//   "*Break*" after the line, and a refused key rings the bell once.
// The end of the keys (ScriptExhausted) is the normal way out.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "console/console.hpp"
#include "console/input_item.hpp"
#include "console/line_editor.hpp"
#include "fuzz_input.hpp"
#include "support/scripted_terminal.hpp"

namespace kavolt::fuzzing {
namespace {

using testing::ScriptedTerminal;

// The line as the rules of the line editor say it must be.
struct LineModel {
  Text line;
  std::size_t position = 0;
  bool insertMode = false;
  int bells = 0;

  void refuse() { ++bells; }

  // False when refused at the length limit.
  bool type(char character) {
    if (position < line.size() && !insertMode) {
      line[position++] = character;
      return true;
    }
    if (line.size() >= MaxInputLength) {
      refuse();
      return false;
    }
    line.insert(position++, 1, character);
    return true;
  }

  void press(Key key) {
    if (key.isExtended()) {
      if (key == keys::Left) {
        if (position > 0) --position;
      } else if (key == keys::Right) {
        if (position < line.size())
          ++position;
        else
          type(' ');
      } else if (key == keys::Home) {
        position = 0;
      } else if (key == keys::End) {
        position = line.size();
      } else if (key == keys::Delete) {
        if (position < line.size()) line.erase(position, 1);
      } else if (key == keys::CtrlEnd) {
        line.erase(position);
      } else if (key == keys::Insert) {
        insertMode = !insertMode;
      } else {
        refuse();
      }
      return;
    }
    if (key == keys::Backspace) {
      if (position > 0)
        line.erase(--position, 1);
      else if (!line.empty())
        line.erase(0, 1);
    } else if (key == keys::Escape) {
      line.clear();
      position = 0;
    } else if (key == keys::Tab) {
      while (type(' ') && position % 8 != 0) {
      }
    } else if (key.character < 32 || key.character == 127) {
      refuse();
    } else {
      type(static_cast<char>(key.character));
    }
  }
};

struct Run {
  Text prompt;
  int firstPromptRow = 1;  // where the cursor stood before the first prompt
  std::size_t fieldLength = 300;

  LineModel model;
  int bellsBefore = 0;  // rung by edits that are over
  bool editStarting = true;
  bool redo = false;  // this edit follows "Redo from start"
  bool firstEdit = true;
  int startRow = 0, startColumn = 0;
  std::size_t longest = 0;  // the longest the line has been in this edit
  std::optional<Text> acceptedItem;
  bool broken = false;
};

// Cell number `linear` of rows 1 to 24, counted row after row from 0.
const Cell& cellAt(const Screen& screen, long linear) {
  return screen
      .cells[static_cast<std::size_t>(linear / ScreenColumns)][static_cast<std::size_t>(linear % ScreenColumns)];
}

std::string rowText(const Screen& screen, int row) { return quoted(screen.rowText(row)); }

void checkAttributes(const Screen& screen) {
  for (const auto& row : screen.cells)
    for (const Cell& cell : row)
      require(cell.attribute.foreground <= 15 && cell.attribute.background <= 7, [&] {
        return "a cell in foreground " + std::to_string(cell.attribute.foreground) + " on background " +
               std::to_string(cell.attribute.background);
      });
}

class CheckingTerminal final : public ScriptedTerminal {
 public:
  CheckingTerminal(Run& run, const Console*& console) : run_(run), console_(console) {}

  std::optional<Key> nextKey(Duration timeout) override {
    auto key = ScriptedTerminal::nextKey(timeout);
    if (key) pending_.push_back(*key);
    return key;
  }

  // Every key delivered so far has been handled by the time the console
  // draws again to wait for the next one.
  void present(const Screen& screen) override {
    applyPendingKeys();
    if (!run_.broken && console_ != nullptr) check(screen);
  }

  void applyPendingKeys() {
    for (const Key key : pending_) {
      if (run_.broken) break;
      if (key == keys::Enter) {
        run_.acceptedItem = takeInputItem(run_.model.line);
        run_.redo = !run_.acceptedItem;
        run_.bellsBefore += run_.model.bells;
        run_.model = LineModel{};
        run_.editStarting = true;
        run_.firstEdit = false;
        run_.longest = 0;
        continue;
      }
      if (key == keys::CtrlC) {
        run_.broken = true;
        break;
      }
      run_.model.press(key);
      run_.longest = std::max(run_.longest, run_.model.line.size());
    }
    pending_.clear();
  }

 private:
  void check(const Screen& screen) {
    const LineModel& model = run_.model;
    const auto state = [&] {
      return "line " + quoted(model.line) + " at " + std::to_string(model.position) + ", cursor at row " +
             std::to_string(screen.cursorRow) + " column " + std::to_string(screen.cursorColumn);
    };
    require(bells() == run_.bellsBefore + model.bells, [&] {
      return state() + ": " + std::to_string(bells()) + " bells, expected " +
             std::to_string(run_.bellsBefore + model.bells);
    });
    require(model.line.size() <= MaxInputLength, [&] { return state() + ": the line is too long"; });
    require(screen.cursorVisible, [&] { return state() + ": the cursor is hidden while the editor waits"; });
    require(screen.cursorRow >= 1 && screen.cursorRow <= ScreenRows && screen.cursorColumn >= 1 &&
                screen.cursorColumn <= ScreenColumns + 1,
            [&] { return state() + ": the cursor is off the screen"; });
    if (run_.editStarting) {
      // Within an edit only the line's cells change, and those are checked
      // against the current attribute below.
      checkAttributes(screen);
      require(model.line.empty(), [&] { return state() + ": an edit starts with a line"; });
      require(screen.cursorColumn <= ScreenColumns, [&] { return state() + ": the line starts in column 81"; });
      run_.startRow = screen.cursorRow;
      run_.startColumn = screen.cursorColumn;
      run_.longest = 0;
      run_.editStarting = false;
      checkLead(screen, state);
    }

    const std::size_t offset = static_cast<std::size_t>(run_.startColumn - 1) + model.position;
    const bool owed = model.position > 0 && model.position == model.line.size() && offset % ScreenColumns == 0;
    const int column = owed ? ScreenColumns + 1 : static_cast<int>(offset % ScreenColumns) + 1;
    require(screen.cursorColumn == column,
            [&] { return state() + ": the cursor should be in column " + std::to_string(column); });

    // The prompt and the line lie in consecutive cells from the cursor back,
    // unless the prompt began on row 25, outside the text window.
    if (!linesAreConsecutive()) return;
    const long cursor = static_cast<long>(screen.cursorRow - 1) * ScreenColumns + (screen.cursorColumn - 1);
    const long lineStart = cursor - static_cast<long>(model.position);
    const Attribute attribute = console_->attribute();
    for (std::size_t i = 0; i < std::max(run_.longest, model.line.size()); ++i) {
      const long linear = lineStart + static_cast<long>(i);
      if (linear < 0) continue;  // scrolled off the top
      require(linear < static_cast<long>(TextWindowRows) * ScreenColumns,
              [&] { return state() + ": the line runs past row 24"; });
      const Cell& cell = cellAt(screen, linear);
      const char expected = i < model.line.size() ? model.line[i] : ' ';
      require(cell.character == static_cast<std::uint8_t>(expected) && cell.attribute == attribute, [&] {
        return state() + ": line cell " + std::to_string(i) + " shows " +
               quoted(std::string(1, static_cast<char>(cell.character))) + " in row " +
               rowText(screen, static_cast<int>(linear / ScreenColumns) + 1);
      });
    }
  }

  bool linesAreConsecutive() const { return !run_.firstEdit || run_.firstPromptRow < ScreenRows; }

  // Before the line: the prompt, and above a repeated prompt "Redo from start".
  template <typename State>
  void checkLead(const Screen& screen, const State& state) {
    if (!linesAreConsecutive()) return;
    const long lineStart = static_cast<long>(run_.startRow - 1) * ScreenColumns + (run_.startColumn - 1);
    const long promptStart = lineStart - static_cast<long>(run_.prompt.size());
    for (std::size_t k = 0; k < run_.prompt.size(); ++k) {
      const long linear = promptStart + static_cast<long>(k);
      if (linear < 0) continue;
      require(cellAt(screen, linear).character == static_cast<std::uint8_t>(run_.prompt[k]), [&] {
        return state() + ": the prompt is damaged in row " +
               rowText(screen, static_cast<int>(linear / ScreenColumns) + 1);
      });
    }
    if (!run_.firstEdit)
      require(promptStart % ScreenColumns == 0, [&] { return state() + ": a repeated prompt starts in mid-row"; });
    // The rest of that row may still show the end of a line that ran on
    // into it: Enter moves on from the editing position's row.
    if (run_.redo && promptStart >= ScreenColumns) {
      const std::string above = screen.rowText(static_cast<int>(promptStart / ScreenColumns));
      require(above.starts_with("Redo from start"),
              [&] { return state() + ": above the repeated prompt stands " + quoted(above); });
    }
  }

  Run& run_;
  const Console*& console_;
  std::vector<Key> pending_;
};

}  // namespace
}  // namespace kavolt::fuzzing

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace kavolt;
  using namespace kavolt::fuzzing;

  FuzzInput input(data, size);
  Run run;
  const int row = input.inRange(1, ScreenRows);
  const int column = input.inRange(1, ScreenColumns);
  const int promptLength = input.inRange(0, 120);
  for (int i = 0; i < promptLength; ++i) run.prompt += static_cast<char>('a' + i % 26);
  const int foreground = input.inRange(0, 31);
  const int background = input.inRange(0, 15);
  static constexpr std::size_t FieldLengths[] = {300, 1, 6, 8};
  run.fieldLength = FieldLengths[input.byte() % 4];
  run.firstPromptRow = row;

  const Console* checked = nullptr;
  CheckingTerminal terminal(run, checked);
  // One key a millisecond, so that the console draws before each one.
  for (int at = 1; !input.empty(); ++at) terminal.press(readKey(input), KeyInput::Duration(at));

  Console console(terminal);
  console.setColors(foreground, background);
  console.clearScreen();
  console.moveCursor(row, column);
  checked = &console;
  try {
    for (;;) {
      FixedField field(run.fieldLength);
      console.inputField(run.prompt, field);
      terminal.applyPendingKeys();
      require(run.acceptedItem.has_value(),
              [&] { return "inputField returned for a line that the item rules reject"; });
      FixedField expected(run.fieldLength);
      assignToField(*run.acceptedItem, expected);
      require(fieldToText(field) == fieldToText(expected), [&] {
        return "the field holds " + quoted(fieldToText(field)) + ", expected " + quoted(fieldToText(expected));
      });
      run.acceptedItem.reset();
    }
  } catch (const testing::ScriptExhausted&) {
    // All keys typed: the normal end.
  } catch (const BreakRequested&) {
    terminal.applyPendingKeys();
    require(run.broken, [&] { return "a Break without Ctrl+C"; });
    const Screen& screen = console.screen();
    const long cursor = static_cast<long>(screen.cursorRow - 1) * ScreenColumns + (screen.cursorColumn - 1);
    const long breakStart = cursor - 7;
    const bool consecutive = !run.firstEdit || run.firstPromptRow < ScreenRows;
    if (consecutive && breakStart >= 0 && screen.cursorRow <= TextWindowRows) {
      std::string shown;
      for (long i = breakStart; i < cursor; ++i) shown += static_cast<char>(cellAt(screen, i).character);
      require(shown == "*Break*", [&] { return "after Ctrl+C the line ends in " + quoted(shown); });
    }
  } catch (const std::exception& error) {
    invariantBroken(std::string("inputField throws ") + error.what());
  }
  checkAttributes(console.screen());
  require(console.screen().cursorRow >= 1 && console.screen().cursorRow <= ScreenRows &&
              console.screen().cursorColumn >= 1 && console.screen().cursorColumn <= ScreenColumns + 1,
          [] { return "the cursor ends off the screen"; });
  return 0;
}
