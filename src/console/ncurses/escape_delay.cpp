// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/ncurses/escape_delay.hpp"

#include <charconv>
#include <cstring>

namespace kavolt {

int escapeDelayMs(const char* setting) {
  if (setting == nullptr) return DefaultEscapeDelayMs;
  const char* end = setting + std::strlen(setting);
  int delay = 0;
  const auto [stop, fault] = std::from_chars(setting, end, delay);
  // from_chars takes a leading minus sign; a delay cannot be negative.
  if (fault != std::errc() || stop != end || delay < 0) return DefaultEscapeDelayMs;
  return delay;
}

}  // namespace kavolt
