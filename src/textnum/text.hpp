// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's text type and its fixed-length fields. A text is a sequence of
// one-byte characters (codes 0 to 255); a field always holds exactly its
// length in characters, padded with blanks.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace kavolt {

using Text = std::string;

inline constexpr std::size_t MaxTextLength = 32767;

class FixedField {
 public:
  explicit FixedField(std::size_t length) : characters_(length, ' ') {}
  std::size_t length() const { return characters_.size(); }

 private:
  friend Text fieldToText(const FixedField& field);
  friend void assignToField(const Text& text, FixedField& field);
  Text characters_;
};

// All n characters of the field, trailing blanks included.
Text fieldToText(const FixedField& field);
// The first n characters of text; a shorter text is padded with blanks.
void assignToField(const Text& text, FixedField& field);
// Up to `length` characters from 1-based `start`; "Illegal function call"
// for a start below 1 or a negative length.
Text substring(const Text& text, std::int16_t start, std::int16_t length);
// Only a to z change.
Text upperCase(const Text& text);
// The text up to its last character that is not a blank: a screen row or
// an input item as it reads.
Text withoutTrailingBlanks(Text text);
// A text from a file or the command line as a message quotes it: between
// `quote`s, each byte that is not printable ASCII as \xNN, and past its
// first QuotedLength bytes cut, with "..." before the closing quote. No
// input can so put a control sequence on the user's terminal, cut the
// message short (a NUL) or flood it.
inline constexpr std::size_t QuotedLength = 40;
std::string quotedForMessage(std::string_view text, char quote = '"');
// A file name or a terminal type as a message names it: unquoted, each byte
// that is not printable ASCII as \xNN, and past its first ShownNameLength
// bytes cut with "...". A name longer than that names no file anyway.
inline constexpr std::size_t ShownNameLength = 255;
std::string shownName(std::string_view name);
// "Illegal function call" outside 0 to 255.
Text charFromCode(std::int16_t code);
bool textsEqual(const Text& a, const Text& b);
// "Illegal function call" when the result would pass 32767 characters.
Text concatTexts(const Text& a, const Text& b);

}  // namespace kavolt
