#include "command/standard_streams.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <clocale>
#include <cstdio>
#include <cstring>
#include <langinfo.h>

#include "console/ncurses/ncurses_terminal.hpp"
#include "console/plain_streams.hpp"
#include "flow/program.hpp"

namespace kavolt {
namespace {

// A new descriptor, for reading and writing, of the terminal that `fd` is.
int openSameTerminal(int fd) {
  const char* name = ttyname(fd);
  return name == nullptr ? -1 : ::open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
}

bool localeIsUtf8() {
  std::setlocale(LC_CTYPE, "");
  return std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
}

}  // namespace

int runOnStandardStreams() {
  const bool keysFromTerminal = isatty(STDIN_FILENO);
  const bool screensToTerminal = isatty(STDOUT_FILENO);
  if (keysFromTerminal && screensToTerminal) {
    NcursesTerminal terminal;
    return runProgram(terminal);
  }
  if (!keysFromTerminal && !screensToTerminal) {
    PlainKeyInput keys(STDIN_FILENO);
    PlainTranscript screens(stdout, localeIsUtf8());
    JoinedTerminal terminal(keys, screens);
    return runProgram(terminal);
  }
  // One half is redirected, the other is a terminal. ncurses needs both
  // directions of that terminal: open it once more.
  const int terminalFd = openSameTerminal(keysFromTerminal ? STDIN_FILENO : STDOUT_FILENO);
  if (terminalFd < 0) {
    std::fputs("kavolt: cannot open the terminal a second time\n", stderr);
    return 2;
  }
  if (keysFromTerminal) {
    // Typed at the terminal, which shows every screen; the transcript goes
    // to standard output.
    NcursesTerminal terminal(STDIN_FILENO, terminalFd);
    PlainTranscript transcript(stdout, localeIsUtf8());
    BothOutputs screens(terminal, transcript);
    JoinedTerminal joined(terminal, screens);
    const int status = runProgram(joined);
    ::close(terminalFd);
    return status;
  }
  // Keys from a plan file, screens on the terminal.
  PlainKeyInput keys(STDIN_FILENO);
  NcursesTerminal terminal(terminalFd, STDOUT_FILENO);
  JoinedTerminal joined(keys, terminal);
  const int status = runProgram(joined);
  ::close(terminalFd);
  return status;
}

}  // namespace kavolt
