// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Runs the built program in a pseudo-terminal and reads its screen back
// through a terminal emulator (libvterm), cell by cell: character, PC code,
// PC colours, blink, cursor. Every wait has a time-out and the child is
// killed when the session ends, so a broken program fails a test instead of
// hanging it.

#include <sys/resource.h>
#include <sys/types.h>
#include <termios.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct VTerm;
struct VTermScreen;

namespace kavolt::testing {

using namespace std::chrono_literals;
using WaitTime = std::chrono::milliseconds;
inline constexpr WaitTime DefaultWait = 10s;

struct SessionOptions {
  std::string program;  // empty: the built kavolt
  std::vector<std::string> arguments;
  std::filesystem::path workingDirectory;  // empty: the test's current directory
  std::string term = "xterm-256color";
  std::string locale = "C.UTF-8";  // LANG and LC_ALL
  int rows = 25;
  int columns = 80;
  // Whether bold lifts foregrounds 0 to 7 to 8 to 15, as on a terminal with
  // only 8 colours. Unset: decided from `term` (8 colours unless it names
  // 256 colours, 16 colours or direct colour).
  std::optional<bool> boldIsBright;
  // Variables set in the program's environment besides TERM and the
  // locale. ESCDELAY is unset unless it is given here.
  std::vector<std::pair<std::string, std::string>> environment;
  // Signals the program starts with ignored, as under nohup.
  std::vector<int> ignoredSignals;
};

// One emulated cell. Rows and columns count from 1.
struct SessionCell {
  char32_t character = U' ';    // as Unicode; an empty cell reads as a blank
  std::optional<std::uint8_t> pcCode;  // the PC code of that glyph, if it has one
  int foreground = 7;           // PC colour 0 to 15 (the terminal's default reads as 7)
  int background = 0;           // PC colour 0 to 7 (the default reads as 0)
  bool blink = false;
  bool bold = false;
  bool reverse = false;
};

struct ExitStatus {
  bool exited = false;  // ended by exit(); otherwise by `signal`
  int code = 0;
  int signal = 0;
  friend bool operator==(const ExitStatus&, const ExitStatus&) = default;
};
ExitStatus exitedWith(int code);
ExitStatus killedBy(int signal);
std::string describe(const ExitStatus& status);
inline void PrintTo(const ExitStatus& status, std::ostream* out) { *out << describe(status); }

class TerminalSession {
 public:
  explicit TerminalSession(SessionOptions options = {});
  ~TerminalSession();
  TerminalSession(const TerminalSession&) = delete;
  TerminalSession& operator=(const TerminalSession&) = delete;

  // Bytes as the keyboard would send them ("\r" is Enter, "\x1b" Esc).
  void type(std::string_view bytes);
  // Changes the window size and tells the program (SIGWINCH).
  void resize(int rows, int columns);
  void sendSignal(int signal);
  // Closes the terminal's side of the pty, as when a window is closed.
  void hangUp();
  // Stops the terminal's output, as Ctrl+S does where flow control is on
  // (tcflow): the program's writes to it wait until resumeOutput().
  void stopOutput();
  void resumeOutput();

  // Reads what the program wrote so far, waiting at most `wait` for more.
  void pump(WaitTime wait = 0ms);
  // Pumps until `predicate` holds; false after `timeout`, or once the
  // program has ended and its output no longer satisfies it.
  bool waitFor(const std::function<bool()>& predicate, WaitTime timeout = DefaultWait);
  // Waits until the row reads exactly `text` (trailing blanks ignored).
  bool waitForRow(int row, std::string_view text, WaitTime timeout = DefaultWait);
  // Waits until `text` appears somewhere on the screen.
  bool waitForText(std::string_view text, WaitTime timeout = DefaultWait);
  // Waits until the program has read everything typed so far and output
  // stays quiet for `quiet`: a settled screen to check.
  void settle(WaitTime quiet = 300ms, WaitTime timeout = DefaultWait);
  // Types `bytes` again and again, a moment apart, until the program ends:
  // for a program that first lets typed keys pass and then waits for one.
  std::optional<ExitStatus> typeUntilExit(std::string_view bytes, WaitTime timeout = DefaultWait);
  // Waits for the end of the program; nothing if it goes on past `timeout`.
  std::optional<ExitStatus> waitForExit(WaitTime timeout = DefaultWait);
  bool running();
  // The program's process id.
  pid_t pid() const { return child_; }
  // The terminal device the program runs on (/dev/pts/N).
  std::string terminalName() const;
  // What the program used over its whole run (CPU time, peak memory); set
  // once it has ended.
  const std::optional<rusage>& usage() const { return usage_; }

  int rows() const { return rows_; }
  int columns() const { return columns_; }
  SessionCell cell(int row, int column) const;
  // The row as UTF-8, trailing blanks dropped.
  std::string rowText(int row) const;
  // The row's PC codes, one byte a cell, untrimmed; '?' where a glyph has none.
  std::string rowCodes(int row) const;
  // Every row, numbered, for failure messages.
  std::string dump() const;
  // Every cell's colours as "fb" hex pairs per row ('*' after a blinking cell).
  std::string dumpColors(int lastRow = 25) const;
  int cursorRow() const { return cursorRow_; }
  int cursorColumn() const { return cursorColumn_; }
  bool cursorVisible() const { return cursorVisible_; }
  // Whether the emulated terminal shows its alternate screen now.
  bool onAlternateScreen() const { return alternateScreen_; }
  int bells() const { return bells_; }

  // Every byte the program wrote to the terminal.
  const std::string& output() const { return output_; }
  // The terminal's modes before the program started and now.
  const termios& modesBefore() const { return modesBefore_; }
  termios modesNow() const;

 private:
  void start(const SessionOptions& options);
  void feed(const char* bytes, std::size_t length);
  void reap(bool block);
  bool drain(WaitTime wait);
  friend struct SessionCallbacks;

  int rows_;
  int columns_;
  bool boldIsBright_;
  int master_ = -1;
  int slave_ = -1;  // kept open so the modes can be read after the program ends
  pid_t child_ = -1;
  std::optional<ExitStatus> status_;
  std::optional<rusage> usage_;
  VTerm* vterm_ = nullptr;
  VTermScreen* screen_ = nullptr;
  int cursorRow_ = 1;
  int cursorColumn_ = 1;
  bool cursorVisible_ = true;
  bool alternateScreen_ = false;
  int bells_ = 0;
  std::string output_;
  termios modesBefore_{};
};

// Byte sequences of keys as an xterm sends them.
namespace typed {
inline constexpr std::string_view Enter = "\r";
inline constexpr std::string_view Escape = "\x1b";
inline constexpr std::string_view Backspace = "\x7f";
inline constexpr std::string_view Tab = "\t";
inline constexpr std::string_view CtrlC = "\x03";
inline constexpr std::string_view Up = "\x1b[A";
inline constexpr std::string_view Down = "\x1b[B";
inline constexpr std::string_view Right = "\x1b[C";
inline constexpr std::string_view Left = "\x1b[D";
inline constexpr std::string_view Home = "\x1b[H";
inline constexpr std::string_view End = "\x1b[F";
inline constexpr std::string_view Insert = "\x1b[2~";
inline constexpr std::string_view Delete = "\x1b[3~";
inline constexpr std::string_view CtrlEnd = "\x1b[1;5F";
inline constexpr std::string_view F1 = "\x1bOP";
}  // namespace typed

// True when every mode of the terminal is as it was.
bool sameModes(const termios& a, const termios& b);
std::string describeModes(const termios& modes);

}  // namespace kavolt::testing
