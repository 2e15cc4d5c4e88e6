// SPDX-License-Identifier: GPL-3.0-or-later
#include "textnum/plural_rule.hpp"

#include <limits>

namespace kavolt {
namespace {

using Kind = PluralNode::Kind;
using Operator = PluralNode::Operator;

// The expression's grammar, lowest precedence first, as C has it:
//   choice:  or ['?' choice ':' choice]
//   or:      and {'||' and}        and: equality {'&&' equality}
//   equality: relation {('==' | '!=') relation}
//   relation: sum {('<' | '>' | '<=' | '>=') sum}
//   sum:     product {('+' | '-') product}
//   product: unary {('*' | '/' | '%') unary}
//   unary:   '!' unary | 'n' | NUMBER | '(' choice ')'
// Each rule returns the index of its node, or -1 where the text is no
// expression; `depth` counts the nesting so that no catalog can run the
// parser out of stack.
class Parser {
 public:
  Parser(std::string_view text, std::vector<PluralNode>& nodes) : text_(text), nodes_(nodes) {}

  bool parseWhole() {
    const int root = choice();
    skipBlanks();
    return root >= 0 && at_ == text_.size();
  }

 private:
  struct Level {
    Operator op;
    std::string_view token;
  };

  int choice() {
    if (++depth_ > PluralRule::MaxDepth) return -1;
    const int condition = binary(0);
    int result = condition;
    if (condition >= 0 && take("?")) {
      const int then = choice();
      const int otherwise = then >= 0 && take(":") ? choice() : -1;
      result = otherwise >= 0 ? add({Kind::Choice, Operator::Add, 0, condition, then, otherwise}) : -1;
    }
    --depth_;
    return result;
  }

  // The binary operators of each precedence, lowest first; a longer token
  // before its own first character ("<=" before "<").
  static constexpr int Levels = 6;
  static const std::vector<Level>& operators(int level) {
    static const std::vector<Level> table[Levels] = {
        {{Operator::Or, "||"}},
        {{Operator::And, "&&"}},
        {{Operator::Equal, "=="}, {Operator::NotEqual, "!="}},
        {{Operator::LessOrEqual, "<="},
         {Operator::GreaterOrEqual, ">="},
         {Operator::Less, "<"},
         {Operator::Greater, ">"}},
        {{Operator::Add, "+"}, {Operator::Subtract, "-"}},
        {{Operator::Multiply, "*"}, {Operator::Divide, "/"}, {Operator::Remainder, "%"}},
    };
    return table[level];
  }

  // Left to right, so "a - b - c" is "(a - b) - c" without recursion.
  int binary(int level) {
    if (level == Levels) return unary();
    int left = binary(level + 1);
    while (left >= 0) {
      const Level* found = nullptr;
      for (const Level& candidate : operators(level))
        if (take(candidate.token)) {
          found = &candidate;
          break;
        }
      if (!found) break;
      const int right = binary(level + 1);
      left = right >= 0 ? add({Kind::Binary, found->op, 0, left, right, -1}) : -1;
    }
    return left;
  }

  int unary() {
    skipBlanks();
    if (at_ == text_.size()) return -1;
    const char c = text_[at_];
    // "!=" is no negation; the operator loop takes it.
    if (c == '!' && !(at_ + 1 < text_.size() && text_[at_ + 1] == '=')) {
      ++at_;
      if (++depth_ > PluralRule::MaxDepth) return -1;
      const int operand = unary();
      --depth_;
      return operand >= 0 ? add({Kind::Not, Operator::Add, 0, operand, -1, -1}) : -1;
    }
    if (c == 'n') {
      ++at_;
      return add({Kind::Count, Operator::Add, 0, -1, -1, -1});
    }
    if (c >= '0' && c <= '9') {
      std::uint64_t number = 0;
      for (; at_ < text_.size() && text_[at_] >= '0' && text_[at_] <= '9'; ++at_) {
        const auto digit = static_cast<std::uint64_t>(text_[at_] - '0');
        if (number > (std::numeric_limits<std::uint64_t>::max() - digit) / 10) return -1;
        number = number * 10 + digit;
      }
      return add({Kind::Number, Operator::Add, number, -1, -1, -1});
    }
    if (c == '(') {
      ++at_;
      const int inner = choice();
      return inner >= 0 && take(")") ? inner : -1;
    }
    return -1;
  }

  void skipBlanks() {
    while (at_ < text_.size() && (text_[at_] == ' ' || text_[at_] == '\t')) ++at_;
  }

  bool take(std::string_view token) {
    skipBlanks();
    if (text_.substr(at_, token.size()) != token) return false;
    at_ += token.size();
    return true;
  }

  int add(const PluralNode& node) {
    nodes_.push_back(node);
    return static_cast<int>(nodes_.size()) - 1;
  }

