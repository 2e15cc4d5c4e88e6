// SPDX-License-Identifier: GPL-3.0-or-later
#include "textnum/text.hpp"

#include <gtest/gtest.h>

#include "support/console_fixture.hpp"

namespace kavolt {
namespace {

using testing::fatalCodeOf;

// A field gets its length when it is made, and assigning changes its content but not that length:
// longer text loses its end, shorter text gains blanks on the right. Text read back from a field
// therefore carries its padding.
TEST(FixedField, IsAlwaysItsLengthInCharacters) {
  struct Case {
    std::size_t length;
    Text assigned;
    Text stored;
  };
  const Case cases[] = {
      {8, "145.01250", "145.0125"},  // cut, not rounded
      {8, "145", "145     "},        // padded with blanks
      {8, "", "        "},           // an empty entry is all blanks
      {6, "pa0xxx", "pa0xxx"},       // case kept
      {6, "  a  ", "  a   "},        // inner and leading blanks kept
      {1, Text(1, '\xE3'), Text(1, '\xE3')},
  };
  for (const Case& c : cases) {
    // Each case gets its own field, so nothing stored by an earlier case can show in the result.
    FixedField field(c.length);
    assignToField(c.assigned, field);
    EXPECT_EQ(fieldToText(field), c.stored) << '"' << c.assigned << '"';
  }
}

// A field read before its first assignment gives blanks, not an empty text or NUL bytes.
TEST(FixedField, StartsAsBlanks) { EXPECT_EQ(fieldToText(FixedField(6)), "      "); }

// Positions count from 1, and the sign position of a number text is one of them: in " 124570" the
// blank is 1 and the digits 5 and 7 are at 5 and 6, so start 5 with length 2 gives "57". Where the
// text ends early the result is shorter or empty, with no error.
TEST(Substring, TakesWhatTheTextHas) {
  struct Case {
    Text text;
    std::int16_t start, length;
    Text result;
  };
  // Start 2 with length 32767 would end past the largest std::int16_t, so the end must not be
  // computed in that type; the result is simply the rest of the text, "BC".
  const Case cases[] = {
      {" 124570", 5, 2, "57"},  {" 8559.999", 5, 2, "9."}, {" 4560", 5, 2, "0"},
      {" 160", 5, 2, ""},       {"ABC", 4, 1, ""},          {"ABC", 1, 0, ""},
      {"ABC", 2, 32767, "BC"},  {"", 1, 1, ""},             {"ABC", 32767, 1, ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(substring(c.text, c.start, c.length), c.result) << '"' << c.text << "\" " << c.start;
}

// Only an impossible argument is an error. Length 0 gave an empty text above, while -1 is refused
// even though the start is valid.
TEST(Substring, RefusesAStartBelowOneOrANegativeLength) {
  EXPECT_EQ(fatalCodeOf([] { substring("abc", 0, 1); }), ErrorCode::IllegalFunctionCall);
  EXPECT_EQ(fatalCodeOf([] { substring("abc", -3, 1); }), ErrorCode::IllegalFunctionCall);
  EXPECT_EQ(fatalCodeOf([] { substring("abc", 1, -1); }), ErrorCode::IllegalFunctionCall);
}

TEST(UpperCase, ChangesOnlyAToZ) {
  EXPECT_EQ(upperCase("pa0xxx"), "PA0XXX");
  // The characters ` and { stand directly before a and after z in ASCII, as @ and [ do around A to
  // Z, so a range that is off by one at either end fails here.
  EXPECT_EQ(upperCase("Pa-0/x{`@["), "PA-0/X{`@[");
  Text high;
  // Counts in an int, because a char may be signed and then could not reach 128.
  for (int c = 128; c < 256; ++c) high.push_back(static_cast<char>(c));
  EXPECT_EQ(upperCase(high), high);  // no locale folds the upper half
}

TEST(CharFromCode, GivesEveryByteAndRefusesTheRest) {
  for (std::int16_t code = 0; code <= 255; ++code) {
    const Text text = charFromCode(code);
    ASSERT_EQ(text.size(), 1u);
    // Without the cast, a signed char would turn byte 255 into -1 and the comparison would fail
    // for every code from 128 up.
    EXPECT_EQ(static_cast<unsigned char>(text[0]), code);
  }
  EXPECT_EQ(fatalCodeOf([] { charFromCode(256); }), ErrorCode::IllegalFunctionCall);
  EXPECT_EQ(fatalCodeOf([] { charFromCode(-1); }), ErrorCode::IllegalFunctionCall);
}

// Neither trailing blanks nor case are ignored, so a text read from a padded field does not equal
// its unpadded form.
TEST(TextsEqual, ComparesEveryByte) {
  EXPECT_FALSE(textsEqual("ABC", "ABC "));
  EXPECT_FALSE(textsEqual("abc", "ABC"));
  EXPECT_TRUE(textsEqual("", ""));
  EXPECT_FALSE(textsEqual(Text(1, '\0'), ""));  // the first half of an extended key is a character
}

// The limit is on the joined length: 32766 + 1 = 32767 is still accepted, while 32767 + 1 is
// refused as a whole, not cut to fit.
TEST(ConcatTexts, StopsAtTheLongestText) {
  EXPECT_EQ(concatTexts("ab", "cd"), "abcd");
  EXPECT_EQ(concatTexts(Text(32766, 'x'), "y").size(), 32767u);
  EXPECT_EQ(fatalCodeOf([] { concatTexts(Text(32767, 'x'), "y"); }), ErrorCode::IllegalFunctionCall);
}

TEST(QuotedForMessage, EscapesWhatIsNotPrintableAndCutsWhatIsLong) {
  struct Case {
    std::string text;
    std::string shown;
    const char* why;
  };
  // Escapes have two upper-case hexadecimal digits, so byte 0x1B becomes the four characters \x1B.
  // The dots of a cut text stand inside the closing quote and come on top of the 40 characters
  // kept.
  const Case cases[] = {
      {"145,000", "\"145,000\"", "printable ASCII as it is"},
      {"\x1b[2J", "\"\\x1B[2J\"", "an Esc would clear the user's screen"},
      {std::string("a\0b", 3), "\"a\\x00b\"", "a NUL must not end the message"},
      {"caf\xc3\xa9\x7f", "\"caf\\xC3\\xA9\\x7F\"", "bytes of 127 and more"},
      {std::string(40, 'x'), "\"" + std::string(40, 'x') + "\"", "40 characters: whole"},
      {std::string(41, 'x'), "\"" + std::string(40, 'x') + "...\"", "41: cut, with an ellipsis"},
  };
  for (const Case& c : cases) EXPECT_EQ(quotedForMessage(c.text), c.shown) << c.why;
  // The second argument replaces the quotation mark on both sides.
  EXPECT_EQ(quotedForMessage("ab", '\''), "'ab'");
}

TEST(ShownName, EscapesLikeAQuotedTextButUnquotedAndCutOnlyWhereNoFileCanBe) {
  EXPECT_EQ(shownName("sub/PA0XXX.BIN"), "sub/PA0XXX.BIN") << "a name as it is";
  EXPECT_EQ(shownName("\x1b]0;owned\x07.csv"), "\\x1B]0;owned\\x07.csv") << "a name must not retitle the terminal";
  // The limit here is 255 characters, against 40 for quotedForMessage, so a long but possible file
  // name is shown in full.
  EXPECT_EQ(shownName(std::string(255, 'n')), std::string(255, 'n')) << "the longest name of a file: whole";
  EXPECT_EQ(shownName(std::string(256, 'n')), std::string(255, 'n') + "...") << "longer: cut";
}

}  // namespace
}  // namespace kavolt
