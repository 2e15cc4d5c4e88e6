// SPDX-License-Identifier: GPL-3.0-or-later
#include <fcntl.h>
#include <unistd.h>

#include <libintl.h>

#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <new>

#include "command/run_process.hpp"
#include "fatal/exit_status.hpp"
#include "textnum/translation.hpp"

namespace {

// A standard descriptor that was closed at start (`kavolt <&-`, `>&-`)
// would go to the first file the run opens: the terminal opened again,
// whose keys would then be read as a plan, or the image, into which the
// screens would then be written. Each gets /dev/null first; false when not
// even that can be opened.
bool openClosedStandardDescriptors() {
  for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
    if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    // The lower ones are open, so the open takes this one.
    if (open("/dev/null", fd == STDIN_FILENO ? O_RDONLY : O_WRONLY) != fd) return false;
  }
  return true;
}

// As coreutils' close_stdout does for its output: a message that did not
// reach standard error (a full disk, a closed pipe) leaves whoever started
// the run without its warning or its reason, so a success is no success.
int checkedStandardError(int status) {
  const bool lost = std::fflush(stderr) != 0 || std::ferror(stderr) != 0;
  return lost && status == kavolt::ExitSuccess ? kavolt::ExitFailure : status;
}

// Messages, --help and the system's error texts in the user's language,
// from the installed catalog (or the one in KAVOLT_LOCALEDIR: a build tree's,
// for its tests). Numbers stay the program's own: a decimal point in every
// locale, as scripts read them. The character type decides UTF-8 on the
// terminal and in the transcript; gettext writes the catalog's texts in its
// character set.
void speakTheUsersLanguage() {
  std::setlocale(LC_ALL, "");
  std::setlocale(LC_NUMERIC, "C");
  const char* directory = std::getenv("KAVOLT_LOCALEDIR");
  bindtextdomain(KAVOLT_MESSAGE_DOMAIN, directory && *directory ? directory : KAVOLT_LOCALE_DIR);
  kavolt::translateWithGettext(KAVOLT_MESSAGE_DOMAIN);
}

}  // namespace

int main(int argc, char** argv) {
  if (!openClosedStandardDescriptors()) return kavolt::ExitFailure;
  speakTheUsersLanguage();
  try {
    return checkedStandardError(kavolt::runProcess(argc, argv));
  } catch (const std::bad_alloc&) {
    // Not even the console could be set up; a run that got that far has
    // shown its own report.
    std::fputs(kavolt::translated("kavolt: out of memory\n"), stderr);
    return kavolt::ExitFailure;
  }
}
