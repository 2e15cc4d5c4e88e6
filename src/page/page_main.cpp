// What the browser page calls: a run typed at the page's keyboard, or a run
// of a plan file in plain mode, each in a fresh instance of the program. The
// image goes into ImageFolder of the in-memory file system; the page offers
// every file found there after a run that ended normally.

#include <emscripten.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "console/input_lines.hpp"
#include "console/plain_streams.hpp"
#include "console/web/web_terminal.hpp"
#include "flow/program.hpp"

namespace {

constexpr const char* ImageFolder = "/image";

// The image is written to the current directory, as on a PC.
void enterImageFolder() {
  ::mkdir(ImageFolder, 0777);
  ::chdir(ImageFolder);
}

}  // namespace

extern "C" {

// The whole dialogue at the page's keyboard and grid; the exit status.
EMSCRIPTEN_KEEPALIVE int kavolt_run_at_keyboard() {
  enterImageFolder();
  kavolt::WebTerminal terminal;
  return kavolt::runProgram(terminal);
}

// The plain mode on a plan file: its bytes are the keys, each screen goes
// to standard output as plain text when it is cleared (the page shows that
// transcript), and the grid shows the screens as they pass.
EMSCRIPTEN_KEEPALIVE int kavolt_run_plan(const char* planPath) {
  const int plan = ::open(planPath, O_RDONLY);
  if (plan < 0) {
    std::fprintf(stderr, "kavolt: %s: cannot open the plan file\n", planPath);
    return 2;
  }
  enterImageFolder();
  kavolt::InputLines lines(plan);
  kavolt::PlainTranscript transcript(stdout, true);
  kavolt::WebScreenOutput grid;
  kavolt::BothOutputs screens(grid, transcript);
  const kavolt::PlanRunResult run = kavolt::runPlanProgram(lines, screens);
  ::close(plan);
  // As the command says it once the run is over.
  for (const std::string& message : run.messages) std::fprintf(stderr, "kavolt: %s\n", message.c_str());
  return run.exitStatus == 0 && transcript.failed() ? 1 : run.exitStatus;
}

// The key table for the page's key handler, which may ask while the run
// waits for a key: KeyboardEvent.key and .code go into these two buffers
// (UTF-8, ended by a zero byte), the modifiers are 1 Ctrl, 2 Alt, 4 Shift,
// 8 Meta.
constexpr int DomKeyTextSize = 64;
char domKeyTexts[2][DomKeyTextSize];

EMSCRIPTEN_KEEPALIVE char* kavolt_dom_key_buffers() { return &domKeyTexts[0][0]; }

EMSCRIPTEN_KEEPALIVE int kavolt_read_dom_key(int modifierBits) {
  domKeyTexts[0][DomKeyTextSize - 1] = '\0';
  domKeyTexts[1][DomKeyTextSize - 1] = '\0';
  return kavolt::packedDomKeyReading(domKeyTexts[0], domKeyTexts[1], modifierBits);
}

}  // extern "C"
