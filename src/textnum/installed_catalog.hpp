// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The native program's catalog: the installed .mo of the user's language,
// chosen as gettext chooses it and read by the program's own reader
// (textnum/message_catalog.hpp), so that the native program and the page
// read a catalog, its plural rule included, the one same way.
//
// The languages tried are LANGUAGE's list (a colon between two), else the
// messages' locale; none in the C or POSIX locale, and the list ends at a
// "C". A name that the C library's list of locale aliases names
// (/usr/share/locale/locale.alias: "dutch nl_NL.ISO-8859-1") stands for
// its locale. Each name is tried from the most to the least specific form of it
// (nl_BE.UTF-8@euro, nl_BE.utf8@euro, nl_BE@euro, nl.UTF-8@euro, ...,
// nl_BE, nl.UTF-8, nl.utf8, nl), in `<folder>/<name>/LC_MESSAGES/<domain>.mo`.
// The texts are turned into the character set of the terminal's locale
// (its character type), those it lacks made what iconv's transliteration
// makes them ("?" where nothing), as gettext does.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "textnum/message_catalog.hpp"

namespace kavolt {

// What of the user's locale chooses the catalog and its character set.
struct MessageLocale {
  std::string messages;   // the messages' locale name, as setlocale tells it
  std::string languages;  // LANGUAGE, or ""
  std::string codeset;    // the character type's character set, as nl_langinfo(CODESET) names it
  std::string aliases;    // the locale aliases, lines of "alias locale", as locale.alias has them
};

// The process's, after setlocale.
MessageLocale usersMessageLocale();

// The language folders tried, in order.
std::vector<std::string> catalogNames(const MessageLocale& locale);

// The first of them that holds a catalog of `domain` in `folder`, or none.
// A file past MaxCatalogBytes is passed by: no catalog of a program is
// that large.
inline constexpr std::size_t MaxCatalogBytes = 16 * 1024 * 1024;
std::optional<MessageCatalog> installedCatalog(const std::string& folder, std::string_view domain,
                                               const MessageLocale& locale);

}  // namespace kavolt
