// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A compiled message catalog (GNU .mo) read from its bytes, for the native
// program and the browser page alike (the page gets the catalog built into
// the program).
//
// The catalog keeps one copy of its bytes; its messages and translations
// are views of them, so that its memory grows with its size whatever its
// tables point at (a table may point every message at the same long text).
// A translation is made into the text that is shown when it is first asked
// for: each character that is no printable text (an escape sequence, any
// other control character but the line end, a byte that is no UTF-8) as
// \xNN, as the messages show every other text, so that no catalog can put
// a control sequence on the user's terminal; a translation that cannot be
// shown leaves its message in English.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "textnum/plural_rule.hpp"

namespace kavolt {

class MessageCatalog {
 public:
  // A shown translation (UTF-8) in the character set of the user's
  // terminal, or none where it cannot be.
  using Recode = std::function<std::optional<std::string>(std::string_view)>;

  // None for bytes that are no .mo file: too short, another magic number,
  // a table or a text that reaches past the end. Its texts are read as
  // UTF-8, as msgfmt writes the program's catalogs, and shown in UTF-8
  // unless `recode` is given.
  static std::optional<MessageCatalog> fromBytes(std::string_view bytes, Recode recode = {});

  // The translation of `message` (of a message with plural forms, its
  // first form), or none where the catalog has none.
  const std::string* find(std::string_view message) const;
  // The form that `count` takes of the translation of the message whose
  // singular is `singular`, by the catalog's plural rule; none where the
  // catalog has no such form.
  const std::string* findPlural(std::string_view singular, std::uint64_t count) const;
  const PluralRule& pluralRule() const { return rule_; }

  // A message as the catalog holds it, its texts raw.
  struct Message {
    std::string_view singular;
    std::string_view plural;              // "" for a message without plural forms
    std::vector<std::string_view> forms;  // the translation, one form each
  };
  // Every message but the header, in the order of their singulars.
  std::vector<Message> messages() const;

 private:
  struct Entry {
    std::string_view plural;
    std::string_view translation;  // its forms, each ended by a NUL but the last
    // The forms as shown, made at the first lookup.
    mutable std::optional<std::vector<std::string>> shown;
  };
  const std::string* form(const Entry& entry, std::size_t index) const;

  std::shared_ptr<const std::string> bytes_;
  Recode recode_;
  std::map<std::string_view, Entry, std::less<>> entries_;
  PluralRule rule_;
};

}  // namespace kavolt
