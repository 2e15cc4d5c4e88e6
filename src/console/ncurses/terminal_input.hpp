// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Keys from the terminal through ncurses, and the wait for them. The wait is
// the backend's own rather than ncurses': ncurses cannot tell "no key yet"
// from "the terminal hung up". A terminal that hangs up looks to it like a
// key that never comes, returned at once, again and again.

#include <signal.h>

#include "console/key.hpp"
#include "console/ncurses/terminal_keys.hpp"

namespace kavolt {

// A wait that found input to read, followed by a read that found none, is
// what a live terminal does now and then (a signal, input flushed
// meanwhile); a terminal that has hung up does it every time. More than
// this many in a row, with nothing left to read, and it counts as gone.
inline constexpr int MostEmptyWakeupsOfALiveTerminal = 3;

class TerminalInput {
 public:
  // After newterm: binds the key sequences of the terminal's type, and
  // those that terminals send beyond their terminfo entry. `waitMask` is
  // the signal mask to sleep in.
  TerminalInput(int inputFd, const sigset_t& waitMask);

  // One read from the terminal: a key, a resize of the window, or nothing
  // (yet). Keys the PC cannot type ring the bell and count as nothing.
  enum class Read { Key, Resized, Nothing };
  Read readOnce(Key& key);
  // Sleeps until input arrives or `milliseconds` pass (-1: no limit); a
  // signal (SIGWINCH) also ends the sleep.
  void await(int milliseconds);
  // The terminal has hung up: no key can come any more.
  bool gone() const { return gone_; }

 private:
  Read nothingRead(bool expectingInput);
  void bindKeys();

  int fd_;
  sigset_t waitMask_;
  bool multibyte_;  // the locale has characters of more than one byte (UTF-8)
  FunctionKeyTable functionKeys_;
  bool readable_ = false;  // the last wait ended with input to read
  int emptyWakeups_ = 0;
  bool gone_ = false;
};

}  // namespace kavolt
