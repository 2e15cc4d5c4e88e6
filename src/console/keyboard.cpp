// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/keyboard.hpp"

namespace kavolt {

// Keys move from the input into queue_, and callers take them from its front, so typing order
// holds. Reads that may block go through receive, which runs the drawing hook first;
// collectWaiting uses a zero timeout and skips the hook.
void Keyboard::collectWaiting() {
  while (auto key = keys_.nextKey(KeyInput::Duration::zero())) queue_.push_back(*key);
}

bool Keyboard::receive(KeyInput::Duration timeout) {
  beforeReading_();
  auto key = keys_.nextKey(timeout);
  if (!key) return false;
  queue_.push_back(*key);
  return true;
}

std::optional<Key> Keyboard::poll() {
  beforeReading_();
  collectWaiting();
  if (queue_.empty()) return std::nullopt;
  Key key = queue_.front();
  queue_.pop_front();
  return key;
}

void Keyboard::awaitKey() {
  collectWaiting();
  while (queue_.empty()) receive(KeyInput::Forever);
}

Key Keyboard::take() {
  // Keys typed ahead (or a plan file) would otherwise never show their echo.
  beforeReading_();
  awaitKey();
  Key key = queue_.front();
  queue_.pop_front();
  return key;
}

void Keyboard::awaitNewKey(KeyInput::Duration timeout) {
  // Keys already typed are queued first, so that only a later one can end the wait.
  collectWaiting();
  if (timeout == KeyInput::Forever) {
    while (!receive(KeyInput::Forever)) {
    }
    return;
  }
  // A fixed deadline keeps early returns without a key from stretching the wait: each retry gets
  // only the time left.
  const auto deadline = keys_.now() + timeout;
  for (auto now = keys_.now(); now < deadline; now = keys_.now())
    if (receive(deadline - now)) return;
}

void Keyboard::pause(KeyInput::Duration duration) {
  const auto deadline = keys_.now() + duration;
  // A key does not end the pause; it is queued and the remaining time runs on.
  for (auto now = keys_.now(); now < deadline; now = keys_.now()) receive(deadline - now);
}

void Keyboard::discardWaiting() {
  collectWaiting();
  queue_.clear();
}

}  // namespace kavolt
