// SPDX-License-Identifier: GPL-3.0-or-later
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>
#include <string_view>

#include "command/run_process.hpp"
#include "fatal/exit_status.hpp"
#include "textnum/catalog_folder.hpp"
#include "textnum/installed_catalog.hpp"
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

// Whether the messages' locale is the C locale in some character set
// (C, POSIX, C.UTF-8) with no LANGUAGE list: it has no catalog, the code's
// English is its messages, and the catalog folder is not searched for one.
// (With LANGUAGE set, its list stands in C.UTF-8, as gettext has it.)
bool messagesAreTheCode(const char* messages) {
  const char* languages = std::getenv("LANGUAGE");
  if (languages && *languages) return false;
  const std::string_view name = messages ? messages : "C";
  return name == "C" || name == "POSIX" || name.starts_with("C.");
}

// Messages, --help and the system's error texts in the user's language,
// from the program's own catalogs (textnum/catalog_folder.hpp). Only the
// two categories the program uses are taken from the user's locale: the
// character type, which decides UTF-8 on the terminal and in the transcript
// and the character set the messages are written in, and the messages'
// language. Every other category stays "C": numbers keep their decimal
// point in every locale, as scripts read them, and no other category's
// file is loaded.
void speakTheUsersLanguage() {
  std::setlocale(LC_CTYPE, "");
  if (messagesAreTheCode(std::setlocale(LC_MESSAGES, ""))) {
    kavolt::translateNothing();
    return;
  }
  const kavolt::CatalogPlaces places{KAVOLT_MESSAGE_DOMAIN, KAVOLT_CATALOG_LANGUAGES, KAVOLT_LOCALE_DIR_FROM_PROGRAM,
                                     KAVOLT_LOCALE_DIR};
  const std::string folder =
      kavolt::catalogFolder(places, std::getenv("KAVOLT_LOCALEDIR"), kavolt::runningProgramFolder());
  if (auto catalog = kavolt::installedCatalog(folder, KAVOLT_MESSAGE_DOMAIN, kavolt::usersMessageLocale()))
    kavolt::translateWithCatalog(std::move(*catalog));
  else kavolt::translateNothing();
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
