// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The key queue. Keys typed ahead wait here, in order, and are never lost.
// It draws nothing itself: before every read of the terminal that may wait
// (and before a poll, which a caller may repeat while it waits) it calls the
// hook it was given, with which the console brings the screen up to date, so
// that the user always sees the current model while the program waits.

#include <deque>
#include <functional>
#include <optional>
#include <utility>

#include "console/terminal.hpp"

namespace kavolt {

class Keyboard {
 public:
  Keyboard(KeyInput& keys, std::function<void()> beforeReading)
      : keys_(keys), beforeReading_(std::move(beforeReading)) {}

  // The next waiting key, taken from the queue; none if nothing is waiting.
  std::optional<Key> poll();
  // The next key, waiting as long as it takes.
  Key take();
  // Waits until a key is waiting, without taking it.
  void awaitKey();
  // Waits until a key is pressed that was not waiting yet, or `timeout`
  // passes (Forever: no time limit). The key stays in the queue.
  void awaitNewKey(KeyInput::Duration timeout);
  // Lets `duration` pass; keys typed meanwhile join the queue.
  void pause(KeyInput::Duration duration);
  // Forgets every key typed so far.
  void discardWaiting();

 private:
  void collectWaiting();
  bool receive(KeyInput::Duration timeout);

  KeyInput& keys_;
  std::function<void()> beforeReading_;
  std::deque<Key> queue_;
};

}  // namespace kavolt
