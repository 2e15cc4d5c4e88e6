// SPDX-License-Identifier: GPL-3.0-or-later
#include "textnum/plural_rule.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kavolt {
namespace {

// The rules of languages as their catalogs write them, each with counts
// that tell its forms apart.
TEST(PluralRule, PicksEachLanguagesForms) {
  struct Case {
    const char* why;
    const char* value;
    // Forms are indexes from 0, as in the msgstr[0], msgstr[1] of a catalog.
    std::vector<std::pair<std::uint64_t, std::size_t>> forms;  // count, form
  };
  // For Polish, 22 gives 22%10 = 2 and 22%100 = 22, which is at least 20, so form 1; 12 also ends
  // in 2, but 12%100 = 12 is neither below 10 nor at least 20, so form 2. In the unsigned case n =
  // 0 makes n - 1 wrap to 2^64-1, which is greater than 5, so form 1, where signed arithmetic
  // would give 0. In the case with ! and arithmetic, n = 5 gives !(2) = 0 plus (10/4%3 == 2) = 1,
  // so form 1.
  const Case cases[] = {
      {"Dutch, English: 1 and the rest", "nplurals=2; plural=(n != 1);", {{0, 1}, {1, 0}, {2, 1}, {101, 1}}},
      {"French: 0 and 1 the singular", "nplurals=2; plural=(n > 1);", {{0, 0}, {1, 0}, {2, 1}}},
      {"Japanese: one form", "nplurals=1; plural=0;", {{0, 0}, {1, 0}, {7, 0}}},
      {"Polish: precedence of && over ?:",
       "nplurals=3; plural=(n==1 ? 0 : n%10>=2 && n%10<=4 && (n%100<10 || n%100>=20) ? 1 : 2);",
       {{1, 0}, {2, 1}, {4, 1}, {5, 2}, {12, 2}, {22, 1}, {112, 2}}},
      {"Russian: nested choices, no blanks",
       "nplurals=3;plural=n%10==1&&n%100!=11?0:n%10>=2&&n%10<=4&&(n%100<10||n%100>=20)?1:2;",
       {{1, 0}, {11, 2}, {21, 0}, {3, 1}, {13, 2}, {0, 2}}},
      {"Arabic: six forms",
       "nplurals=6; plural=n==0 ? 0 : n==1 ? 1 : n==2 ? 2 : n%100>=3 && n%100<=10 ? 3 : n%100>=11 ? 4 : 5;",
       {{0, 0}, {1, 1}, {2, 2}, {103, 3}, {11, 4}, {100, 5}}},
      {"! and arithmetic, left to right",
       "nplurals=3; plural=!(n - 2 - 1) + (n * 2 / 4 % 3 == 2);",
       {{3, 1}, {4, 1}, {5, 1}, {7, 0}, {1, 0}}},
      {"a result past nplurals: the first form", "nplurals=2; plural=n;", {{1, 1}, {2, 0}, {9, 0}}},
      {"a division by zero: the first form", "nplurals=2; plural=1 / (n - 3);", {{3, 0}, {2, 0}, {4, 1}}},
      {"... but not in a branch not taken", "nplurals=2; plural=n == 0 ? 1 : 1 / n;", {{0, 1}, {1, 1}, {2, 0}}},
      {"... nor behind && or ||",
       "nplurals=2; plural=(n == 0 || 1 / n) && (n != 0 && 1 / n);",
       {{0, 0}, {1, 1}, {2, 0}}},
      {"unsigned, as gettext counts", "nplurals=2; plural=n - 1 > 5;", {{0, 1}, {1, 0}, {6, 0}, {7, 1}}},
      {"the parts in another order, blanks", " plural = ( n != 1 ) ;nplurals = 2 ", {{1, 0}, {2, 1}}},
  };
  for (const Case& c : cases) {
    const std::optional<PluralRule> rule = PluralRule::fromValue(c.value);
    // Has to be an ASSERT, since the loop below dereferences the optional. A rule that is refused
    // ends the test there, and the cases after it are not run.
    ASSERT_TRUE(rule) << c.why;
    for (const auto& [count, form] : c.forms) EXPECT_EQ(rule->formOf(count), form) << c.why << ": n = " << count;
  }
}

// A refusal shows as an empty optional, not as an exception, so a caller has to test the result
// before using it.
TEST(PluralRule, RefusesWhatIsNoSoundRule) {
  struct Case {
    const char* why;
    // A std::string rather than a const char*, because one case contains a NUL. Its explicit
    // length of 27 counts the NUL and the six characters after it, which a C string would lose.
    std::string value;
  };
  // The number past 64 bits is 2^64, one more than the largest std::uint64_t, so it must be
  // refused and not wrap to 0. The cases built from MaxDepth go one level past the limit and
  // follow it if it changes.
  const Case cases[] = {
      {"no expression", "nplurals=2;"},
      {"no count of forms", "plural=(n != 1);"},
      {"no forms", "nplurals=0; plural=0;"},
      {"more forms than any language", "nplurals=17; plural=0;"},
      {"a count of forms that is no number", "nplurals=two; plural=(n != 1);"},
      {"empty expression", "nplurals=2; plural=;"},
      {"an unclosed parenthesis", "nplurals=2; plural=(n != 1;"},
      {"a parenthesis too many", "nplurals=2; plural=n != 1);"},
      {"a choice without its else", "nplurals=2; plural=n ? 1;"},
      {"a C operator gettext does not take", "nplurals=2; plural=n & 1;"},
      {"assignment", "nplurals=2; plural=n = 1;"},
      {"another variable", "nplurals=2; plural=m != 1;"},
      {"a unary minus", "nplurals=2; plural=-n;"},
      {"an operand missing", "nplurals=2; plural=n + ;"},
      {"a number past 64 bits", "nplurals=2; plural=n != 18446744073709551616;"},
      {"a NUL inside", std::string("nplurals=2; plural=n\0 != 1;", 27)},
      {"nested deeper than taken", "nplurals=2; plural=" + std::string(PluralRule::MaxDepth + 1, '(') + "n" +
                                       std::string(PluralRule::MaxDepth + 1, ')') + ";"},
      {"a choice nested deeper than taken", "nplurals=2; plural=" +
                                                [] {
                                                  std::string choices;
                                                  // The bound is inclusive, so MaxDepth + 1 choices
                                                  // are written. Each one stands in the else part of
                                                  // the one before, as in n ? 1 : n ? 1 : 0, and so a
                                                  // chain without parentheses still counts as nesting.
                                                  for (int i = 0; i <= PluralRule::MaxDepth; ++i) choices += "n ? 1 : ";
                                                  return choices + "0;";
                                                }()},
      {"a million parentheses, no stack overflow", "nplurals=2; plural=" + std::string(1000000, '(') + "n;"},
      {"a million negations", "nplurals=2; plural=" + std::string(1000000, '!') + "n;"},
  };
  // EXPECT lets the remaining cases run after one of them is wrongly accepted.
  for (const Case& c : cases) EXPECT_FALSE(PluralRule::fromValue(c.value)) << c.why;
}

// A long flat expression is no deep one: taken, and evaluated without
// recursion.
TEST(PluralRule, TakesALongFlatExpression) {
  std::string sum = "n";
  // Adding 0 leaves the sum equal to n, and + binds tighter than !=, so the whole expression still
  // means n != 1 and the two forms below can be told in advance.
  for (int i = 0; i < 100000; ++i) sum += " + 0";
  const std::optional<PluralRule> rule = PluralRule::fromValue("nplurals=2; plural=" + sum + " != 1;");
  ASSERT_TRUE(rule);
  EXPECT_EQ(rule->formOf(1), 0u);
  EXPECT_EQ(rule->formOf(2), 1u);
}

TEST(PluralRule, ReadsTheCatalogsHeaderAndEnglishsWithoutOne) {
  const std::optional<PluralRule> rule =
      PluralRule::fromHeader("Language: fr\nPlural-Forms: nplurals=2; plural=(n > 1);\nContent-Type: text/plain\n");
  ASSERT_TRUE(rule);
  // French gives 0 > 1, false, so form 0. The built-in English rule gives form 1 for 0, so this
  // count shows that the rule really came from the header.
  EXPECT_EQ(rule->formOf(0), 0u);
  EXPECT_FALSE(PluralRule::fromHeader("Language: fr\nContent-Type: text/plain; charset=UTF-8\n"));
  // The wanted field name is the tail of this one, so a plain search for it anywhere in the header
  // would wrongly find a rule here. The name has to match as a whole.
  EXPECT_FALSE(PluralRule::fromHeader("X-Plural-Forms: nplurals=2; plural=(n > 1);\n")) << "another field";
  // A rule made without arguments behaves as n != 1 with two forms, which serves a header that has
  // no rule of its own.
  const PluralRule english;
  EXPECT_EQ(english.forms(), 2u);
  EXPECT_EQ(english.formOf(0), 1u);
  EXPECT_EQ(english.formOf(1), 0u);
  EXPECT_EQ(english.formOf(2), 1u);
}

}  // namespace
}  // namespace kavolt
