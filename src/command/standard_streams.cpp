// SPDX-License-Identifier: GPL-3.0-or-later
#include "command/standard_streams.hpp"

#include <fcntl.h>
#include <langinfo.h>
#include <signal.h>
#include <unistd.h>

#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

#include "command/plan_run.hpp"
#include "console/input_lines.hpp"
#include "console/ncurses/ncurses_terminal.hpp"
#include "console/plain_streams.hpp"
#include "fatal/exit_status.hpp"
#include "fatal/fatal_error.hpp"
#include "flow/program.hpp"
#include "textnum/text.hpp"

namespace kavolt {
namespace {

// A run that found no terminal it could use showed no screen and wrote no
// file: it ends as a wrong command line does.
constexpr int NoUsableTerminalStatus = ExitUsage;

// The messages of this step are for the person at the terminal, who reads
// the program's screens: they are in the screens' language.
int refuseTerminal(const std::string& what) {
  writeNote({NoteKind::Error, "", 0, 0, what});
  return NoUsableTerminalStatus;
}

int refuseTerminalType() {
  const char* type = std::getenv("TERM");
  const std::string what = type == nullptr || *type == '\0'
                               // TRANSLATORS: Dutch in every language, as the screens this run would
                               // have shown are; the refusal page's voice ("ik") is the program's.
                               ? say("een terminal zonder type (TERM is leeg) kan ik niet besturen")
                               // TRANSLATORS: as above, Dutch on purpose.
                               : say("een terminal van het type {1} kan ik niet besturen", {quotedForMessage(type)});
  writeNote({NoteKind::Error, "", 0, 0,
             // TRANSLATORS: Dutch on purpose, in the screens' language.
             say("{1}; start kavolt in een terminal van een bekend type (bijvoorbeeld TERM=xterm-256color)"
                 " of geef het kanaalplan als bestand: kavolt < plan.txt",
                 {what})});
  return NoUsableTerminalStatus;
}

// The terminal behind `fd` opened once more, for reading and writing:
// ncurses needs both directions of it when one standard stream is
// redirected.
class SameTerminal {
 public:
  explicit SameTerminal(int fd) {
    const char* name = ttyname(fd);
    fd_ = name == nullptr ? -1 : ::open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
  }
  ~SameTerminal() {
    if (fd_ >= 0) ::close(fd_);
  }
  SameTerminal(const SameTerminal&) = delete;
  SameTerminal& operator=(const SameTerminal&) = delete;
  int fd() const { return fd_; }

 private:
  int fd_;
};

bool localeIsUtf8() { return std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0; }

// The ncurses backend on one terminal, keys from `inputFd` and screens to
// `outputFd`; false, after a message, when it cannot be set up.
bool startTerminal(std::optional<NcursesTerminal>& terminal, int inputFd, int outputFd,
                   TerminalKeys keys = TerminalKeys::Dialogue) {
  try {
    terminal.emplace(inputFd, outputFd, keys);
    return true;
  } catch (const FatalError& error) {
    // Before the first screen, the report has nowhere to go but here.
    // TRANSLATORS: Dutch on purpose, in the screens' language.
    writeNote({NoteKind::Error, "", 0, 0, say("de terminal is niet in gebruik te nemen ({1})", {error.what()})});
    return false;
  }
}

// A run typed at the terminal; its screens to `transcript` too, if given,
// and then its report to standard error as well.
int runOnTerminal(int inputFd, int outputFd, ScreenOutput* transcript) {
  std::string failure;
  Notes written;
  int status;
  {
    std::optional<NcursesTerminal> terminal;
    if (!startTerminal(terminal, inputFd, outputFd)) return NoUsableTerminalStatus;
    std::optional<BothOutputs> both;
    if (transcript != nullptr) both.emplace(*terminal, *transcript);
    JoinedTerminal joined(*terminal, both ? static_cast<ScreenOutput&>(*both) : *terminal);
    status = runProgram(joined, &failure, &written);
  }
  // Once no terminal is driven any more; what the report's old words do not
  // tell before the report.
  writeNotes(written);
  if (transcript != nullptr) reportFailure(failure);
  return status;
}

// Keys from the plan, every screen drawn on the terminal, whose Ctrl+C and
// quit key stop the run as they stop any program; what the run has to say
// goes out once no terminal is driven any more.
int runPlanOnTerminal(InputLines& plan, int inputFd, int outputFd) {
  PlanRunResult run;
  {
    std::optional<NcursesTerminal> terminal;
    if (!startTerminal(terminal, inputFd, outputFd, TerminalKeys::SignalsOnly)) return NoUsableTerminalStatus;
    run = runPlanProgram(plan, *terminal);
  }
  return reportPlanRun(run);
}

// A transcript on standard output must not cost the image: a reader that
// went away (`| head -1`) or a file-size limit would otherwise end the run
// by a signal before the file is written. Ignored, they make the write fail,
// which the transcript reports.
void ignoreSignalsOfTheTranscript() {
  std::signal(SIGPIPE, SIG_IGN);
  std::signal(SIGXFSZ, SIG_IGN);
}

}  // namespace

int runOnStandardStreams() {
  // The character type is the user's (main sets the whole locale but the
  // numbers' for the messages; a caller without main gets it here): it
  // decides UTF-8 input and output, on the terminal and in the transcript.
  // Numbers are read and written by the program's own rules, never by a
  // locale's decimal comma.
  std::setlocale(LC_CTYPE, "");
  const bool keysFromTerminal = isatty(STDIN_FILENO);
  const bool screensToTerminal = isatty(STDOUT_FILENO);

  if (!keysFromTerminal) {
    InputLines plan(STDIN_FILENO);
    if (screensToTerminal && NcursesTerminal::canDrive(STDOUT_FILENO)) {
      const SameTerminal terminal(STDOUT_FILENO);
      if (terminal.fd() < 0) return refuseTerminal(say("kan de terminal niet nog eens openen"));
      return runPlanOnTerminal(plan, terminal.fd(), STDOUT_FILENO);
    }
    // No terminal at all, or one that cannot be driven: the screens go out
    // as plain text, wherever standard output goes.
    ignoreSignalsOfTheTranscript();
    PlainTranscript screens(stdout, localeIsUtf8());
    return runPlanToTranscript(plan, screens).exitStatus;
  }

  // Keys typed at the terminal, which shows every screen.
  if (!NcursesTerminal::canDrive(STDIN_FILENO)) return refuseTerminalType();
  if (screensToTerminal) return runOnTerminal(STDIN_FILENO, STDOUT_FILENO, nullptr);
  // Standard output is redirected: it gets the transcript.
  const SameTerminal terminal(STDIN_FILENO);
  if (terminal.fd() < 0) return refuseTerminal(say("kan de terminal niet nog eens openen"));
  ignoreSignalsOfTheTranscript();
  PlainTranscript transcript(stdout, localeIsUtf8());
  transcript.holdFailureReport();
  const int status = runOnTerminal(STDIN_FILENO, terminal.fd(), &transcript);
  transcript.sayHeldFailure();
  return statusWith(transcript, status);
}

}  // namespace kavolt
