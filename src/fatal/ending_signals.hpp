// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The signals whose default action ends the process, in two kinds. Those
// sent from outside (kill, the terminal, timers and CPU limits, a parent)
// are held back while the image file is written, so that they cannot tear
// it. Those that the program brings upon itself (a crash, abort(), a write
// past the file-size limit) cannot wait. Either kind gives the terminal back
// before the process ends. SIGKILL is neither: nothing can catch or hold it.

#include <signal.h>

namespace kavolt {

// SIGHUP, SIGINT, SIGQUIT, SIGTERM, SIGUSR1, SIGUSR2, SIGPIPE, SIGALRM,
// SIGVTALRM, SIGPROF, SIGIO, SIGPWR, SIGSTKFLT, SIGXCPU and the real-time
// signals.
sigset_t signalsFromOutside();

// Both kinds together.
sigset_t endingSignals();

}  // namespace kavolt
