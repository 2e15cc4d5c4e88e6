// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What every fuzz target shares: reading the fuzzer's bytes as the values a
// target needs, and failing loudly when an invariant does not hold.

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <source_location>
#include <string>
#include <string_view>

#include "console/key.hpp"

namespace kavolt::fuzzing {

// The fuzzer's bytes, taken from the front.
class FuzzInput {
 public:
  FuzzInput(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

  bool empty() const { return next_ == size_; }
  std::size_t remaining() const { return size_ - next_; }
  // The next byte, 0 once the input is used up.
  std::uint8_t byte();
  // A value from `low` to `high`, from one byte.
  int inRange(int low, int high);
  // Everything not yet taken.
  std::string rest();

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t next_ = 0;
};

// The next key. Byte 0 and a scan code is an extended key, as the PC
// reports one. So that seed files stay readable, a line feed is Enter and
// `~` names a key by the character after it: "~<" Left, "~>" Right, "~h"
// Home, "~e" End, "~d" Del, "~i" Ins, "~k" Ctrl+End, "~u" Up, "~f" F1, "~b"
// Backspace, "~x" Esc, "~t" Tab, "~c" Ctrl+C ("~~" is the `~` itself). Any
// other byte is that character's key.
Key readKey(FuzzInput& input);

// Printable form of a text for failure messages: C escapes for the rest.
std::string quoted(std::string_view text);

// An invariant broke: prints what and where, then aborts, which the fuzzer
// reports as a crash with the input that caused it.
[[noreturn]] void invariantBroken(const std::string& what,
                                  std::source_location where = std::source_location::current());

// The message is built only when the invariant breaks: `what` is a callable
// giving the text, so that checks in loops stay cheap.
template <typename Message>
requires std::invocable<Message>
void require(bool holds, Message&& what, std::source_location where = std::source_location::current()) {
  if (!holds) invariantBroken(std::string(what()), where);
}

}  // namespace kavolt::fuzzing
