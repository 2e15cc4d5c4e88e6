// SPDX-License-Identifier: GPL-3.0-or-later
#include "fatal/ending_signals.hpp"

namespace kavolt {
namespace {

constexpr int FromOutside[] = {SIGHUP,  SIGINT,    SIGQUIT, SIGTERM, SIGUSR1, SIGUSR2,   SIGPIPE,
                               SIGALRM, SIGVTALRM, SIGPROF, SIGIO,   SIGPWR,  SIGSTKFLT, SIGXCPU};
// A fault of the program's own is delivered even while blocked; SIGXFSZ
// comes from the write itself, which ignores it instead (the write then
// fails with "Disk full").
constexpr int OfTheProgramItself[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGTRAP, SIGSYS, SIGABRT, SIGXFSZ};

}  // namespace

sigset_t signalsFromOutside() {
  sigset_t set;
  sigemptyset(&set);
  for (const int signal : FromOutside) sigaddset(&set, signal);
  // The real-time signals end the process by default too. (The C library
  // keeps the lowest ones for itself and starts SIGRTMIN above them.)
  for (int signal = SIGRTMIN; signal <= SIGRTMAX; ++signal) sigaddset(&set, signal);
  return set;
}

sigset_t endingSignals() {
  sigset_t set = signalsFromOutside();
  for (const int signal : OfTheProgramItself) sigaddset(&set, signal);
  return set;
}

}  // namespace kavolt
