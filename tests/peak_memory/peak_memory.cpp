// SPDX-License-Identifier: GPL-3.0-or-later
// peak_memory FILE PROGRAM [ARGUMENT...]: runs PROGRAM with this process's
// standard streams, writes its peak resident set in KiB (from wait4) to
// FILE, and ends as PROGRAM ended.
//
// A process's peak resident set includes that of the process it was forked
// from, so a program forked straight from a large test process would show
// the test's memory. Forked from this small one, it shows its own.
//
// Under AddressSanitizer freed memory is held back in a quarantine of 256 MB
// before it is used again, so that a use after free is caught; a run that
// frees millions of small strings then shows the quarantine as its peak. A
// measured run gets a quarantine of 1 MB, and shows what the program keeps.

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fputs("usage: peak_memory FILE PROGRAM [ARGUMENT...]\n", stderr);
    return 2;
  }
  const pid_t child = ::fork();
  if (child < 0) {
    std::perror("peak_memory: fork");
    return 1;
  }
  if (child == 0) {
    const char* options = std::getenv("ASAN_OPTIONS");
    const std::string measured = std::string(options ? options : "") + (options ? ":" : "") + "quarantine_size_mb=1";
    ::setenv("ASAN_OPTIONS", measured.c_str(), 1);
    ::execv(argv[2], argv + 2);
    ::_exit(127);
  }
  int status = 0;
  rusage usage{};
  while (::wait4(child, &status, 0, &usage) < 0)
    if (errno != EINTR) {
      std::perror("peak_memory: wait4");
      return 1;
    }
  if (std::FILE* out = std::fopen(argv[1], "w")) {
    std::fprintf(out, "%ld\n", usage.ru_maxrss);
    std::fclose(out);
  }
  if (WIFSIGNALED(status)) {
    ::signal(WTERMSIG(status), SIG_DFL);
    ::raise(WTERMSIG(status));
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}
