// SPDX-License-Identifier: GPL-3.0-or-later
// Terminal benchmarks: the built program in a pseudo-terminal, read back
// through the end-to-end tests' terminal emulator, measured against two
// minimal programs run the same way in the same run: a raw-mode echo and a
// program that prints one line. Prints its measurements; asserts nothing.
//
//   keystroke to echo   median time from writing a key to the master until
//                       its cell shows the character, kavolt / raw echo
//                       (key for key in turn; the ratio's spread over
//                       blocks of 50 keys), and the time kavolt adds to
//                       the raw echo's: the ratio moves with the
//                       pseudo-terminal's own cost, the difference is the
//                       program's; and the CPU time each takes per key
//   lone Esc            Esc typed after a line until the line is erased
//   bytes per shown     bytes written over a whole typical run / non-blank
//                       cells of each distinct screen (each screen as it
//                       stands just before it is cleared)
//   start               start until the first complete screen (the prompt,
//                       cursor after it) / start until the one line shows
//   peak memory         largest resident set of a whole typical run
//
// kavolt_terminal_bench [file]: with a file name, the bytes of the typical
// run are written there too, for a look at what each frame sends.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "e2e/process_probe.hpp"
#include "e2e/screen_landmarks.hpp"
#include "e2e/temporary_directory.hpp"
#include "e2e/terminal_session.hpp"
#include "figures.hpp"
#include "paired_ratio.hpp"

