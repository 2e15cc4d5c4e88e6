// SPDX-License-Identifier: GPL-3.0-or-later
// What the browser page calls for a run typed at the page's keyboard, in a
// fresh instance of the program (page_files.cpp has the runs of files handed
// to the page). The image goes into the image folder of the in-memory file
// system; the page offers every file found there after a run that ended
// normally.

#include <emscripten.h>

#include <cstdio>
#include <string>
#include <vector>

#include "command/plan_run.hpp"
#include "console/web/web_boundary.hpp"
#include "console/web/web_terminal.hpp"
#include "fatal/fatal_error.hpp"
#include "flow/program.hpp"
#include "page/page_folders.hpp"

// A typed run broken off with Ctrl+C, as the person asked: the page says
// so, where a fault would be what went wrong.
EM_JS(void, kavolt_page_broken_off, (), {
  if (Module.kavoltBrokenOff) Module.kavoltBrokenOff();
});

extern "C" {

// The whole dialogue at the page's keyboard and grid; the exit status. Once
// the image is written, what the native program then says on standard
// error: the entries that are no channel of the radio, and last the file
// written with its checksums, each note handed to the page with its kind.
EMSCRIPTEN_KEEPALIVE int kavolt_run_at_keyboard() {
  kavolt::enterImageFolder();
  kavolt::WebTerminal terminal;
  kavolt::Notes written;
  std::string failure;
  const int status = kavolt::runProgram(terminal, &failure, &written);
  if (failure == kavolt::BreakText) kavolt_page_broken_off();
  kavolt::writeNotes(written);
  std::fflush(stderr);
  return status;
}

// The key table for the page's key handler, which may ask while the run
// waits for a key: KeyboardEvent.key and .code go into these two buffers
// (UTF-8, ended by a zero byte), the modifiers are the page's bits.
char domKeyTexts[2][kavolt::WebKeyTextSize];

EMSCRIPTEN_KEEPALIVE char* kavolt_dom_key_buffers() { return &domKeyTexts[0][0]; }

EMSCRIPTEN_KEEPALIVE int kavolt_read_dom_key(int modifierBits) {
  domKeyTexts[0][kavolt::WebKeyTextSize - 1] = '\0';
  domKeyTexts[1][kavolt::WebKeyTextSize - 1] = '\0';
  return kavolt::packedDomKeyReading(domKeyTexts[0], domKeyTexts[1], modifierBits);
}

}  // extern "C"
