// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Which of a message's plural forms a count takes: a catalog's
// `Plural-Forms` header ("nplurals=3; plural=n%10==1 && n%100!=11 ? 0 : ...;"),
// a C expression of n, parsed once into a small tree and evaluated for each
// count. The catalog is a file like any other: an expression that does not
// parse or nests too deep is refused (the catalog's messages then take
// English's forms), and a count whose form lies past nplurals or divides by
// zero takes the first form, as gettext's does, without a fault.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace kavolt {

// One node of a rule's expression tree.
struct PluralNode {
  enum class Kind { Count, Number, Not, Binary, Choice };
  // The binary operators, as the expression writes them.
  enum class Operator {
    Multiply,
    Divide,
    Remainder,
    Add,
    Subtract,
    Less,
    Greater,
    LessOrEqual,
    GreaterOrEqual,
    Equal,
    NotEqual,
    And,
    Or
  };
  Kind kind = Kind::Number;
  Operator op = Operator::Add;
  std::uint64_t number = 0;
  // Operands, as indexes of earlier nodes: a Not's first; a Binary's first
  // and second; a Choice's condition, then and else.
  int first = -1, second = -1, third = -1;
};

class PluralRule {
 public:
  // English's: two forms, the first for 1, the second for every other count.
  PluralRule();
  // The rule of a catalog's header (its lines "Name: value"), or none where
  // the header has no Plural-Forms or one that is no sound rule.
  static std::optional<PluralRule> fromHeader(std::string_view header);
  // The rule of a Plural-Forms value, "nplurals=N; plural=EXPRESSION;".
  static std::optional<PluralRule> fromValue(std::string_view value);

  std::size_t forms() const { return forms_; }
  // The form, 0 to forms() - 1, that `count` takes.
  std::size_t formOf(std::uint64_t count) const;

  // The deepest nesting taken: the parser descends by recursion.
  static constexpr int MaxDepth = 64;
  // More forms than any language has.
  static constexpr std::size_t MaxForms = 16;

 private:
  std::size_t forms_ = 2;
  std::vector<PluralNode> nodes_;  // each after its operands, the root last
};

}  // namespace kavolt
