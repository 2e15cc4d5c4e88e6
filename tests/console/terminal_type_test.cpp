// SPDX-License-Identifier: GPL-3.0-or-later
// Terminfo strings as bytes to write straight to the terminal, as the
// restore after a signal does.

#include "console/ncurses/terminal_type.hpp"

#include <gtest/gtest.h>

namespace kavolt {
namespace {

TEST(TerminalType, PaddingIsLeftOutOfCapabilities) {
  const struct {
    const char* capability;
    const char* bytes;
    const char* why;
  } cases[] = {
      {"\x1b[m\x0f", "\x1b[m\x0f", "xterm's sgr0 has no padding"},
      {"\x1b[m$<2>", "\x1b[m", "vt100's sgr0: two milliseconds of padding at the end"},
      {"$<5>\x1b[H", "\x1b[H", "padding first"},
      {"\x1b[J$<50*/>", "\x1b[J", "per line and mandatory"},
      {"\x1b[J$<1.5/*>", "\x1b[J", "a decimal, the flags the other way round"},
      {"a$<b", "a$<b", "no delay after $<: text"},
      {"a$<>b", "a$<>b", "an empty delay: text"},
      {"a$<5", "a$<5", "never closed: text"},
      {"", "", "no capability at all"},
  };
  for (const auto& c : cases) EXPECT_EQ(withoutPadding(c.capability), c.bytes) << c.why;
}

}  // namespace
}  // namespace kavolt
