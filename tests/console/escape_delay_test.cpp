// SPDX-License-Identifier: GPL-3.0-or-later
// The escape delay a setting of ESCDELAY asks for.

#include "console/ncurses/escape_delay.hpp"

#include <gtest/gtest.h>

namespace kavolt {
namespace {

// An ESCDELAY setting is turned into milliseconds, with the default for anything but a plain whole
// number from 0 up that fits an int. The entire text must be the number: "100ms" and " 100" are
// not read as 100.
TEST(EscapeDelay, FromTheEnvironment) {
  const struct {
    // A null pointer stands for an unset variable, as getenv reports it.
    const char* setting;
    int milliseconds;
    const char* why;
  } cases[] = {
      {nullptr, DefaultEscapeDelayMs, "unset: short enough for a lone Esc"},
      {"100", 100, "a slow link"},
      {"0", 0, "no wait at all is a choice too"},
      {"1000", 1000, "curses' own default, asked for"},
      {"", DefaultEscapeDelayMs, "empty"},
      {"-5", DefaultEscapeDelayMs, "a delay cannot be negative"},
      {"100ms", DefaultEscapeDelayMs, "a unit is not a number"},
      {" 100", DefaultEscapeDelayMs, "blanks are not a number"},
      {"1.5", DefaultEscapeDelayMs, "whole milliseconds only"},
      {"99999999999", DefaultEscapeDelayMs, "beyond any int"},
  };
  for (const auto& c : cases) EXPECT_EQ(escapeDelayMs(c.setting), c.milliseconds) << c.why;
}

}  // namespace
}  // namespace kavolt
