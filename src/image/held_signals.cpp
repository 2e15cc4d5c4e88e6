// SPDX-License-Identifier: GPL-3.0-or-later
#include "image/held_signals.hpp"

#include "fatal/ending_signals.hpp"

namespace kavolt {
namespace {

// What the handler of a fault's signal needs: the actions it stands in
// for, and what it has kept. Written only while no such handler is
// installed, or from the handler itself.
struct FaultSignalRecord {
  struct sigaction previous[NSIG] = {};
  bool installed[NSIG] = {};
  volatile sig_atomic_t kept = 0;         // a signal sent from outside, raised again on release
  volatile sig_atomic_t lettingThrough = 0;  // in a wait that any signal may end
};
FaultSignalRecord faults;

// As if this handler had never been there: the action that was, at once.
// Inside the handler the signal is blocked and arrives as the handler
// returns; a fault of the program's own would also come again at the same
// instruction.
void passOn(int signal) {
  if (faults.installed[signal]) {
    faults.installed[signal] = false;
    sigaction(signal, &faults.previous[signal], nullptr);
  }
  raise(signal);
}

extern "C" void holdOrPassOn(int signal, siginfo_t* info, void*) {
  if (!faults.lettingThrough && sentByAnotherProcess(*info)) {
    if (faults.kept == 0) faults.kept = signal;
    return;
  }
  passOn(signal);
}

void installFaultHandlers() {
  const sigset_t fault = signalsOfAFault();
  faults.kept = 0;
  faults.lettingThrough = 0;
  for (int signal = 1; signal < NSIG; ++signal) {
    faults.installed[signal] = false;
    if (sigismember(&fault, signal) != 1) continue;
    struct sigaction current {};
    sigaction(signal, nullptr, &current);
    // Ignored by whoever started us: nothing to hold.
    if (!(current.sa_flags & SA_SIGINFO) && current.sa_handler == SIG_IGN) continue;
    struct sigaction action {};
    action.sa_sigaction = holdOrPassOn;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_SIGINFO;
    faults.installed[signal] = sigaction(signal, &action, &faults.previous[signal]) == 0;
  }
}

void restoreFaultActions() {
  for (int signal = 1; signal < NSIG; ++signal)
    if (faults.installed[signal]) {
      faults.installed[signal] = false;
      sigaction(signal, &faults.previous[signal], nullptr);
    }
}

// A kept signal takes effect now, by the action put back.
void raiseKept() {
  const int kept = faults.kept;
  faults.kept = 0;
  if (kept != 0) raise(kept);
}

}  // namespace

HeldSignals::HeldSignals() {
  const sigset_t ending = signalsFromOutside();
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  // Neither call can fail with these arguments.
  sigprocmask(SIG_BLOCK, &ending, &previousMask_);
  sigaction(SIGXFSZ, &ignore, &previousFileSizeAction_);
  installFaultHandlers();
  holding_ = true;
}

void HeldSignals::release() {
  if (!holding_) return;
  holding_ = false;
  restoreFaultActions();
  // A SIGXFSZ raised while it was ignored was dropped, none is pending.
  sigaction(SIGXFSZ, &previousFileSizeAction_, nullptr);
  sigprocmask(SIG_SETMASK, &previousMask_, nullptr);
  raiseKept();
}

HeldSignals::LetThrough::LetThrough(HeldSignals& held) {
  sigprocmask(SIG_SETMASK, &held.previousMask_, &held_);
  faults.lettingThrough = 1;
  // One kept so far ends the run now, as the others let through do.
  if (const int kept = faults.kept; kept != 0) {
    faults.kept = 0;
    passOn(kept);
  }
}

HeldSignals::LetThrough::~LetThrough() {
  faults.lettingThrough = 0;
  sigprocmask(SIG_SETMASK, &held_, nullptr);
}

}  // namespace kavolt
