// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/ncurses/terminal_restore.hpp"

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "fatal/ending_signals.hpp"

namespace kavolt {
namespace {

// What the handlers need, filled in while a TerminalRestore exists. The
// program's only global: a signal handler has no other way to it.
struct EmergencyRecord {
  volatile sig_atomic_t modesArmed = 0;
  volatile sig_atomic_t bytesArmed = 0;
  int inputFd = STDIN_FILENO;
  int outputFd = STDOUT_FILENO;
  termios inputModes{};
  termios outputModes{};
  bool inputModesSaved = false;
  bool outputModesSaved = false;
  char bytes[256] = {};  // CAN, then what arm() was given
  std::size_t length = 0;
  char terminalPath[256] = {};  // the output's terminal device, "" if unknown
};
EmergencyRecord emergency;

// What a signal's handler writes must not wait for a terminal that takes
// no output (stopped by flow control, a stalled remote link): the signal
// would then end nothing. The bytes go out through a descriptor of its own
// on the same terminal, opened without waiting, so that the shell's shared
// one keeps its mode; what the terminal cannot take now is dropped.
void writeWithoutWaiting(std::string_view bytes) {
  const int fd = emergency.terminalPath[0] != '\0'
                     ? open(emergency.terminalPath, O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC)
                     : -1;
  if (fd >= 0) {
    while (!bytes.empty()) {
      const ssize_t n = write(fd, bytes.data(), bytes.size());
      if (n > 0) {
        bytes.remove_prefix(static_cast<std::size_t>(n));
      } else if (!(n < 0 && errno == EINTR)) {
        break;
      }
    }
    close(fd);
    return;
  }
  // No path to open it by: only when it takes output now.
  pollfd ready{emergency.outputFd, POLLOUT, 0};
  if (poll(&ready, 1, 0) == 1 && (ready.revents & POLLOUT)) writeAll(emergency.outputFd, bytes);
}

void restoreModes() {
  if (emergency.inputModesSaved) tcsetattr(emergency.inputFd, TCSANOW, &emergency.inputModes);
  if (emergency.outputModesSaved) tcsetattr(emergency.outputFd, TCSANOW, &emergency.outputModes);
}

extern "C" void restoreTerminalAndEnd(int signal) {
  const int savedErrno = errno;
  if (emergency.bytesArmed) writeWithoutWaiting(std::string_view(emergency.bytes, emergency.length));
  if (emergency.modesArmed) restoreModes();
  // SA_RESETHAND has put back the default action and SA_NODEFER lets the
  // signal through at once: the process ends as killed by it.
  raise(signal);
  errno = savedErrno;
}

}  // namespace

void writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = write(fd, bytes.data(), bytes.size());
    if (n > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(n));
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else {
      return;  // the terminal is gone: nothing more can be done
    }
  }
}

TerminalRestore::TerminalRestore(int inputFd, int outputFd) {
  emergency.modesArmed = 0;
  emergency.bytesArmed = 0;
  emergency.inputFd = inputFd;
  emergency.outputFd = outputFd;
  emergency.inputModesSaved = tcgetattr(inputFd, &emergency.inputModes) == 0;
  emergency.outputModesSaved = tcgetattr(outputFd, &emergency.outputModes) == 0;
  if (ttyname_r(outputFd, emergency.terminalPath, sizeof emergency.terminalPath) != 0) emergency.terminalPath[0] = '\0';
  emergency.modesArmed = 1;

  const sigset_t ending = endingSignals();
  for (int signal = 1; signal < NSIG; ++signal) {
    if (sigismember(&ending, signal) != 1) continue;
    struct sigaction current {};
    sigaction(signal, nullptr, &current);
    // A signal ignored by whoever started us (nohup) stays ignored.
    if (current.sa_handler == SIG_IGN) continue;
    struct sigaction action {};
    action.sa_handler = restoreTerminalAndEnd;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESETHAND | SA_NODEFER;
    installed_[signal] = sigaction(signal, &action, &previousActions_[signal]) == 0;
  }
  // ncurses' SIGTSTP handler would call endwin() and, on return, switch to
  // the alternate screen; raw mode already turns Ctrl+Z into a plain key.
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  sigaction(SIGTSTP, &ignore, &previousStop_);
  // ncurses' SIGWINCH handler only raises a flag for its next read to look
  // at. A resize that came after that look and before our sleep would not
  // end the sleep: the notice would stay until the next key. So SIGWINCH
  // is blocked, and let through only inside the sleep itself (ppoll).
  sigset_t resize;
  sigemptyset(&resize);
  sigaddset(&resize, SIGWINCH);
  sigprocmask(SIG_BLOCK, &resize, &previousMask_);
  waitMask_ = previousMask_;
  sigdelset(&waitMask_, SIGWINCH);
}

TerminalRestore::~TerminalRestore() {
  emergency.bytesArmed = 0;
  emergency.modesArmed = 0;
  for (int signal = 1; signal < NSIG; ++signal)
    if (installed_[signal]) sigaction(signal, &previousActions_[signal], nullptr);
  sigaction(SIGTSTP, &previousStop_, nullptr);
  sigprocmask(SIG_SETMASK, &previousMask_, nullptr);
}

void TerminalRestore::arm(std::string_view bytes) {
  emergency.bytesArmed = 0;
  emergency.bytes[0] = '\x18';
  const std::size_t length = std::min(bytes.size(), sizeof emergency.bytes - 1);
  std::memcpy(emergency.bytes + 1, bytes.data(), length);
  emergency.length = 1 + length;
  emergency.bytesArmed = 1;
}

void TerminalRestore::restoreNow(bool terminalGone) {
  // The same bytes as after a signal, less the CAN: nothing was cut off.
  if (!terminalGone && emergency.bytesArmed)
    writeAll(emergency.outputFd, std::string_view(emergency.bytes + 1, emergency.length - 1));
  restoreModes();
  emergency.bytesArmed = 0;
  emergency.modesArmed = 0;
}

}  // namespace kavolt