namespace kavolt::testing {
namespace {

using Clock = std::chrono::steady_clock;

constexpr int PromptRow = CallSignRow;
constexpr int InputColumn = CallSignColumn;

constexpr int EchoKeys = 1250;
constexpr int EscapeRepeats = 100;
constexpr int StartRepeats = 50;

double milliseconds(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

using kavolt::bench::blockRatios;
using kavolt::bench::median;
using kavolt::bench::percentile;
using kavolt::bench::ratioText;

// The pairs of timings taken in turn make blocks of these many, each block
// one ratio: the spread of those shows how far the ratio can be trusted.
constexpr std::size_t EchoKeysPerBlock = 50;
constexpr std::size_t StartsPerBlock = 5;

[[noreturn]] void fail(const std::string& what, const TerminalSession& session) {
  std::fprintf(stderr, "terminal bench: %s\n%s", what.c_str(), session.dump().c_str());
  std::exit(1);
}

SessionOptions optionsIn(const TemporaryDirectory& directory, const std::string& program = {}) {
  SessionOptions options;
  options.workingDirectory = directory.path();
  options.program = program;
  return options;
}

void awaitScreen(TerminalSession& session, const Landmark& landmark) {
  if (!waitForScreen(session, landmark)) fail(std::string("no ") + landmark.screen, session);
}

void awaitPrompt(TerminalSession& session) { awaitScreen(session, CallSignScreen); }

// Types a character at (row, column), timing it until its cell shows it,
// then takes it back with Backspace and waits for the blank cell.
void timeEcho(TerminalSession& session, int row, int column, char key, std::vector<double>& times) {
  const auto start = Clock::now();
  session.type(std::string(1, key));
  if (!session.waitFor([&] { return session.cell(row, column).character == static_cast<char32_t>(key); }))
    fail("no echo", session);
  times.push_back(milliseconds(Clock::now() - start));
  session.type("\x7f");
  if (!session.waitFor([&] { return session.cell(row, column).character == U' ' && session.cursorColumn() == column; }))
    fail("no erase", session);
}

// CPU time a process has used so far, in nanoseconds (scheduler accounting).
double cpuNanoseconds(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/schedstat");
  double ns = 0;
  in >> ns;
  return ns;
}

struct EchoResult {
  std::vector<double> program, raw;
  double programCpuPerKey = 0, rawCpuPerKey = 0;  // microseconds, the Backspaces included
};

EchoResult measureEcho(const TemporaryDirectory& directory) {
  TerminalSession program(optionsIn(directory));
  awaitPrompt(program);
  TerminalSession raw(optionsIn(directory, RAW_ECHO_BINARY));
  // Its first read comes after raw mode is set: before, the terminal would
  // echo by itself.
  if (!raw.waitFor([&] { return waitingForInput(raw.pid()); })) fail("the raw echo does not read", raw);
  EchoResult result;
  const double programBefore = cpuNanoseconds(program.pid());
  const double rawBefore = cpuNanoseconds(raw.pid());
  // Key for key in turn, so that the machine's load meets both alike.
  for (int i = 0; i < EchoKeys; ++i) {
    const char key = static_cast<char>('a' + i % 26);
    timeEcho(program, PromptRow, InputColumn, key, result.program);
    timeEcho(raw, 1, 1, key, result.raw);
  }
  const double programCpu = cpuNanoseconds(program.pid()) - programBefore;
  const double rawCpu = cpuNanoseconds(raw.pid()) - rawBefore;
  const double keys = 2.0 * EchoKeys;
  result.programCpuPerKey = programCpu / keys / 1000;
  result.rawCpuPerKey = rawCpu / keys / 1000;
  return result;
}

std::vector<double> measureLoneEscape(const TemporaryDirectory& directory) {
  TerminalSession session(optionsIn(directory));
  awaitPrompt(session);
  std::vector<double> times;
  for (int i = 0; i < EscapeRepeats; ++i) {
    session.type("abc");
    if (!session.waitForRow(PromptRow, callSignRowWith("abc"))) fail("no line", session);
    const auto start = Clock::now();
    session.type("\x1b");
    if (!waitForScreen(session, CallSignScreen)) fail("Esc did not erase the line", session);
    times.push_back(milliseconds(Clock::now() - start));
  }
  return times;
}

struct StartResult {
  std::vector<double> program, oneLine;
};

StartResult measureStart(const TemporaryDirectory& directory) {
  StartResult result;
  for (int i = 0; i < StartRepeats; ++i) {
    {
      const auto start = Clock::now();
      TerminalSession session(optionsIn(directory));
      awaitPrompt(session);
      result.program.push_back(milliseconds(Clock::now() - start));
    }
    {
      const auto start = Clock::now();
      TerminalSession session(optionsIn(directory, PRINT_LINE_BINARY));
      if (!session.waitForRow(1, "kavolt")) fail("no line", session);
      result.oneLine.push_back(milliseconds(Clock::now() - start));
      session.waitForExit();
    }
  }
  return result;
}

int nonBlankCells(const TerminalSession& session) {
  int count = 0;
  for (int row = 1; row <= session.rows(); ++row)
    for (int column = 1; column <= session.columns(); ++column)
      if (session.cell(row, column).character != U' ') ++count;
  return count;
}

struct FullRunResult {
  std::string output;
  std::size_t bytes = 0;
  int shownCells = 0;
  int keys = 0;
  long peakKiB = 0;
};

// The typical run, key by key as a user types: each key is read before
// the next is typed.
FullRunResult measureFullRun(const TemporaryDirectory& directory) {
  TerminalSession session(optionsIn(directory));
  FullRunResult result;
  auto key = [&](const std::string& bytes) {
    if (!typeAndAwaitRead(session, bytes)) fail("key not read: " + bytes, session);
    ++result.keys;
  };
  // Each screen is counted as it stands when the key that clears it comes.
  auto count = [&](const std::function<bool()>& complete, const char* what) {
    if (!session.waitFor(complete)) fail(std::string("no ") + what, session);
    result.shownCells += nonBlankCells(session);
  };
  auto countScreen = [&](const Landmark& landmark) {
    count([&] { return shows(session, landmark); }, landmark.screen);
  };
  awaitPrompt(session);
  for (const char c : std::string("pa0xxx")) key(std::string(1, c));
  count([&] { return session.rowText(PromptRow) == callSignRowWith("pa0xxx"); }, "call sign");
  key("\r");
  countScreen(WiringPage);
  key("x");
  countScreen(RegulatorPage);
  key("x");
  countScreen(ContactsPage);
  key("x");
  std::vector<std::string> entries = {"145.000", "145.600"};
  entries.resize(40);
  for (std::size_t i = 0; i < entries.size(); ++i) {
    for (const char c : entries[i]) key(std::string(1, c));
    if (i + 1 < entries.size()) {
      key("\r");
      continue;
    }
    // The last Enter ends the run: it is only typed.
    count([&] { return session.cursorRow() == 22 && session.cursorColumn() == 46; }, "last entry");
    session.type("\r");
    ++result.keys;
  }
  const auto status = session.waitForExit();
  if (!status || *status != exitedWith(0)) fail("the run did not end well", session);
  result.output = session.output();
  result.bytes = result.output.size();
  result.peakKiB = session.usage() ? session.usage()->ru_maxrss : 0;
  return result;
}

void report(kavolt::bench::FiguresSection& figures, const char* measure, const std::string& value,
            const std::string& goal, bool met) {
  figures.row({measure, value, goal, goal.empty() ? "" : met ? "met" : "**missed**"});
  std::printf("%-34s %-56s %-14s %s\n", measure, value.c_str(), goal.c_str(),
              goal.empty() ? ""
              : met        ? "met"
                           : "MISSED");
}

std::string format(const char* pattern, double a, double b = 0, double c = 0) {
  char text[128];
  std::snprintf(text, sizeof text, pattern, a, b, c);
  return text;
}

}  // namespace
}  // namespace kavolt::testing

int main(int argc, char** argv) {
  using namespace kavolt::testing;
  TemporaryDirectory directory;

  const EchoResult echo = measureEcho(directory);
  const std::vector<double> escape = measureLoneEscape(directory);
  const StartResult start = measureStart(directory);
  const FullRunResult run = measureFullRun(directory);
  if (argc > 1)
    if (std::FILE* out = std::fopen(argv[1], "wb")) {
      std::fwrite(run.output.data(), 1, run.output.size(), out);
      std::fclose(out);
    }

  std::printf("%-34s %-56s %-14s %s\n", "measure", "result", "goal", "");
  kavolt::bench::FiguresSection figures("Terminal",
                                        "`kavolt_terminal_bench`: the program in a pseudo-terminal under libvterm, "
                                        "beside a raw-mode echo and a one-line program in turn",
                                        {"measure", "result", "goal", ""});
  const kavolt::bench::RatioSpread echoRatio = blockRatios(echo.program, echo.raw, EchoKeysPerBlock);
  report(figures, "keystroke to echo (median)",
         format("%.3f ms vs raw echo %.3f ms: ", median(echo.program), median(echo.raw)) + ratioText(echoRatio),
         "<= 1.5", echoRatio.median <= 1.5);
  report(figures, "added to the raw echo (median)", format("%.1f us", 1000 * (median(echo.program) - median(echo.raw))), "", true);
  report(figures, "keystroke to echo (90th pct.)",
         format("%.3f ms vs raw echo %.3f ms", percentile(echo.program, 0.9), percentile(echo.raw, 0.9)), "", true);
  report(figures, "CPU time a key", format("%.1f us vs raw echo %.1f us", echo.programCpuPerKey, echo.rawCpuPerKey), "", true);
  report(figures, "lone Esc to erased line (median)", format("%.1f ms (90th pct. %.1f ms)", median(escape), percentile(escape, 0.9)),
         "< 30 ms", median(escape) < 30);
  const double bytesRatio = static_cast<double>(run.bytes) / run.shownCells;
  report(figures, "bytes per shown character",
         format("%.0f bytes / %.0f cells: %.2f", static_cast<double>(run.bytes), run.shownCells, bytesRatio), "<= 2",
         bytesRatio <= 2);
  report(figures, "", format("(%.0f keys, %.1f bytes a key)", run.keys, static_cast<double>(run.bytes) / run.keys), "", true);
  const kavolt::bench::RatioSpread startRatio = blockRatios(start.program, start.oneLine, StartsPerBlock);
  report(figures, "start to first screen (median)",
         format("%.2f ms vs one line %.2f ms: ", median(start.program), median(start.oneLine)) + ratioText(startRatio),
         "", true);
  report(figures, "peak resident memory, full run", format("%.1f MiB", run.peakKiB / 1024.0), "< 8 MiB", run.peakKiB < 8 * 1024);
  figures.write();
  return 0;
}
