// SPDX-License-Identifier: GPL-3.0-or-later
#include "fuzz_input.hpp"

#include <cstdio>
#include <cstdlib>

namespace kavolt::fuzzing {

// The position never passes size_, so empty() and remaining() stay right after reads beyond the
// end.
std::uint8_t FuzzInput::byte() { return next_ < size_ ? data_[next_++] : 0; }

// Needs low <= high. One byte reaches at most 256 different values; for 0 to 170, byte 171 wraps
// round to 0.
int FuzzInput::inRange(int low, int high) { return low + byte() % (high - low + 1); }

std::string FuzzInput::rest() {
  // The length is passed explicitly, so zero bytes stay in the text.
  std::string text(reinterpret_cast<const char*>(data_) + next_, size_ - next_);
  next_ = size_;
  return text;
}

Key readKey(FuzzInput& input) {
  const std::uint8_t code = input.byte();
  if (code == 0) return extendedKey(input.byte());
  if (code == '\n') return keys::Enter;
  // A `~` that is the last byte stands for itself.
  if (code != '~' || input.empty()) return characterKey(code);
  switch (input.byte()) {
    case '<':
      return keys::Left;
    case '>':
      return keys::Right;
    case 'h':
      return keys::Home;
    case 'e':
      return keys::End;
    case 'd':
      return keys::Delete;
    case 'i':
      return keys::Insert;
    case 'k':
      return keys::CtrlEnd;
    case 'u':
      return keys::Up;
    case 'f':
      return keys::function(1);
    case 'b':
      return keys::Backspace;
    case 'x':
      return keys::Escape;
    case 't':
      return keys::Tab;
    case 'c':
      return keys::CtrlC;
    default:
      // The byte after the `~` is already taken, so an unknown pair such as "~q" gives one `~` and
      // the q is lost.
      return characterKey('~');
  }
}

std::string quoted(std::string_view text) {
  std::string out = "\"";
  for (const char c : text) {
    // Without the unsigned cast, bytes from 128 up could be negative and print as more than two
    // hex digits.
    const auto code = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (code >= 32 && code < 127) {
      out += c;
    } else {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\x%02X", code);
      out += escape;
    }
  }
  return out + "\"";
}

void invariantBroken(const std::string& what, std::source_location where) {
  std::fprintf(stderr, "\n%s:%u: invariant broken: %s\n", where.file_name(), static_cast<unsigned>(where.line()),
               what.c_str());
  std::abort();
}

}  // namespace kavolt::fuzzing
