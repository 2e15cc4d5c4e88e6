// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/ncurses/terminal_type.hpp"

#include <cctype>

// After the project's headers: curses' macros (clear, move, erase, timeout,
// ...) must not rewrite names in them.
#include <curses.h>
#include <term.h>

namespace kavolt {

bool canDriveTerminalType(int fd) {
  // A look-up of its own: a newterm that fails leaks what it had set up.
  int lookup = 0;
  if (setupterm(nullptr, fd, &lookup) != OK) return false;
  const bool addressable = !terminfoString("cup").empty();
  del_curterm(set_curterm(nullptr));
  return addressable;
}

std::string terminfoString(const char* name) {
  const char* value = tigetstr(name);
  if (value == nullptr || value == reinterpret_cast<char*>(-1)) return {};
  return value;
}

std::string withoutPadding(std::string_view capability) {
  std::string bytes;
  for (std::size_t i = 0; i < capability.size(); ++i) {
    if (capability.compare(i, 2, "$<") == 0) {
      // The delay in milliseconds, perhaps with one decimal, then '*'
      // (per line affected) and '/' (mandatory) in either order.
      std::size_t end = i + 2;
      auto isDelay = [](char c) { return std::isdigit(static_cast<unsigned char>(c)) || c == '.'; };
      while (end < capability.size() && isDelay(capability[end])) ++end;
      while (end < capability.size() && (capability[end] == '*' || capability[end] == '/')) ++end;
      if (end > i + 2 && end < capability.size() && capability[end] == '>') {
        i = end;
        continue;
      }
    }
    bytes += capability[i];
  }
  return bytes;
}

}  // namespace kavolt
