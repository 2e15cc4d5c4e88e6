// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/input_item.hpp"

#include <gtest/gtest.h>

namespace kavolt {
namespace {

TEST(InputItem, TakesOneItemOrRejectsTheLine) {
  struct Case {
    Text line;
    std::optional<Text> item;  // nullopt: "Redo from start"
  };
  const Case cases[] = {
      {"", Text{}},                 // Enter alone
      {"   ", Text{}},              // blanks alone
      {"   abc   ", "abc"},         // blanks around the item go
      {"a b", "a b"},               // blanks inside stay
      {"PaXx", "PaXx"},             // case kept
      {"ab,cd", std::nullopt},      // a second item
      {"ab,", std::nullopt},        // a comma with nothing after it
      {",", std::nullopt},
      {"\"ab,cd\"", "ab,cd"},       // quoted: the comma is part of the item
      {"  \"ab\"   ", "ab"},        // blanks after the closing quote
      {"\" ab \"", " ab "},         // blanks inside quotes stay
      {"\"ab\" x", std::nullopt},   // something after the closing quote
      {"\"ab\",", std::nullopt},
      {"\"ab", "ab"},               // no closing quote: to the end of the line
      {"\"ab,cd", "ab,cd"},
      {"ab\"cd", "ab\"cd"},         // a quote inside an unquoted item stays
      {"\"\"", Text{}},
  };
  for (const Case& c : cases) EXPECT_EQ(takeInputItem(c.line), c.item) << '[' << c.line << ']';
}

}  // namespace
}  // namespace kavolt
