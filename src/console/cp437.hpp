// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The PC character set (code page 437): the glyph of every character code,
// the code of a glyph typed on a Unicode terminal, and a plain ASCII look-alike
// for terminals that cannot show the glyph.

#include <cstddef>
#include <cstdint>
#include <optional>

namespace kavolt {

// The glyph the PC shows for `code`. Codes 0 to 31 and 127 are the PC's
// picture glyphs, not control characters; code 0 shows as a blank.
char32_t cp437Glyph(std::uint8_t code);

// The PC code of a Unicode character; none when the PC set lacks it.
// Control characters (below 32, and 127) have no glyph code: as typed
// characters they are keys, not glyphs.
std::optional<std::uint8_t> cp437Code(char32_t glyph);

// A printable ASCII character (32 to 126) that resembles the glyph of
// `code`: the code itself for 32 to 126, a base letter, a line or '?'.
char cp437AsciiStandIn(std::uint8_t code);

// Writes `glyph` in UTF-8 to `out`, which has room for MaxUtf8Length
// bytes; returns how many it took. Takes no memory of its own.
inline constexpr std::size_t MaxUtf8Length = 4;
std::size_t encodeUtf8(char32_t glyph, char* out) noexcept;

}  // namespace kavolt
