// SPDX-License-Identifier: GPL-3.0-or-later
#include "e2e/terminal_session.hpp"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utmp.h>
#include <vterm.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "console/cp437.hpp"
#include "support/utf8_text.hpp"
#include "textnum/text.hpp"

#ifndef KAVOLT_BINARY
// Runs a program on a pseudo-terminal and keeps an emulated screen of what it drew, read back in
// PC colours and code page 437. The constructor sets up libvterm, then forks the child; from then
// on output travels from the pty's master through drain and feed into libvterm, whose callbacks
// keep cursor, bell and alternate-screen state. No thread does this in the background, so the
// screen and the exit status advance only inside calls that pump, such as waitFor or settle. Once
// status_ is set the child has been reaped, and no signal is sent to its process id again.
#define KAVOLT_BINARY "kavolt"
#endif

namespace kavolt::testing {
namespace {

using Clock = std::chrono::steady_clock;

// The terminal numbers colours as ANSI does (1 red, 4 blue); the PC swaps
// bits 0 and 2 (1 blue, 4 red). Bit 3 (bright) means the same in both.
int pcColourOfAnsi(int ansi) {
  // Bits 0 and 2 change places while bits 1 and 3 stay: ANSI 3 (yellow) becomes 4|2 = 6, and 12
  // (bright blue) becomes 8|1 = 9.
  const int low = ansi & 7;
  return (ansi & 8) | ((low & 1) << 2) | (low & 2) | ((low & 4) >> 2);
}

// Decides by name alone: xterm-256color counts as rich, linux or vt100 as poor. The result is the
// default for showing bold as bright.
bool termHasFewColours(const std::string& term) {
  for (const char* rich : {"256color", "16color", "direct", "truecolor"})
    if (term.find(rich) != std::string::npos) return false;
  return true;
}

bool localeIsUtf8(const std::string& locale) {
  for (const char* name : {"UTF-8", "utf-8", "UTF8", "utf8"})
    if (locale.find(name) != std::string::npos) return true;
  return false;
}

void setCloseOnExec(int fd) { fcntl(fd, F_SETFD, fcntl(fd, F_GETFD) | FD_CLOEXEC); }

}  // namespace

ExitStatus exitedWith(int code) { return ExitStatus{true, code, 0}; }
ExitStatus killedBy(int signal) { return ExitStatus{false, 0, signal}; }

std::string describe(const ExitStatus& status) {
  return status.exited ? "exit status " + std::to_string(status.code)
                       : "killed by signal " + std::to_string(status.signal);
}

// libvterm's callbacks, with the session as their user data.
struct SessionCallbacks {
  static int moveCursor(VTermPos pos, VTermPos, int visible, void* user) {
    auto* session = static_cast<TerminalSession*>(user);
    // libvterm counts rows and columns from 0, the session from 1; cell() converts back.
    session->cursorRow_ = pos.row + 1;
    session->cursorColumn_ = pos.col + 1;
    session->cursorVisible_ = visible != 0;
    return 1;
  }
  static int termProp(VTermProp prop, VTermValue* value, void* user) {
    auto* session = static_cast<TerminalSession*>(user);
    if (prop == VTERM_PROP_CURSORVISIBLE) session->cursorVisible_ = value->boolean != 0;
    if (prop == VTERM_PROP_ALTSCREEN) session->alternateScreen_ = value->boolean != 0;
    return 1;
  }
  static int bell(void* user) {
    ++static_cast<TerminalSession*>(user)->bells_;
    return 1;
  }
  // Answers to the program's queries go back to it as typed input.
  static void output(const char* bytes, std::size_t length, void* user) {
    auto* session = static_cast<TerminalSession*>(user);
    if (session->master_ >= 0) {
      while (length > 0) {
        const ssize_t n = write(session->master_, bytes, length);
        if (n <= 0) break;
        bytes += n;
        length -= static_cast<std::size_t>(n);
      }
    }
  }
  static constexpr VTermScreenCallbacks screen{
      .damage = nullptr,
      .moverect = nullptr,
      .movecursor = moveCursor,
      .settermprop = termProp,
      .bell = bell,
      .resize = nullptr,
      .sb_pushline = nullptr,
      .sb_popline = nullptr,
  };
};

TerminalSession::TerminalSession(SessionOptions options)
    : rows_(options.rows),
      columns_(options.columns),
      boldIsBright_(options.boldIsBright.value_or(termHasFewColours(options.term))) {
  vterm_ = vterm_new(rows_, columns_);
  vterm_set_utf8(vterm_, localeIsUtf8(options.locale) ? 1 : 0);
  vterm_output_set_callback(vterm_, SessionCallbacks::output, this);
  screen_ = vterm_obtain_screen(vterm_);
  vterm_screen_set_callbacks(screen_, &SessionCallbacks::screen, this);
  // A program that switched to the alternate screen would be seen to do so:
  // its last screen vanishes when it switches back.
  vterm_screen_enable_altscreen(screen_, 1);
  vterm_screen_reset(screen_, 1);
  start(options);
}

void TerminalSession::start(const SessionOptions& options) {
  winsize size{};
  size.ws_row = static_cast<unsigned short>(rows_);
  size.ws_col = static_cast<unsigned short>(columns_);
  if (openpty(&master_, &slave_, nullptr, nullptr, &size) != 0)
    throw std::runtime_error(std::string("openpty: ") + std::strerror(errno));
  // Should the program inherit a copy of the master, closing ours in hangUp would no longer hang
  // up the terminal. login_tty's copies on 0, 1 and 2 do not carry this flag, so they survive
  // execv.
  setCloseOnExec(master_);
  setCloseOnExec(slave_);
  fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
  tcgetattr(slave_, &modesBefore_);

  // Everything the child needs is prepared before fork.
  const std::string program = options.program.empty() ? std::string(KAVOLT_BINARY) : options.program;
  std::vector<std::string> argumentStore{program};
  argumentStore.insert(argumentStore.end(), options.arguments.begin(), options.arguments.end());
  std::vector<char*> argv;
  // argv points into the strings of argumentStore, which must therefore not grow or change from
  // here on.
  for (auto& argument : argumentStore) argv.push_back(argument.data());
  argv.push_back(nullptr);
  const std::string directory = options.workingDirectory.string();

  child_ = fork();
  if (child_ < 0) throw std::runtime_error(std::string("fork: ") + std::strerror(errno));
  if (child_ == 0) {
    // The slave becomes the child's controlling terminal and its 0, 1, 2.
    if (login_tty(slave_) != 0) _exit(126);
    if (!directory.empty() && chdir(directory.c_str()) != 0) _exit(126);
    setenv("TERM", options.term.c_str(), 1);
    setenv("LANG", options.locale.c_str(), 1);
    setenv("LC_ALL", options.locale.c_str(), 1);
    // ncurses would take these over the pty's size.
    unsetenv("LINES");
    unsetenv("COLUMNS");
    // A test's own escape delay, or the program's default.
    unsetenv("ESCDELAY");
    for (const auto& [name, value] : options.environment) setenv(name.c_str(), value.c_str(), 1);
    // A blocked signal mask and ignored signals outlive execv, so whatever the test runner had set
    // is undone before the test's own ignoredSignals apply.
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    for (int sig : {SIGINT, SIGTERM, SIGHUP, SIGWINCH, SIGPIPE, SIGQUIT, SIGTSTP}) signal(sig, SIG_DFL);
    for (int sig : options.ignoredSignals) signal(sig, SIG_IGN);
    execv(argv[0], argv.data());
    _exit(127);
  }
}

TerminalSession::~TerminalSession() {
  if (child_ > 0 && !status_) {
    // login_tty made the child leader of its own session and group, so the negative id also
    // reaches its descendants in that group. The second kill covers a child that has not got as
    // far as login_tty.
    kill(-child_, SIGKILL);
    kill(child_, SIGKILL);
    reap(true);
  }
  if (master_ >= 0) close(master_);
  if (slave_ >= 0) close(slave_);
  if (vterm_) vterm_free(vterm_);
}

void TerminalSession::type(std::string_view bytes) {
  while (!bytes.empty() && master_ >= 0) {
    const ssize_t n = write(master_, bytes.data(), bytes.size());
    if (n > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(n));
    } else if (n < 0 && errno == EAGAIN) {
      // If both sides only wrote, a program blocked on full output would never get to its input.
      pump(10ms);  // the program is not reading: let its output flow meanwhile
    } else if (n < 0 && errno != EINTR) {
      break;
    }
  }
}