  std::string_view text_;
  std::size_t at_ = 0;
  int depth_ = 0;
  std::vector<PluralNode>& nodes_;
};

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) text.remove_suffix(1);
  return text;
}

// The value of one "name=value" part of a Plural-Forms value, whose parts
// end with ';' (the last one may lack it).
std::optional<std::string_view> part(std::string_view value, std::string_view name) {
  while (!value.empty()) {
    const std::size_t end = value.find(';');
    const std::string_view item = trimmed(value.substr(0, end));
    const std::size_t equals = item.find('=');
    if (equals != std::string_view::npos && trimmed(item.substr(0, equals)) == name)
      return trimmed(item.substr(equals + 1));
    if (end == std::string_view::npos) break;
    value.remove_prefix(end + 1);
  }
  return std::nullopt;
}

// What `a op b` is, or none for a division by zero.
std::optional<std::uint64_t> apply(Operator op, std::uint64_t a, std::uint64_t b) {
  switch (op) {
    case Operator::Multiply: return a * b;
    case Operator::Divide: return b == 0 ? std::nullopt : std::optional(a / b);
    case Operator::Remainder: return b == 0 ? std::nullopt : std::optional(a % b);
    case Operator::Add: return a + b;
    case Operator::Subtract: return a - b;
    case Operator::Less: return a < b;
    case Operator::Greater: return a > b;
    case Operator::LessOrEqual: return a <= b;
    case Operator::GreaterOrEqual: return a >= b;
    case Operator::Equal: return a == b;
    case Operator::NotEqual: return a != b;
    case Operator::And: return a != 0 && b != 0;
    case Operator::Or: return a != 0 || b != 0;
  }
  return std::nullopt;
}

}  // namespace

PluralRule::PluralRule() {
  nodes_ = {{Kind::Count, Operator::Add, 0, -1, -1, -1},
            {Kind::Number, Operator::Add, 1, -1, -1, -1},
            {Kind::Binary, Operator::NotEqual, 0, 0, 1, -1}};
}

std::optional<PluralRule> PluralRule::fromHeader(std::string_view header) {
  constexpr std::string_view Name = "Plural-Forms:";
  while (!header.empty()) {
    const std::size_t end = header.find('\n');
    const std::string_view line = header.substr(0, end);
    if (line.substr(0, Name.size()) == Name) return fromValue(line.substr(Name.size()));
    if (end == std::string_view::npos) break;
    header.remove_prefix(end + 1);
  }
  return std::nullopt;
}

std::optional<PluralRule> PluralRule::fromValue(std::string_view value) {
  const std::optional<std::string_view> forms = part(value, "nplurals");
  const std::optional<std::string_view> expression = part(value, "plural");
  if (!forms || !expression || forms->empty() || forms->size() > 2) return std::nullopt;
  std::size_t count = 0;
  for (const char digit : *forms) {
    if (digit < '0' || digit > '9') return std::nullopt;
    count = count * 10 + static_cast<std::size_t>(digit - '0');
  }
  if (count < 1 || count > MaxForms) return std::nullopt;
  PluralRule rule;
  rule.forms_ = count;
  rule.nodes_.clear();
  if (!Parser(*expression, rule.nodes_).parseWhole()) return std::nullopt;
  return rule;
}

std::size_t PluralRule::formOf(std::uint64_t count) const {
  // Each node after its operands: one pass from the first, no recursion.
  // A value is none where it divides by zero; a choice or && and || that
  // does not need that operand stands all the same.
  std::vector<std::optional<std::uint64_t>> values(nodes_.size());
  for (std::size_t i = 0; i < nodes_.size(); ++i) {
    const PluralNode& node = nodes_[i];
    const auto operand = [&](int index) { return values[static_cast<std::size_t>(index)]; };
    switch (node.kind) {
      case Kind::Count: values[i] = count; break;
      case Kind::Number: values[i] = node.number; break;
      case Kind::Not:
        if (const auto a = operand(node.first)) values[i] = *a == 0;
        break;
      case Kind::Choice:
        if (const auto condition = operand(node.first)) values[i] = operand(*condition != 0 ? node.second : node.third);
        break;
      case Kind::Binary: {
        const auto a = operand(node.first);
        const auto b = operand(node.second);
        if (node.op == Operator::And && a && *a == 0) values[i] = 0;
        else if (node.op == Operator::Or && a && *a != 0) values[i] = 1;
        else if (a && b) values[i] = apply(node.op, *a, *b);
        break;
      }
    }
  }
  const std::optional<std::uint64_t> form = values.empty() ? std::nullopt : values.back();
  return form && *form < forms_ ? static_cast<std::size_t>(*form) : 0;
}

}  // namespace kavolt
