// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/console.hpp"

#include <new>
#include <string_view>
#include <utility>

#include "console/input_item.hpp"
#include "console/line_editor.hpp"
#include "textnum/single_to_text.hpp"

namespace kavolt {
namespace {

// The PC timer runs at 1193182 / 65536 Hz, about 18.2 ticks a second.
Terminal::Duration ticksToDuration(std::int64_t ticks) {
  return Terminal::Duration(ticks * 65536 * 1000 / 1193182);
}

constexpr Terminal::Duration ReportPause{500};

}  // namespace

Console::Console(Terminal& terminal)
    : terminal_(terminal), presenter_(terminal, display_), keyboard_(terminal, [this] { presenter_.present(); }) {}

void Console::clearScreen() {
  terminal_.screenComplete(display_.screen());
  display_.clear();
}

void Console::setColors(int foreground, int background) {
  if (foreground < 0 || foreground > 31 || background < 0 || background > 15)
    fatalError(ErrorCode::IllegalFunctionCall);
  display_.setAttribute(Attribute{static_cast<std::uint8_t>(foreground % 16),
                                  static_cast<std::uint8_t>(background % 8), foreground >= 16});
}

void Console::moveCursor(int row, int column) {
  if (row < 1 || row > ScreenRows || column < 1 || column > ScreenColumns)
    fatalError(ErrorCode::IllegalFunctionCall);
  display_.placeCursor(row, column);
}

void Console::writeItem(const Text& item) {
  display_.fitItem(item.size());
  display_.writeCharacters(item);
}

void Console::printText(const Text& text) { writeItem(text); }

void Console::printLine(const Text& text) {
  writeItem(text);
  display_.lineBreak();
}

void Console::printNumber(float value) { writeItem(concatTexts(singleToText(value), " ")); }

void Console::inputField(const Text& prompt, FixedField& field, Text* typed) {
  for (;;) {
    display_.writeCharacters(prompt);
    if (display_.cursorColumn() > ScreenColumns) {
      display_.lineBreak();
      display_.setCell(display_.cursorRow(), 1, ' ');
    }
    Text line = LineEditor(display_, keyboard_, terminal_).edit();
    display_.lineBreak();
    if (auto item = takeInputItem(line)) {
      assignToField(*item, field);
      if (typed != nullptr) *typed = std::move(line);
      return;
    }
    display_.lineBreak();
    display_.writeCharacters("Redo from start");
    display_.lineBreak();
  }
}

Text Console::pollKey() {
  const auto key = keyboard_.poll();
  if (!key) return {};
  if (key->isExtended()) return Text{'\0', static_cast<char>(key->scanCode)};
  return Text(1, static_cast<char>(key->character));
}

namespace {

// The waits in its scope are for any one key.
class AnyKeyAwaited {
 public:
  explicit AnyKeyAwaited(Terminal& terminal) : terminal_(terminal) { terminal_.expectAnyKey(true); }
  ~AnyKeyAwaited() { terminal_.expectAnyKey(false); }
  AnyKeyAwaited(const AnyKeyAwaited&) = delete;
  AnyKeyAwaited& operator=(const AnyKeyAwaited&) = delete;

 private:
  Terminal& terminal_;
};

}  // namespace

void Console::awaitKey() {
  const AnyKeyAwaited any(terminal_);
  keyboard_.awaitKey();
}

void Console::beep() {
  presenter_.present();
  terminal_.ringBell();
}

void Console::timedWait(std::int32_t seconds) {
  const AnyKeyAwaited any(terminal_);
  if (seconds <= 0) return keyboard_.awaitNewKey(Terminal::Forever);
  // Whole ticks, as the PC timer counts them: 10 seconds are 182 ticks.
  const std::int64_t ticks = (static_cast<std::int64_t>(seconds) * 182 + 5) / 10;
  keyboard_.awaitNewKey(ticksToDuration(ticks));
}

namespace {

// Black on grey: apart from any screen the program draws under it.
constexpr Attribute NoticeAttribute{pc::Black, pc::LightGrey, false};

}  // namespace

void Console::showNotice(std::string_view text) {
  if (!rowUnderNotice_) rowUnderNotice_ = display_.screen().cells[ScreenRows - 1];
  for (int column = 1; column <= ScreenColumns; ++column) {
    const auto index = static_cast<std::size_t>(column - 1);
    const char c = index < text.size() ? text[index] : ' ';
    display_.putCell(ScreenRows, column, Cell{static_cast<std::uint8_t>(c), NoticeAttribute});
  }
  presenter_.present();
}

void Console::withdrawNotice() {
  if (!rowUnderNotice_) return;
  for (int column = 1; column <= ScreenColumns; ++column)
    display_.putCell(ScreenRows, column, (*rowUnderNotice_)[static_cast<std::size_t>(column - 1)]);
  rowUnderNotice_.reset();
  presenter_.present();
}

void Console::pauseForBreak(Terminal::Duration duration) {
  keyboard_.awaitNewKey(duration);
  while (const auto key = keyboard_.poll())
    if (*key == keys::CtrlC) throw BreakRequested{};
}

void Console::endProgram(int exitStatus) {
  finishScreen();
  throw ProgramEnd{exitStatus};
}

void Console::finishScreen() {
  display_.showCursor(true);
  presenter_.present();
  terminal_.screenComplete(display_.screen());
}

void Console::reportFatalError(const FatalError& error) {
  display_.lineBreak();
  writeFatalReportLine(error, [&](std::string_view piece) { display_.writeCharacters(piece); });
  display_.lineBreak();
  finishReport();
}

void Console::reportBreak() { finishReport(); }

void Console::finishReport() {
  display_.lineBreak();
  display_.writeCharacters("Hit any key to return to system");
  try {
    // A moment for the message to be seen before a key typed ahead could end it.
    keyboard_.pause(ReportPause);
    keyboard_.discardWaiting();
    const AnyKeyAwaited any(terminal_);
    keyboard_.take();
  } catch (const FatalError&) {
    // The input ended or the terminal went away: there is no key to wait
    // for, and the run ends anyway.
  } catch (const std::bad_alloc&) {
    // Keys typed meanwhile found no room: the report has been shown, and
    // the run ends without waiting any longer.
  }
  display_.lineBreak();
  finishScreen();
}

}  // namespace kavolt
