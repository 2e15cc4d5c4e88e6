// SPDX-License-Identifier: GPL-3.0-or-later
// The language of the program's messages on the page: the page's own, which
// it chose from the browser's first language. The page has no gettext and
// no catalogs on disk: the Dutch catalog is built into the program.

#include <emscripten.h>

#include <cstring>
#include <string_view>

#include "textnum/translation.hpp"

namespace kavolt {
// The bytes of po/nl.po compiled, from the build (cmake/embed_catalog.cmake).
extern const std::string_view DutchCatalog;
}  // namespace kavolt

extern "C" {

// `language`, the page's language code ("nl", "en"), for this instance's
// messages; a language without a catalog keeps the program's English.
EMSCRIPTEN_KEEPALIVE void kavolt_use_language(const char* language) {
  if (std::strcmp(language, "nl") == 0)
    if (auto catalog = kavolt::MessageCatalog::fromBytes(kavolt::DutchCatalog)) {
      kavolt::translateWithCatalog(std::move(*catalog));
      return;
    }
  kavolt::translateNothing();
}

}  // extern "C"
