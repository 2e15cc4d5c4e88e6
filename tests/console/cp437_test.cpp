// SPDX-License-Identifier: GPL-3.0-or-later
// The PC character set: glyphs, the way back from a typed glyph to its
// code, and the ASCII look-alikes for terminals without the glyphs.

#include "console/cp437.hpp"

#include <gtest/gtest.h>

#include <set>

namespace kavolt {
namespace {

// A round trip through both directions of the table. The loop starts at 1 because code 0 shares
// its glyph with code 32, and one glyph can lead back to one code only.
TEST(Cp437, EveryCodeButZeroComesBackFromItsGlyph) {
  // Code 0 shows as a blank, which reads back as the blank, 32.
  EXPECT_EQ(cp437Glyph(0), U' ');
  // An int, as a std::uint8_t would wrap from 255 to 0 and the loop would not end.
  for (int code = 1; code < 256; ++code) {
    const auto glyph = cp437Glyph(static_cast<std::uint8_t>(code));
    EXPECT_EQ(cp437Code(glyph), code) << "code " << code << " glyph U+" << std::hex << static_cast<unsigned>(glyph);
  }
}

// Distinct glyphs are what makes the way back unambiguous; insert reports false in second for a
// glyph already seen. The refused ranges are the control characters 0 to 31 and 127 to 159.
TEST(Cp437, GlyphsAreDistinctAndNeverControlCharacters) {
  std::set<char32_t> seen;
  for (int code = 1; code < 256; ++code) {
    const char32_t glyph = cp437Glyph(static_cast<std::uint8_t>(code));
    EXPECT_TRUE(seen.insert(glyph).second) << "code " << code;
    EXPECT_FALSE(glyph < 32 || (glyph >= 127 && glyph < 160)) << "code " << code << " would reach the terminal raw";
  }
}

// Fixed points of the table: the round trip alone would still pass if two codes had their glyphs
// exchanged.
TEST(Cp437, WellKnownGlyphs) {
  const std::pair<int, char32_t> known[] = {
      {1, U'\u263A'},   {3, U'\u2665'},   {13, U'\u266A'},  {24, U'\u2191'},  {65, U'A'},
      {127, U'\u2302'}, {128, U'\u00C7'}, {130, U'\u00E9'}, {154, U'\u00DC'}, {156, U'\u00A3'},
      {171, U'\u00BD'}, {176, U'\u2591'}, {179, U'\u2502'}, {196, U'\u2500'}, {201, U'\u2554'},
      {219, U'\u2588'}, {225, U'\u00DF'}, {227, U'\u03C0'}, {230, U'\u00B5'}, {248, U'\u00B0'},
      {253, U'\u00B2'}, {254, U'\u25A0'}, {255, U'\u00A0'},
  };
  for (const auto& [code, glyph] : known) EXPECT_EQ(cp437Glyph(static_cast<std::uint8_t>(code)), glyph) << code;
}

// These must give an empty optional rather than some nearest code.
TEST(Cp437, CharactersOutsideThePcSetHaveNoCode) {
  for (char32_t c : {U'\0', U'\n', U'\x1b', U'\x7f', U'\u0080', U'\u009b', U'\u20AC', U'\u0151', U'\u00E3',
                     U'\U0001F600', U'\uFFFD'})
    EXPECT_FALSE(cp437Code(c).has_value()) << "U+" << std::hex << static_cast<unsigned>(c);
}

// Extra ways in, not out: code 225 still shows as U+00DF, so several characters may lead to one
// code.
TEST(Cp437, LookAlikeLettersTypeAsThePcGlyph) {
  EXPECT_EQ(cp437Code(U'\u03B2'), 225);  // Greek beta: the PC's sharp s
  EXPECT_EQ(cp437Code(U'\u03BC'), 230);  // Greek mu: the micro sign
  EXPECT_EQ(cp437Code(U'\u2126'), 234);  // ohm sign: omega
}

TEST(Cp437, StandInsArePrintableAscii) {
  for (int code = 0; code < 256; ++code) {
    const char standIn = cp437AsciiStandIn(static_cast<std::uint8_t>(code));
    EXPECT_TRUE(standIn >= 32 && standIn < 127) << "code " << code;
    if (code >= 32 && code < 127) {
      EXPECT_EQ(standIn, code);
    }
  }
}

TEST(Cp437, StandInsLookLikeTheirGlyphs) {
  const std::pair<int, char> looks[] = {
      {0, ' '},   {16, '>'},  {24, '^'},  {128, 'C'}, {130, 'e'}, {142, 'A'}, {153, 'O'}, {164, 'n'},
      {179, '|'}, {186, '|'}, {196, '-'}, {205, '='}, {201, '+'}, {217, '+'}, {219, '#'}, {225, 'B'},
      {241, '+'}, {248, 'o'}, {255, ' '},
  };
  for (const auto& [code, look] : looks) EXPECT_EQ(cp437AsciiStandIn(static_cast<std::uint8_t>(code)), look) << code;
}

}  // namespace
}  // namespace kavolt
