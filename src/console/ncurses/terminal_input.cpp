// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/ncurses/terminal_input.hpp"

#include <poll.h>
#include <sys/ioctl.h>
#include <time.h>

#include <cerrno>
#include <cstdlib>
#include <cwchar>
#include <string>

#include "console/ncurses/terminal_type.hpp"

// After the project's headers: curses' macros must not rewrite names in them.
#include <curses.h>

namespace kavolt {

TerminalInput::TerminalInput(int inputFd, const sigset_t& waitMask)
    : fd_(inputFd), waitMask_(waitMask), multibyte_(MB_CUR_MAX > 1) {
  bindKeys();
}

void TerminalInput::bindKeys() {
  keypad(stdscr, TRUE);
  // Ctrl+End has no standard key code: xterm-like terminfo entries name it
  // kEND5, an extended capability, and ncurses gives each of those a code
  // of its own, known only at run time.
  for (const auto& name : extendedKeyNames()) {
    const std::string sequence = terminfoString(name.capability);
    if (sequence.empty()) continue;
    if (const int code = key_defined(sequence.c_str()); code > 0) functionKeys_.bind(code, name.key);
  }
  // Sequences terminals send beyond their terminfo entry: bind each that
  // ncurses does not know to a free code (define_key).
  int freeCode = KEY_MAX + 1;
  for (const auto& sequence : extraKeySequences()) {
    const std::string bytes(sequence.bytes);
    const int known = key_defined(bytes.c_str());
    if (known > 0) {
      if (functionKeys_.read(known).kind != KeyReading::Kind::Deliver) functionKeys_.bind(known, sequence.key);
      continue;
    }
    if (known < 0) continue;  // a prefix of, or prefixed by, another key's sequence
    for (char* bound = keybound(freeCode, 0); bound != nullptr; bound = keybound(++freeCode, 0)) std::free(bound);
    if (define_key(bytes.c_str(), freeCode) == OK) functionKeys_.bind(freeCode++, sequence.key);
  }
}

TerminalInput::Read TerminalInput::nothingRead(bool expectingInput) {
  // Readable but empty, again and again, is a terminal that hung up.
  int unread = 0;
  if (expectingInput && ioctl(fd_, FIONREAD, &unread) == 0 && unread == 0 &&
      ++emptyWakeups_ > MostEmptyWakeupsOfALiveTerminal)
    gone_ = true;
  return Read::Nothing;
}

TerminalInput::Read TerminalInput::readOnce(Key& key) {
  // Right after a wait that found input, ncurses may read at once; else it
  // must first look whether there is any (one more system call before the
  // echo of a key).
  const bool expectingInput = readable_;
  readable_ = false;
  wtimeout(stdscr, expectingInput ? -1 : 0);
  KeyReading reading;
  if (multibyte_) {
    wint_t value = 0;
    const int result = wget_wch(stdscr, &value);
    if (result == ERR) return nothingRead(expectingInput);
    if (result == KEY_CODE_YES && value == KEY_RESIZE) return Read::Resized;
    reading = result == KEY_CODE_YES ? functionKeys_.read(static_cast<int>(value))
                                     : readTypedCharacter(static_cast<char32_t>(value));
  } else {
    // In a one-byte locale get_wch would take a byte the locale cannot
    // decode for the start of a longer character and swallow the keys after
    // it; byte by byte, such a byte is only refused.
    const int result = wgetch(stdscr);
    if (result == ERR) return nothingRead(expectingInput);
    if (result == KEY_RESIZE) return Read::Resized;
    if (result >= KEY_MIN) {
      reading = functionKeys_.read(result);
    } else if (const wint_t wide = btowc(result); wide != WEOF) {
      reading = readTypedCharacter(static_cast<char32_t>(wide));
    } else {
      reading = KeyReading{KeyReading::Kind::Refuse, {}};
    }
  }
  emptyWakeups_ = 0;
  switch (reading.kind) {
    case KeyReading::Kind::Deliver: key = reading.key; return Read::Key;
    case KeyReading::Kind::Refuse:
      beep();  // a character the PC set lacks
      return Read::Nothing;
    case KeyReading::Kind::Ignore: return Read::Nothing;
  }
  return Read::Nothing;
}

void TerminalInput::await(int milliseconds) {
  pollfd input{fd_, POLLIN, 0};
  const timespec limit{milliseconds / 1000, (milliseconds % 1000) * 1000000L};
  const int ready = ppoll(&input, 1, milliseconds < 0 ? nullptr : &limit, &waitMask_);
  if (ready < 0) {
    if (errno != EINTR) gone_ = true;  // EINTR: a signal such as SIGWINCH; look again
    return;
  }
  if (ready == 0) return;
  if (input.revents & (POLLHUP | POLLERR | POLLNVAL)) {
    gone_ = true;
    return;
  }
  readable_ = true;
}

}  // namespace kavolt
