// SPDX-License-Identifier: GPL-3.0-or-later
#include "textnum/text.hpp"

#include "fatal/fatal_error.hpp"

namespace kavolt {

// Copies, cuts, joins and compares byte strings, moves them in and out of fixed-length fields, and
// makes text printable for messages. Letters change case by their ASCII codes, so no locale plays
// a part. Numeric arguments out of range and joined texts that are too long raise
// IllegalFunctionCall, while a substring start past the end gives an empty text.
Text fieldToText(const FixedField& field) { return field.characters_; }

void assignToField(const Text& text, FixedField& field) {
  const std::size_t n = field.length();
  Text chars = text.substr(0, n);
  // A longer text is already cut, so this only pads a shorter one, and the field keeps its length.
  chars.resize(n, ' ');
  field.characters_ = std::move(chars);
}

Text substring(const Text& text, std::int16_t start, std::int16_t length) {
  if (start < 1 || length < 0) fatalError(ErrorCode::IllegalFunctionCall);
  const auto first = static_cast<std::size_t>(start - 1);
  if (first >= text.size()) return {};
  return text.substr(first, static_cast<std::size_t>(length));
}

Text upperCase(const Text& text) {
  Text result = text;
  for (char& c : result)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return result;
}

Text withoutTrailingBlanks(Text text) {
  // For a text of blanks only, the search returns npos, and npos + 1 wraps to 0, so everything is
  // erased.
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

namespace {

// `text` up to `length` bytes, each byte outside printable ASCII as \xNN,
// and "..." where it was cut.
std::string escapedAndCut(std::string_view text, std::size_t length) {
  std::string shown;
  // The limit counts source bytes; an escaped byte takes four characters, so the result can be
  // longer.
  for (const char c : text.substr(0, length)) {
    const auto code = static_cast<unsigned char>(c);
    if (code >= ' ' && code <= '~') {
      shown += c;
    } else {
      constexpr char Hex[] = "0123456789ABCDEF";
      shown += {'\\', 'x', Hex[code >> 4], Hex[code & 15]};
    }
  }
  if (text.size() > length) shown += "...";
  return shown;
}

}  // namespace

std::string quotedForMessage(std::string_view text, char quote) {
  return quote + escapedAndCut(text, QuotedLength) + quote;
}

std::string shownName(std::string_view name) { return escapedAndCut(name, ShownNameLength); }

Text charFromCode(std::int16_t code) {
  if (code < 0 || code > 255) fatalError(ErrorCode::IllegalFunctionCall);
  return Text(1, static_cast<char>(static_cast<unsigned char>(code)));
}

bool textsEqual(const Text& a, const Text& b) { return a == b; }

Text concatTexts(const Text& a, const Text& b) {
  if (a.size() + b.size() > MaxTextLength) fatalError(ErrorCode::IllegalFunctionCall);
  return a + b;
}

}  // namespace kavolt
