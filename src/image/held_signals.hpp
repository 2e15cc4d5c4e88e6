// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// While the image file is open, every signal by which someone or something
// ends the run from outside (fatal/ending_signals.hpp: SIGINT, SIGTERM,
// SIGUSR1, a timer's SIGALRM, ...) is held back: it takes effect once the
// file is closed, so that a stopped run leaves either the old file or the
// complete new image, never the new fill over the old channels.
// SIGXFSZ is ignored meanwhile: a file-size limit then fails the write
// (EFBIG, "Disk full") instead of killing the run in the middle of it.

#include <signal.h>

namespace kavolt {

class HeldSignals {
 public:
  HeldSignals();
  ~HeldSignals() { release(); }
  HeldSignals(const HeldSignals&) = delete;
  HeldSignals& operator=(const HeldSignals&) = delete;

  // Puts the signal mask and SIGXFSZ back as they were; a signal that came
  // meanwhile is delivered now. Once only: later calls do nothing.
  void release();

  // Runs `wait` with the signals let through, for a wait that may last:
  // the run can be ended then as at any other time, since nothing has
  // been written yet.
  template <typename Wait>
  auto letThroughDuring(Wait wait) {
    sigset_t held;
    sigprocmask(SIG_SETMASK, &previousMask_, &held);
    const auto result = wait();
    sigprocmask(SIG_SETMASK, &held, nullptr);
    return result;
  }

 private:
  bool holding_ = false;
  sigset_t previousMask_{};
  struct sigaction previousFileSizeAction_ {};
};

}  // namespace kavolt