void TerminalSession::resize(int rows, int columns) {
  rows_ = rows;
  columns_ = columns;
  // The emulator changes first, so the redraw that SIGWINCH provokes lands on a screen of the new
  // size.
  vterm_set_size(vterm_, rows, columns);
  winsize size{};
  size.ws_row = static_cast<unsigned short>(rows);
  size.ws_col = static_cast<unsigned short>(columns);
  // The kernel sends SIGWINCH to the program's process group.
  if (master_ >= 0) ioctl(master_, TIOCSWINSZ, &size);
}

void TerminalSession::sendSignal(int signal) {
  // Goes to the program alone, not its group. After reaping, the id could belong to another
  // process, hence the check of status_.
  if (child_ > 0 && !status_) kill(child_, signal);
}

std::string TerminalSession::terminalName() const {
  char name[256] = {};
  return slave_ >= 0 && ttyname_r(slave_, name, sizeof name) == 0 ? name : "";
}

void TerminalSession::stopOutput() {
  if (slave_ >= 0) tcflow(slave_, TCOOFF);
}

void TerminalSession::resumeOutput() {
  if (slave_ >= 0) tcflow(slave_, TCOON);
}

void TerminalSession::hangUp() {
  // Output still in the pty would be lost with the master, so it is fed to the screen first. The
  // close then makes the kernel send SIGHUP to the session's leader, here the program.
  drain(0ms);
  if (master_ >= 0) close(master_);
  master_ = -1;
}

