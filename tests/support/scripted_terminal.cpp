// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/scripted_terminal.hpp"

#include <algorithm>

namespace kavolt::testing {

void ScriptedTerminal::press(Key key, Duration at) {
  // Keep the script in time order; presses at the same moment keep their order.
  auto position = std::upper_bound(script_.begin(), script_.end(), at,
                                   [](Duration t, const Press& p) { return t < p.at; });
  script_.insert(position, Press{key, at});
}

void ScriptedTerminal::type(std::string_view characters, Duration at) {
  // Enter is character 13, so a line break is turned into it. The cast keeps characters above 127
  // from becoming negative where char is signed.
  for (char c : characters) press(characterKey(c == '\n' ? 13 : static_cast<std::uint8_t>(c)), at);
}

void ScriptedTerminal::typeLine(std::string_view characters, Duration at) {
  type(characters, at);
  press(keys::Enter, at);
}

void ScriptedTerminal::present(const Screen& screen) {
  presented_ = screen;
  history_.push_back(screen);
  ++presents_;
}

std::optional<Key> ScriptedTerminal::nextKey(Duration timeout) {
  // With the clock at 100 and a timeout of 50, a key at 130 is returned and the clock moves to
  // 130; a key at 200 stays in the script and the clock moves to 150.
  if (!script_.empty() && (timeout == Forever || script_.front().at <= now_ + timeout)) {
    Press next = script_.front();
    script_.pop_front();
    // A key that was already waiting must not turn the clock back.
    now_ = std::max(now_, next.at);
    return next.key;
  }
  if (timeout == Forever) throw ScriptExhausted();
  now_ += timeout;
  return std::nullopt;
}

}  // namespace kavolt::testing
