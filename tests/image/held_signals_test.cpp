// SPDX-License-Identifier: GPL-3.0-or-later
// The signals that end a run from outside (one of each kind) wait while the
// image file is open and arrive right after it is closed, on success and on
// failure alike; a file-size limit's signal is ignored meanwhile. Each signal is raised for
// real in the middle of the fill pass, from inside the write call.

#include <gtest/gtest.h>

#include <signal.h>

#include "image/eprom_image.hpp"
#include "image/image_test_support.hpp"

namespace kavolt::testing {
namespace {

volatile sig_atomic_t deliveredSignal = 0;
volatile sig_atomic_t closesAtDelivery = -1;
volatile sig_atomic_t closesSoFar = 0;

extern "C" void noteDelivery(int signal) {
  deliveredSignal = signal;
  closesAtDelivery = closesSoFar;
}

// The real calls; one write raises a signal first, another may fail.
class SignallingCalls final : public PosixFileCalls {
 public:
  SignallingCalls(int signal, int raiseAtWrite, int failAtWrite)
      : signal_(signal), raiseAt_(raiseAtWrite), failAt_(failAtWrite) {}

  ssize_t writeAt(int fd, const void* data, std::size_t size, off_t offset) override {
    ++writes_;
    if (writes_ == raiseAt_) {
      ::raise(signal_);
      if (deliveredSignal != 0) arrivedDuringTheWrite = true;
    }
    if (writes_ == failAt_) return -EIO;
    return PosixFileCalls::writeAt(fd, data, size, offset);
  }
  int closeFile(int fd) override {
    const int result = PosixFileCalls::closeFile(fd);
    closesSoFar = closesSoFar + 1;
    return result;
  }

  bool arrivedDuringTheWrite = false;

 private:
  int signal_;
  int raiseAt_;
  int failAt_;
  int writes_ = 0;
};

struct HeldCase {
  const char* why;
  int signal;
  int failAtWrite;  // 0: the run completes
  const char* outcome;
  int closes;  // of the run; the signal arrives after the last one
};

void PrintTo(const HeldCase& c, std::ostream* os) { *os << c.why; }

class HeldSignal : public WorkDirectoryTest, public ::testing::WithParamInterface<HeldCase> {};

TEST_P(HeldSignal, ArrivesOnlyOnceTheFileIsClosed) {
  const HeldCase& c = GetParam();
  const std::string outcome = inChildProcess([&c] {
    struct sigaction note {};
    note.sa_handler = noteDelivery;
    sigemptyset(&note.sa_mask);
    sigaction(c.signal, &note, nullptr);
    SignallingCalls calls(c.signal, 2000, c.failAtWrite);
    const ChannelTable table = channelTable();
    std::string result = outcomeOf([&] { writeEpromImage(callSignField("pa0xxx"), table, calls); });
    if (calls.arrivedDuringTheWrite) result += ", arrived during the write";
    if (deliveredSignal != c.signal) result += ", never arrived";
    return result + ", after close " + std::to_string(closesAtDelivery);
  });
  EXPECT_EQ(outcome, std::string(c.outcome) + ", after close " + std::to_string(c.closes));
}

// Closes: one after creating the new file, one at the end.
INSTANTIATE_TEST_SUITE_P(
    Signals, HeldSignal,
    ::testing::Values(HeldCase{"Ctrl+C in the shell the plan was started from", SIGINT, 0, "completed", 2},
                      HeldCase{"kill, shutdown", SIGTERM, 0, "completed", 2},
                      HeldCase{"the terminal closed", SIGHUP, 0, "completed", 2},
                      HeldCase{"kill -USR1, as a log rotation sends it", SIGUSR1, 0, "completed", 2},
                      HeldCase{"a timer running out", SIGALRM, 0, "completed", 2},
                      HeldCase{"a CPU time limit", SIGXCPU, 0, "completed", 2},
                      HeldCase{"a real-time signal", SIGRTMIN, 0, "completed", 2},
                      HeldCase{"Ctrl+backslash, the quit key", SIGQUIT, 0, "completed", 2},
                      // A failing write closes the file first; the signal
                      // comes before the report could be shown.
                      HeldCase{"a failing write with a signal waiting", SIGTERM, 3000, "Device I/O error", 2}));

// After the run the mask and SIGXFSZ are what they were: nothing stays
// blocked, and a size limit outside the write kills as it always did.
TEST_F(WorkDirectoryTest, TheSignalStateIsPutBackAfterTheWrite) {
  sigset_t before, after;
  sigprocmask(SIG_SETMASK, nullptr, &before);
  struct sigaction sizeBefore {}, sizeAfter{};
  sigaction(SIGXFSZ, nullptr, &sizeBefore);
  const ChannelTable table = channelTable();
  ASSERT_EQ(outcomeOf([&] { writeEpromImage(callSignField("pa0xxx"), table); }), "completed");
  sigprocmask(SIG_SETMASK, nullptr, &after);
  sigaction(SIGXFSZ, nullptr, &sizeAfter);
  for (int signal = 1; signal < NSIG; ++signal)
    EXPECT_EQ(sigismember(&after, signal), sigismember(&before, signal)) << signal;
  EXPECT_EQ(sizeAfter.sa_handler, sizeBefore.sa_handler);
}

}  // namespace
}  // namespace kavolt::testing
