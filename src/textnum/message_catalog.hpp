// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A compiled message catalog (GNU .mo) read from its bytes: where no
// gettext reads one from the file system, as in the browser, which gets the
// catalog built into the program.

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace kavolt {

class MessageCatalog {
 public:
  // None for bytes that are no .mo file: too short, another magic number,
  // a table or a text that reaches past the end.
  static std::optional<MessageCatalog> fromBytes(std::string_view bytes);
  // The translation of `message`, or none where the catalog has none.
  const std::string* find(std::string_view message) const;
  // Every message with its translation, in the order of the messages.
  const std::map<std::string, std::string, std::less<>>& translations() const { return translations_; }

 private:
  std::map<std::string, std::string, std::less<>> translations_;
};

}  // namespace kavolt
