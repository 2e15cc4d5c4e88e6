#pragma once
// The key queue. Keys typed ahead wait here, in order, and are never lost;
// before the console blocks on the terminal it draws the screen, so the user
// always sees the current model while the program waits.

#include <deque>
#include <optional>

#include "console/display.hpp"
#include "console/terminal.hpp"

namespace kavolt {

class Keyboard {
 public:
  Keyboard(Terminal& terminal, const Display& display) : terminal_(terminal), display_(display) {}

  // The next waiting key, taken from the queue; none if nothing is waiting.
  std::optional<Key> poll();
  // The next key, waiting as long as it takes.
  Key take();
  // Waits until a key is waiting, without taking it.
  void awaitKey();
  // Waits until a key is pressed that was not waiting yet, or `timeout`
  // passes (Forever: no time limit). The key stays in the queue.
  void awaitNewKey(Terminal::Duration timeout);
  // Lets `duration` pass; keys typed meanwhile join the queue.
  void pause(Terminal::Duration duration);
  // Forgets every key typed so far.
  void discardWaiting();

  // Draws the model if it changed since the last draw.
  void present();

 private:
  void collectWaiting();
  bool receive(Terminal::Duration timeout);

  Terminal& terminal_;
  const Display& display_;
  std::deque<Key> queue_;
  std::optional<std::uint64_t> presentedVersion_;
};

}  // namespace kavolt
