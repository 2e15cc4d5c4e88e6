// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// While the image file is open, every signal by which someone or something
// ends the run from outside is held back: it takes effect once the file is
// closed, so that a stopped run leaves either the old file or the complete
// new image, never the new fill over the old channels. Most of them
// (fatal/ending_signals.hpp: SIGINT, SIGTERM, SIGUSR1, a timer's SIGALRM,
// ...) are simply blocked. The signals of a fault (SIGSEGV, SIGABRT, ...)
// cannot be: a fault of the program's own must end it at once, as it always
// does, terminal given back. They are caught instead, and one that another
// process sent (kill -ABRT) is kept and raised again after the close.
// SIGXFSZ is ignored meanwhile: a file-size limit then fails the write
// (EFBIG, "Disk full") instead of killing the run in the middle of it.
// In which of the image file's states they are held, and what a signal
// does in each: the chart in image/image_file.hpp.

#include <signal.h>

namespace kavolt {

// At most one exists at a time: the signal handler works from static data.
class HeldSignals {
 public:
  HeldSignals();
  ~HeldSignals() { release(); }
  HeldSignals(const HeldSignals&) = delete;
  HeldSignals& operator=(const HeldSignals&) = delete;

  // Puts the signal mask and the actions back as they were; a signal that
  // came meanwhile is delivered now. Once only: later calls do nothing.
  void release();

  // Runs `wait` with the signals let through, for a wait that may last:
  // the run can be ended then as at any other time, since nothing has
  // been written yet.
  template <typename Wait>
  auto letThroughDuring(Wait wait) {
    const LetThrough scope(*this);
    return wait();
  }

 private:
  class LetThrough {
   public:
    explicit LetThrough(HeldSignals& held);
    ~LetThrough();
    LetThrough(const LetThrough&) = delete;
    LetThrough& operator=(const LetThrough&) = delete;

   private:
    sigset_t held_;
  };

  bool holding_ = false;
  sigset_t previousMask_{};
  struct sigaction previousFileSizeAction_ {};
};

}  // namespace kavolt
