// SPDX-License-Identifier: GPL-3.0-or-later
// Each note the program writes, handed to the page with its kind as it is
// written (a warning, what went wrong, the file a run wrote, the rest of a
// list), so that the page shows each by what it is, never by its words.

#include <emscripten.h>

#include <string>

#include "textnum/note.hpp"

// The run's instance hears it, where the page gave it an ear
// (Module.kavoltNote): its kind, the plan line it is about (0 for none),
// its line without the line end, and its text alone.
EM_JS(void, kavolt_page_note, (int kind, int planLine, const char* line, const char* text), {
  if (Module.kavoltNote) Module.kavoltNote(kind, planLine, UTF8ToString(line), UTF8ToString(text));
});

namespace kavolt {
namespace {

void tellPage(const Note& note, const std::string& line) {
  const std::string withoutEnd = !line.empty() && line.back() == '\n' ? line.substr(0, line.size() - 1) : line;
  kavolt_page_note(static_cast<int>(note.kind), note.planLine, withoutEnd.c_str(), note.text.c_str());
}

// Each instance of the program hears its notes from its start on.
[[maybe_unused]] const bool listening = (listenToNotes(tellPage), true);

}  // namespace
}  // namespace kavolt
