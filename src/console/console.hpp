// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The text console: every screen and keyboard operation of the program.
// It is a model in plain C++; the terminal it is given only draws the model
// and delivers keys.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "console/display.hpp"
#include "fatal/fatal_error.hpp"
#include "console/keyboard.hpp"
#include "console/screen_presenter.hpp"
#include "console/terminal.hpp"
#include "textnum/text.hpp"

namespace kavolt {

class Console {
 public:
  explicit Console(Terminal& terminal);
  Console(const Console&) = delete;
  Console& operator=(const Console&) = delete;

  void clearScreen();
  // Foreground 0 to 31 (16 and up blink), background 0 to 15 (taken mod 8);
  // "Illegal function call" outside.
  void setColors(int foreground, int background);
  // Row 1 to 25, column 1 to 80; "Illegal function call" outside.
  void moveCursor(int row, int column);
  void printText(const Text& text);
  void printLine(const Text& text);
  // The number's text (sign position, digits) and one blank, as one item.
  void printNumber(float value);
  // Prompted line input with the line editor; the item taken from the line
  // fills the field; the whole line as typed goes to `line`, if given (for
  // what the field's cut and the item's rules leave out of it). Ctrl+C
  // throws BreakRequested.
  void inputField(const Text& prompt, FixedField& field, Text* line = nullptr);
  // "" when no key waits; one character; or character 0 and the scan code.
  Text pollKey();
  void beep();
  // Up to `seconds` (in PC timer ticks) or until a new key press, which
  // stays waiting; 0 or less waits for a key press only.
  void timedWait(std::int32_t seconds);
  // Ends the run with the screen as it stands; `exitStatus` tells whoever
  // started the program how it went.
  [[noreturn]] void endProgram(int exitStatus = ExitSuccess);

  // Blocks until a key is waiting, without taking it, so that a caller
  // polling for a key sleeps instead of spinning.
  void awaitKey();

  // A line of the program's own on the screen's last row, drawn at once,
  // while the run waits for something outside the dialogue; cut at the
  // row's end. withdrawNotice puts the row back as it was.
  void showNotice(std::string_view text);
  void withdrawNotice();
  // Lets up to `duration` pass, taking the keys typed meanwhile, in a wait
  // where no key means anything but Ctrl+C: that one ends the run as at an
  // input (BreakRequested).
  void pauseForBreak(Terminal::Duration duration);

  // The reports a failed run ends with; each waits for one key.
  void reportFatalError(const FatalError& error);
  void reportBreak();

  // Draws the model now (before the program ends, for instance).
  void present() { presenter_.present(); }
  // Cursor shown, the last screen drawn and handed on: a run that stops
  // without a report ends with it.
  void finishScreen();

  const Screen& screen() const { return display_.screen(); }
  Attribute attribute() const { return display_.attribute(); }

 private:
  void writeItem(const Text& item);
  void finishReport();

  Terminal& terminal_;
  Display display_;
  std::optional<std::array<Cell, ScreenColumns>> rowUnderNotice_;
  ScreenPresenter presenter_;
  Keyboard keyboard_;
};

// The module name that the fatal-error report shows.
inline constexpr const char* ModuleName = "KAVOLT";

// The report's first line, "Overflow in module KAVOLT   at address
// 1A2B:0042", handed to `write` piece by piece from constant texts: out of
// memory, the screen's report must not need any.
template <typename Write>
void writeFatalReportLine(const FatalError& error, Write write) {
  constexpr std::string_view Module = ModuleName;
  constexpr std::size_t ModuleWidth = 8;
  static_assert(Module.size() <= ModuleWidth);
  write(std::string_view(errorText(error.code())));
  write(std::string_view(" in module "));
  write(Module);
  for (std::size_t i = Module.size(); i < ModuleWidth; ++i) write(std::string_view(" "));
  write(std::string_view(" at address "));
  write(std::string_view(error.locationText().characters));
}

}  // namespace kavolt
