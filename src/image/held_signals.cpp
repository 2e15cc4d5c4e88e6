// SPDX-License-Identifier: GPL-3.0-or-later
#include "image/held_signals.hpp"

#include "fatal/ending_signals.hpp"

namespace kavolt {

HeldSignals::HeldSignals() {
  const sigset_t ending = signalsFromOutside();
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  // Neither call can fail with these arguments.
  sigprocmask(SIG_BLOCK, &ending, &previousMask_);
  sigaction(SIGXFSZ, &ignore, &previousFileSizeAction_);
  holding_ = true;
}

void HeldSignals::release() {
  if (!holding_) return;
  holding_ = false;
  // A SIGXFSZ raised while it was ignored was dropped, none is pending.
  sigaction(SIGXFSZ, &previousFileSizeAction_, nullptr);
  sigprocmask(SIG_SETMASK, &previousMask_, nullptr);
}

}  // namespace kavolt
