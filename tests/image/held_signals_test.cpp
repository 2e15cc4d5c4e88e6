// SPDX-License-Identifier: GPL-3.0-or-later
// The signals that end a run from outside (one of each kind) wait while the
// image file is open and arrive right after it is closed, on success and on
// failure alike; a file-size limit's signal is ignored meanwhile. Each signal is raised for
// real in the middle of the fill pass, from inside the write call.

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <vector>

#include "image/eprom_image.hpp"
#include "image/image_test_support.hpp"
#include "support/signal_senders.hpp"

namespace kavolt::testing {
namespace {

volatile sig_atomic_t deliveredSignal = 0;
volatile sig_atomic_t closesAtDelivery = -1;
volatile sig_atomic_t closesSoFar = 0;

extern "C" void noteDelivery(int signal) {
  deliveredSignal = signal;
  closesAtDelivery = closesSoFar;
}

// The real calls; one write raises a signal first (by the process itself,
// or sent from another), another may fail.
class SignallingCalls final : public PosixFileCalls {
 public:
  SignallingCalls(int signal, bool fromAnother, Sender sender, int raiseAtWrite, int failAtWrite)
      : signal_(signal), fromAnother_(fromAnother), sender_(sender), raiseAt_(raiseAtWrite), failAt_(failAtWrite) {}

  ssize_t writeAt(int fd, const void* data, std::size_t size, off_t offset) override {
    ++writes_;
    if (writes_ == raiseAt_) {
      if (fromAnother_) {
        if (!sendSignalFromAnotherProcess(::getpid(), signal_, sender_)) sendFailed = true;
      } else {
        ::raise(signal_);
      }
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
  bool sendFailed = false;

 private:
  int signal_;
  bool fromAnother_;
  Sender sender_;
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
  bool fromAnother = false;  // sent by another process; else raised by the process itself
  Sender sender = Sender::Kill;  // how another process sends it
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
    SignallingCalls calls(c.signal, c.fromAnother, c.sender, 2000, c.failAtWrite);
    const ChannelTable table = channelTable();
    std::string result = outcomeOf([&] { writeEpromImage(callSignField("pa0xxx"), table, calls); });
    if (calls.sendFailed) result += ", not sent";
    if (calls.arrivedDuringTheWrite) result += ", arrived during the write";
    if (deliveredSignal != c.signal) result += ", never arrived";
    return result + ", after close " + std::to_string(closesAtDelivery);
  });
  EXPECT_EQ(outcome, std::string(c.outcome) + ", after close " + std::to_string(c.closes));
}

// The one close is the last: the new file is made and written through one descriptor.
INSTANTIATE_TEST_SUITE_P(
    Signals, HeldSignal,
    ::testing::Values(HeldCase{"Ctrl+C in the shell the plan was started from", SIGINT, 0, "completed", 1},
                      HeldCase{"kill, shutdown", SIGTERM, 0, "completed", 1},
                      HeldCase{"the terminal closed", SIGHUP, 0, "completed", 1},
                      HeldCase{"kill -USR1, as a log rotation sends it", SIGUSR1, 0, "completed", 1},
                      HeldCase{"a timer running out", SIGALRM, 0, "completed", 1},
                      HeldCase{"a CPU time limit", SIGXCPU, 0, "completed", 1},
                      HeldCase{"a real-time signal", SIGRTMIN, 0, "completed", 1},
                      HeldCase{"Ctrl+backslash, the quit key", SIGQUIT, 0, "completed", 1},
                      // A failing write closes the file first; the signal
                      // comes before the report could be shown.
                      HeldCase{"a failing write with a signal waiting", SIGTERM, 3000, "Device I/O error", 1},
                      // A fault's signals: sent by another process they
                      // wait as well; the program's own (abort, a crash)
                      // must end it at once.
                      HeldCase{"kill -ABRT", SIGABRT, 0, "completed", 1, true},
                      HeldCase{"kill -SEGV", SIGSEGV, 0, "completed", 1, true},
                      HeldCase{"kill -BUS", SIGBUS, 0, "completed", 1, true},
                      HeldCase{"kill -FPE", SIGFPE, 0, "completed", 1, true},
                      HeldCase{"kill -ILL", SIGILL, 0, "completed", 1, true},
                      HeldCase{"kill -TRAP", SIGTRAP, 0, "completed", 1, true},
                      HeldCase{"kill -SYS", SIGSYS, 0, "completed", 1, true},
                      HeldCase{"kill -ABRT with a failing write", SIGABRT, 3000, "Device I/O error", 1, true},
                      HeldCase{"kill -TERM from another process", SIGTERM, 0, "completed", 1, true},
                      HeldCase{"the program's own abort()", SIGABRT, 0, "completed, arrived during the write", 0},
                      HeldCase{"the program's own SIGSEGV", SIGSEGV, 0, "completed, arrived during the write", 0}));

// A fault's signal from another process waits whatever the way it was
// sent: every code at or below zero is a sender's, and rt_sigqueueinfo
// lets any process of the same user write the code and the sender's id
// (the target's own included) as it likes. Only the kernel's own codes,
// above zero, are a fault of the process's own.
std::vector<HeldCase> everySenderOfEveryFault() {
  std::vector<HeldCase> cases;
  for (const int signal : {SIGABRT, SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGTRAP, SIGSYS})
    for (const Sender sender : everySender())
      cases.push_back({"a fault's signal from another process", signal, 0, "completed", 1, true, sender});
  // A sender's signal of the outside kind is simply blocked, whoever sent it.
  for (const Sender sender : everySender())
    cases.push_back({"SIGTERM from another process", SIGTERM, 0, "completed", 1, true, sender});
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Senders, HeldSignal, ::testing::ValuesIn(everySenderOfEveryFault()),
                         [](const ::testing::TestParamInfo<HeldCase>& param) {
                           return std::string(sigabbrev_np(param.param.signal)) + "_" + senderName(param.param.sender);
                         });

// After the run the mask and the actions are what they were: nothing stays
// blocked, a size limit outside the write kills as it always did, and a
// fault's signal goes where it went before.
TEST_F(WorkDirectoryTest, TheSignalStateIsPutBackAfterTheWrite) {
  sigset_t before, after;
  sigprocmask(SIG_SETMASK, nullptr, &before);
  struct sigaction actionsBefore[NSIG] = {}, actionsAfter[NSIG] = {};
  for (int signal = 1; signal < NSIG; ++signal) sigaction(signal, nullptr, &actionsBefore[signal]);
  const ChannelTable table = channelTable();
  ASSERT_EQ(outcomeOf([&] { writeEpromImage(callSignField("pa0xxx"), table); }), "completed");
  sigprocmask(SIG_SETMASK, nullptr, &after);
  for (int signal = 1; signal < NSIG; ++signal) sigaction(signal, nullptr, &actionsAfter[signal]);
  for (int signal = 1; signal < NSIG; ++signal) {
    EXPECT_EQ(sigismember(&after, signal), sigismember(&before, signal)) << signal;
    EXPECT_EQ(actionsAfter[signal].sa_handler, actionsBefore[signal].sa_handler) << signal;
  }
}

}  // namespace
}  // namespace kavolt::testing
