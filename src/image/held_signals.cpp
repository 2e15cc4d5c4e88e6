#include "image/held_signals.hpp"

#include <initializer_list>

namespace kavolt {

HeldSignals::HeldSignals() {
  sigset_t ending;
  sigemptyset(&ending);
  for (const int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) sigaddset(&ending, signal);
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
