// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the console needs of a terminal. The console model decides every
// cell; a terminal only draws the model and reports keys and time. The
// ncurses backend is one, the plain streams for pipes and files another, the
// tests' scripted terminal a third. Keys and screens are separate halves so
// that a run can read a plan file while drawing on a terminal, or the other
// way round.

#include <chrono>
#include <optional>

#include "console/key.hpp"
#include "console/screen.hpp"

namespace kavolt {

class KeyInput {
 public:
  using Duration = std::chrono::milliseconds;
  static constexpr Duration Forever = Duration::max();

  virtual ~KeyInput() = default;
  // The next key typed, waiting at most `timeout` (zero: do not wait,
  // Forever: wait until a key comes). std::nullopt when none came in time.
  virtual std::optional<Key> nextKey(Duration timeout) = 0;
  // A monotonic clock; scripted terminals run a virtual one.
  virtual Duration now() = 0;
  // Whether the waits from now on are for any one key (a page that stays
  // until a key is pressed) rather than for keys that type a line. A
  // terminal that has a key of its own to offer there (a tap on a touch
  // screen) is told; the others need not know.
  virtual void expectAnyKey(bool /*any*/) {}
};

class ScreenOutput {
 public:
  virtual ~ScreenOutput() = default;
  // Bring the terminal up to date with the model, in one write.
  virtual void present(const Screen& screen) = 0;
  // Sound the bell once.
  virtual void ringBell() = 0;
  // The screen is about to be cleared, or the run ends with it on show: an
  // output that keeps no picture of its own (a transcript) writes it now.
  virtual void screenComplete(const Screen&) {}
};

class Terminal : public KeyInput, public ScreenOutput {};

// A terminal made of two halves.
class JoinedTerminal final : public Terminal {
 public:
  JoinedTerminal(KeyInput& keys, ScreenOutput& screens) : keys_(keys), screens_(screens) {}
  std::optional<Key> nextKey(Duration timeout) override { return keys_.nextKey(timeout); }
  void expectAnyKey(bool any) override { keys_.expectAnyKey(any); }
  Duration now() override { return keys_.now(); }
  void present(const Screen& screen) override { screens_.present(screen); }
  void ringBell() override { screens_.ringBell(); }
  void screenComplete(const Screen& screen) override { screens_.screenComplete(screen); }

 private:
  KeyInput& keys_;
  ScreenOutput& screens_;
};

// Every screen to two outputs: a terminal to type at, and a transcript.
class BothOutputs final : public ScreenOutput {
 public:
  BothOutputs(ScreenOutput& first, ScreenOutput& second) : first_(first), second_(second) {}
  void present(const Screen& screen) override {
    first_.present(screen);
    second_.present(screen);
  }
  void ringBell() override {
    first_.ringBell();
    second_.ringBell();
  }
  void screenComplete(const Screen& screen) override {
    first_.screenComplete(screen);
    second_.screenComplete(screen);
  }

 private:
  ScreenOutput& first_;
  ScreenOutput& second_;
};

}  // namespace kavolt
