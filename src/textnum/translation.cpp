// SPDX-License-Identifier: GPL-3.0-or-later
#include "textnum/translation.hpp"

#include <optional>

namespace kavolt {
namespace {

// Process-wide, as the locale it follows is: set once at start, before
// the first message.
std::optional<MessageCatalog>& source() {
  static std::optional<MessageCatalog> chosen;
  return chosen;
}

}  // namespace

void translateWithCatalog(MessageCatalog catalog) { source() = std::move(catalog); }
void translateNothing() { source().reset(); }

const char* translated(const char* message) {
  if (source())
    if (const std::string* translation = source()->find(message)) return translation->c_str();
  return message;
}

const char* translatedCount(const char* singular, const char* plural, std::uint64_t count) {
  if (source())
    if (const std::string* translation = source()->findPlural(singular, count)) return translation->c_str();
  return count == 1 ? singular : plural;
}

}  // namespace kavolt
