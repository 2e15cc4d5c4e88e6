// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The signals whose default action ends the process, in three kinds. Those
// that only ever come from outside (kill, the terminal, timers and CPU
// limits, a parent) are held back while the image file is written, so that
// they cannot tear it. Those of a fault (a crash, abort()) come either from
// the program itself, which cannot wait, or from another process's kill,
// which can: the image file tells them apart as they arrive. SIGXFSZ comes
// from a write past the file-size limit. Every kind gives the terminal back
// before the process ends. SIGKILL is none of them: nothing can catch or
// hold it.

#include <signal.h>

namespace kavolt {

// SIGHUP, SIGINT, SIGQUIT, SIGTERM, SIGUSR1, SIGUSR2, SIGPIPE, SIGALRM,
// SIGVTALRM, SIGPROF, SIGIO, SIGPWR, SIGSTKFLT, SIGXCPU and the real-time
// signals.
sigset_t signalsFromOutside();

// SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGTRAP, SIGSYS and SIGABRT. The kernel
// delivers a fault's own signal even while it is blocked, and then without
// any handler: these are never blocked, only caught.
sigset_t signalsOfAFault();

// True when the signal that `info` describes was sent by another process
// (kill, sigqueue, tgkill, or any record of a code below zero that
// rt_sigqueueinfo hands over), false when the kernel raised it for
// something this process did or when the process sent it to itself
// (abort, raise).
bool sentByAnotherProcess(const siginfo_t& info);

// Every kind together, SIGXFSZ included.
sigset_t endingSignals();

}  // namespace kavolt
