// SPDX-License-Identifier: GPL-3.0-or-later
#include "fatal/ending_signals.hpp"

#include <unistd.h>

#include <iterator>

namespace kavolt {
namespace {

constexpr int FromOutside[] = {SIGHUP,  SIGINT,    SIGQUIT, SIGTERM, SIGUSR1, SIGUSR2,   SIGPIPE,
                               SIGALRM, SIGVTALRM, SIGPROF, SIGIO,   SIGPWR,  SIGSTKFLT, SIGXCPU};
constexpr int OfAFault[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGTRAP, SIGSYS, SIGABRT};

sigset_t setOf(const int* first, const int* last) {
  sigset_t set;
  sigemptyset(&set);
  for (; first != last; ++first) sigaddset(&set, *first);
  return set;
}

}  // namespace

sigset_t signalsFromOutside() {
  sigset_t set = setOf(std::begin(FromOutside), std::end(FromOutside));
  // The real-time signals end the process by default too. (The C library
  // keeps the lowest ones for itself and starts SIGRTMIN above them.)
  for (int signal = SIGRTMIN; signal <= SIGRTMAX; ++signal) sigaddset(&set, signal);
  return set;
}

sigset_t signalsOfAFault() { return setOf(std::begin(OfAFault), std::end(OfAFault)); }

bool sentByAnotherProcess(const siginfo_t& info) {
  // A code above zero is the kernel's own: a fault of this process, or
  // SI_KERNEL. Zero and below are sent. kill (SI_USER) and tgkill
  // (SI_TKILL) carry a sender that the kernel writes in, so only there does
  // the process's own id mean its own abort() or raise(). Every other code
  // below zero (SI_QUEUE, SI_MESGQ, SI_TIMER, SI_ASYNCIO, ...) may come
  // from rt_sigqueueinfo, whose sender writes the whole record, its id
  // included: the process itself never sends one of those.
  if (info.si_code > 0) return false;
  if (info.si_code == SI_USER || info.si_code == SI_TKILL) return info.si_pid != ::getpid();
  return true;
}

sigset_t endingSignals() {
  sigset_t set = signalsFromOutside();
  for (const int signal : OfAFault) sigaddset(&set, signal);
  sigaddset(&set, SIGXFSZ);
  return set;
}

}  // namespace kavolt
