// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Messages in the user's language. A message is written in English in the
// code and marked so that xgettext takes it into the catalog template (by
// `translated`, or by `translatable` where it is translated later); where
// the user's language has a catalog, its translation is shown instead.
// Without one (the C locale, a language with no catalog) every message is
// the English of the code, byte for byte.

#include <cstdint>

#include "textnum/message_catalog.hpp"

namespace kavolt {

// Where the translations come from, chosen once at start: a catalog read by
// the program's own reader, the installed one of the user's language (the
// native program, textnum/installed_catalog.hpp) or the one built into the
// program (the browser page), or none.
void translateWithCatalog(MessageCatalog catalog);
void translateNothing();

// The translation of `message`, or `message` itself.
const char* translated(const char* message);
// The form of a message with plural forms that `count` takes, as gettext's
// ngettext chooses it: the catalog's plural rule picks one of the
// translation's forms; without a translation, English's rule picks
// `singular` for 1 and `plural` for any other count.
const char* translatedCount(const char* singular, const char* plural, std::uint64_t count);
// Marks a message that is translated later, where it is shown (a table of
// messages, a part chosen before the sentence is made).
constexpr const char* translatable(const char* message) { return message; }

}  // namespace kavolt
