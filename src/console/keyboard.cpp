#include "console/keyboard.hpp"

namespace kavolt {

void Keyboard::present() {
  if (presentedVersion_ == display_.version()) return;
  terminal_.present(display_.screen());
  presentedVersion_ = display_.version();
}

void Keyboard::collectWaiting() {
  while (auto key = terminal_.nextKey(Terminal::Duration::zero())) queue_.push_back(*key);
}

bool Keyboard::receive(Terminal::Duration timeout) {
  present();
  auto key = terminal_.nextKey(timeout);
  if (!key) return false;
  queue_.push_back(*key);
  return true;
}

std::optional<Key> Keyboard::poll() {
  present();
  collectWaiting();
  if (queue_.empty()) return std::nullopt;
  Key key = queue_.front();
  queue_.pop_front();
  return key;
}

void Keyboard::awaitKey() {
  collectWaiting();
  while (queue_.empty()) receive(Terminal::Forever);
}

Key Keyboard::take() {
  // Keys typed ahead (or a plan file) would otherwise never show their echo.
  present();
  awaitKey();
  Key key = queue_.front();
  queue_.pop_front();
  return key;
}

void Keyboard::awaitNewKey(Terminal::Duration timeout) {
  collectWaiting();
  if (timeout == Terminal::Forever) {
    while (!receive(Terminal::Forever)) {
    }
    return;
  }
  const auto deadline = terminal_.now() + timeout;
  for (auto now = terminal_.now(); now < deadline; now = terminal_.now())
    if (receive(deadline - now)) return;
}

void Keyboard::pause(Terminal::Duration duration) {
  const auto deadline = terminal_.now() + duration;
  for (auto now = terminal_.now(); now < deadline; now = terminal_.now()) receive(deadline - now);
}

void Keyboard::discardWaiting() {
  collectWaiting();
  queue_.clear();
}

}  // namespace kavolt
