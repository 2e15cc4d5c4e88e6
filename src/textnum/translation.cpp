// SPDX-License-Identifier: GPL-3.0-or-later
#include "textnum/translation.hpp"

#include <libintl.h>

#include <variant>

namespace kavolt {
namespace {

struct NoTranslation {};
struct Gettext {
  const char* domain;
};

// Process-wide, as the locale it follows is: set once at start, before
// the first message.
std::variant<NoTranslation, Gettext, MessageCatalog>& source() {
  static std::variant<NoTranslation, Gettext, MessageCatalog> chosen;
  return chosen;
}

}  // namespace

void translateWithGettext(const char* domain) { source() = Gettext{domain}; }
void translateWithCatalog(MessageCatalog catalog) { source() = std::move(catalog); }
void translateNothing() { source() = NoTranslation{}; }

const char* translated(const char* message) {
  if (const auto* gettext = std::get_if<Gettext>(&source())) return dgettext(gettext->domain, message);
  if (const auto* catalog = std::get_if<MessageCatalog>(&source()))
    if (const std::string* translation = catalog->find(message)) return translation->c_str();
  return message;
}

const char* translatedCount(const char* singular, const char* plural, std::uint64_t count) {
  if (const auto* gettext = std::get_if<Gettext>(&source()))
    return dngettext(gettext->domain, singular, plural, static_cast<unsigned long>(count));
  if (const auto* catalog = std::get_if<MessageCatalog>(&source()))
    if (const std::string* translation = catalog->findPlural(singular, count)) return translation->c_str();
  return count == 1 ? singular : plural;
}

}  // namespace kavolt