void TerminalSession::feed(const char* bytes, std::size_t length) {
  output_.append(bytes, length);
  vterm_input_write(vterm_, bytes, length);
}

bool TerminalSession::drain(WaitTime wait) {
  if (master_ < 0) {
    // Hung up: nothing more can come, but a caller waiting for the end of
    // the program must not spin meanwhile.
    std::this_thread::sleep_for(wait);
    return false;
  }
  pollfd fd{master_, POLLIN, 0};
  const int ready = poll(&fd, 1, static_cast<int>(wait.count()));
  // False covers a timeout, an interrupted poll and a hang-up without data alike; true means at
  // least one byte reached the screen.
  if (ready <= 0 || !(fd.revents & POLLIN)) return false;
  bool got = false;
  char buffer[4096];
  for (;;) {
    const ssize_t n = read(master_, buffer, sizeof buffer);
    if (n > 0) {
      feed(buffer, static_cast<std::size_t>(n));
      got = true;
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else {
      break;  // EAGAIN: all read; EIO: the other side is gone
    }
  }
  return got;
}

void TerminalSession::reap(bool block) {
  if (child_ <= 0 || status_) return;
  int raw = 0;
  rusage used{};
  pid_t done;
  do {
    done = wait4(child_, &raw, block ? 0 : WNOHANG, &used);
  } while (done < 0 && errno == EINTR);
  // With WNOHANG, wait4 returns 0 while the child still runs; status_ then stays empty.
  if (done != child_) return;
  usage_ = used;
  if (WIFEXITED(raw)) status_ = exitedWith(WEXITSTATUS(raw));
  else if (WIFSIGNALED(raw)) status_ = killedBy(WTERMSIG(raw));
}

bool TerminalSession::running() {
  reap(false);
  return child_ > 0 && !status_;
}

// Waits only for the first bytes, then takes whatever else is ready without waiting; the exit
// check comes last.
void TerminalSession::pump(WaitTime wait) {
  if (drain(wait))
    while (drain(0ms)) {
    }
  reap(false);
}

bool TerminalSession::waitFor(const std::function<bool()>& predicate, WaitTime timeout) {
  const auto deadline = Clock::now() + timeout;
  for (;;) {
    pump();
    if (predicate()) return true;
    if (!running()) {
      // Everything it wrote before it ended is still in the pty.
      pump();
      return predicate();
    }
    const auto left = std::chrono::duration_cast<WaitTime>(deadline - Clock::now());
    if (left <= 0ms) return false;
    // Short slices notice a silent exit or a predicate that does not depend on output: with 120ms
    // left and nothing arriving, the waits are about 50, 50 and 20ms.
    pump(std::min<WaitTime>(left, 50ms));
  }
}

bool TerminalSession::waitForRow(int row, std::string_view text, WaitTime timeout) {
  // rowText drops trailing blanks, so a text that ends in blanks never matches.
  return waitFor([&] { return rowText(row) == text; }, timeout);
}

bool TerminalSession::waitForText(std::string_view text, WaitTime timeout) {
  return waitFor(
      [&] {
        for (int row = 1; row <= rows_; ++row)
          if (rowText(row).find(text) != std::string::npos) return true;
        return false;
      },
      timeout);
}

void TerminalSession::settle(WaitTime quiet, WaitTime timeout) {
  const auto deadline = Clock::now() + timeout;
  auto lastOutput = Clock::now();
  while (Clock::now() < deadline && running()) {
    int unread = 0;
    // Counts typed input the program has not read yet. Without it, a slow program that has not
    // reached its keys would pass for a settled one.
    if (slave_ >= 0) ioctl(slave_, FIONREAD, &unread);
    if (drain(20ms)) {
      lastOutput = Clock::now();
    } else if (unread == 0 && Clock::now() - lastOutput >= quiet) {
      return;
    }
  }
  pump();
}

std::optional<ExitStatus> TerminalSession::waitForExit(WaitTime timeout) {
  waitFor([&] { return !running(); }, timeout);
  pump();
  // Empty if the program outlived the timeout.
  return status_;
}

std::optional<ExitStatus> TerminalSession::typeUntilExit(std::string_view bytes, WaitTime timeout) {
  const auto deadline = Clock::now() + timeout;
  while (running() && Clock::now() < deadline) {
    // Typed afresh about every 200ms while the program lives, so a one-second timeout sends the
    // bytes some five times; they must bear repeating.
    type(bytes);
    waitFor([&] { return !running(); }, 200ms);
  }
  return waitForExit(0ms);
}

SessionCell TerminalSession::cell(int row, int column) const {
  VTermScreenCell raw{};
  vterm_screen_get_cell(screen_, VTermPos{row - 1, column - 1}, &raw);
  SessionCell cell;
  // An untouched cell holds 0 and reads as a space; combining marks after the first code point are
  // dropped.
  cell.character = raw.chars[0] == 0 ? U' ' : static_cast<char32_t>(raw.chars[0]);
  cell.pcCode = cp437Code(cell.character);
  cell.bold = raw.attrs.bold;
  cell.blink = raw.attrs.blink;
  cell.reverse = raw.attrs.reverse;
  if (VTERM_COLOR_IS_DEFAULT_FG(&raw.fg)) {
    cell.foreground = 7;
  } else if (VTERM_COLOR_IS_INDEXED(&raw.fg) && raw.fg.indexed.idx < 16) {
    cell.foreground = pcColourOfAnsi(raw.fg.indexed.idx);
  } else {
    cell.foreground = -1;  // not a colour of the PC palette
  }
  // Blue (1) turns into 9 and the default 7 into 15; colours already bright and the -1 stay as
  // they are. Reverse is only reported, the two colours are not swapped.
  if (cell.bold && boldIsBright_ && cell.foreground >= 0 && cell.foreground < 8) cell.foreground += 8;
  if (VTERM_COLOR_IS_DEFAULT_BG(&raw.bg)) {
    cell.background = 0;
  } else if (VTERM_COLOR_IS_INDEXED(&raw.bg) && raw.bg.indexed.idx < 16) {
    cell.background = pcColourOfAnsi(raw.bg.indexed.idx);
  } else {
    cell.background = -1;
  }
  return cell;
}

std::string TerminalSession::rowText(int row) const {
  std::string text;
  for (int column = 1; column <= columns_; ++column) appendUtf8(text, cell(row, column).character);
  return withoutTrailingBlanks(text);
}

std::string TerminalSession::rowCodes(int row) const {
  std::string codes;
  for (int column = 1; column <= columns_; ++column) {
    const auto code = cell(row, column).pcCode;
    // One byte per column, trailing blanks included, so column n is at index n-1. A character
    // without a code becomes '?'.
    codes += static_cast<char>(code ? *code : '?');
  }
  return codes;
}

std::string TerminalSession::dump() const {
  std::ostringstream out;
  for (int row = 1; row <= rows_; ++row) out << (row < 10 ? " " : "") << row << '|' << rowText(row) << '\n';
  out << "cursor " << cursorRow_ << ',' << cursorColumn_ << (cursorVisible_ ? " shown" : " hidden") << '\n';
  return out.str();
}

std::string TerminalSession::dumpColors(int lastRow) const {
  static constexpr char Hex[] = "0123456789abcdef";
  std::string out;
  for (int row = 1; row <= std::min(lastRow, rows_); ++row) {
    for (int column = 1; column <= columns_; ++column) {
      const SessionCell c = cell(row, column);
      // Two digits a cell, foreground first: bright white on blue is f1, blinking f1*. The star
      // shifts the cells after it.
      out += c.foreground < 0 ? '?' : Hex[c.foreground];
      out += c.background < 0 ? '?' : Hex[c.background & 15];
      if (c.blink) out += '*';
    }
    out += '\n';
  }
  return out;
}

termios TerminalSession::modesNow() const {
  termios modes{};
  // The session's own slave descriptor stays open, so the modes can be read after the program has
  // ended too.
  if (slave_ >= 0) tcgetattr(slave_, &modes);
  return modes;
}

bool sameModes(const termios& a, const termios& b) {
  // Compared field by field, since a memcmp of the whole struct would take in padding and fields
  // left out here, such as c_line.
  return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag &&
         a.c_lflag == b.c_lflag && std::memcmp(a.c_cc, b.c_cc, sizeof a.c_cc) == 0 &&
         cfgetispeed(&a) == cfgetispeed(&b) && cfgetospeed(&a) == cfgetospeed(&b);
}

std::string describeModes(const termios& modes) {
  std::ostringstream out;
  out << std::hex << "iflag " << modes.c_iflag << " oflag " << modes.c_oflag << " cflag " << modes.c_cflag
      << " lflag " << modes.c_lflag << " cc";
  // std::hex is still in force; without the cast each byte would print as a character. Ctrl-C
  // shows as 3, DEL as 7f.
  for (unsigned char c : modes.c_cc) out << ' ' << static_cast<int>(c);
  return out.str();
}

}  // namespace kavolt::testing
