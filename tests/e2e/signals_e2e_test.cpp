// SPDX-License-Identifier: GPL-3.0-or-later
// What happens to the terminal in every phase of a run: signals at the
// call-sign prompt, during a guidance page, during input on the channel
// entry screen, while the image file is written and on the refusal page; a
// terminal that goes away; a window that is resized while a page is shown.

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "e2e/command_run.hpp"
#include "e2e/plain_run.hpp"
#include "e2e/process_probe.hpp"
#include "e2e/run_steps.hpp"
#include "e2e/slow_writes.hpp"
#include "e2e/temporary_directory.hpp"
#include "e2e/terminal_session.hpp"
#include "support/signal_senders.hpp"

namespace kavolt::testing {
namespace {

namespace fs = std::filesystem;

// The phases of a run in which something can happen to the terminal.
enum class Phase { Prompt, GuidancePage, EntryInput, ImageWrite, RefusalPage };

const char* phaseName(Phase phase) {
  switch (phase) {
    case Phase::Prompt: return "Prompt";
    case Phase::GuidancePage: return "GuidancePage";
    case Phase::EntryInput: return "EntryInput";
    case Phase::ImageWrite: return "ImageWrite";
    case Phase::RefusalPage: return "RefusalPage";
  }
  return "?";
}

// RTMIN and RTMAX for the real-time signals, TERM for SIGTERM, ...
std::string signalAbbreviation(int signal) {
  if (signal == SIGRTMIN) return "RTMIN";
  if (signal == SIGRTMAX) return "RTMAX";
  return sigabbrev_np(signal);
}
std::string signalName(int signal) { return "SIG" + signalAbbreviation(signal); }

class RunPhaseE2e : public SessionInDirectory {
 protected:
  // The image write slowed down, to be interrupted.
  SessionOptions slowImageWriteOptions(const std::string& strace) const {
    SessionOptions o = options();
    o.program = strace;
    o.arguments = slowImageWriteArguments(KAVOLT_BINARY);
    return o;
  }

  // Takes the run to `phase` and leaves it there; for the image write,
  // until the file has its first bytes.
  void reach(TerminalSession& session, Phase phase) {
    if (phase == Phase::Prompt) {
      awaitScreen(session, CallSignScreen);
      session.type("abc");
      ASSERT_TRUE(session.waitForRow(CallSignRow, callSignRowWith("abc"))) << session.dump();
      return;
    }
    if (phase == Phase::RefusalPage) {
      enterCallSign(session, "n0call");
      awaitScreen(session, RefusalPage);
      return;
    }
    enterCallSign(session, "pa0xxx");
    awaitScreen(session, WiringPage);
    if (phase == Phase::GuidancePage) return;
    session.type("xyz");
    awaitScreen(session, EntryScreen);
    if (phase == Phase::EntryInput) {
      session.type("145.0");
      awaitCursor(session, 3, 27);
      return;
    }
    for (int entry = 0; entry < 40; ++entry) session.type(typed::Enter);
    // The fill pass begins at offset 0, which the older image holds as 0x11.
    ASSERT_TRUE(session.waitFor([&] { return fileContents(imagePath()).starts_with('\xFF'); })) << session.dump();
  }

  // An image of an older plan under the same name, which the run rewrites
  // in place.
  static std::string olderImage() {
    std::string image(4096, '\x11');
    image.replace(4089, 6, "PA0XXX");
    image.back() = '\xFF';
    return image;
  }
  // What the run makes of 40 empty entries, as the same plan in plain mode
  // writes it.
  static std::string newImage() {
    TemporaryDirectory elsewhere;
    const PlainRun run = runPlain(planText("pa0xxx", {}), elsewhere.path());
    return run.status == exitedWith(0) ? fileContents(elsewhere.path() / "PA0XXX.BIN") : std::string();
  }

  // What stays on the screen after the run was ended in `phase`.
  static void expectLastScreen(const TerminalSession& session, Phase phase) {
    switch (phase) {
      case Phase::Prompt: EXPECT_EQ(session.rowText(CallSignRow), callSignRowWith("abc")) << session.dump(); break;
      case Phase::GuidancePage: EXPECT_EQ(session.rowText(24), WiringLastLine) << session.dump(); break;
      case Phase::EntryInput:
        EXPECT_EQ(session.rowText(3), "    kanaal  1 Zenden 145.0") << session.dump();
        break;
      case Phase::ImageWrite: EXPECT_EQ(session.rowText(2), SimplexNote) << session.dump(); break;
      case Phase::RefusalPage: EXPECT_EQ(session.rowText(14), RefusalSignature) << session.dump(); break;
    }
  }
  fs::path imagePath() const { return directory.path() / "PA0XXX.BIN"; }
};

// --- Signals ---------------------------------------------------------------------

// Every signal whose default ends the process ends the run as it would
// have, with the last screen left on the terminal and the terminal as it
// was; while the image is written, those from outside wait for the close.
struct SignalCase {
  Phase phase;
  int signal;
  Sender sender = Sender::Kill;
};

class SignalInPhaseE2e : public RunPhaseE2e, public ::testing::WithParamInterface<SignalCase> {};

TEST_P(SignalInPhaseE2e, EndsTheRunAndGivesTheTerminalBack) {
  const auto [phase, signal, sender] = GetParam();
  const std::string strace = phase == Phase::ImageWrite ? workingStrace() : std::string();
  if (phase == Phase::ImageWrite && strace.empty()) GTEST_SKIP() << "strace cannot trace programs here";

  if (phase == Phase::ImageWrite) std::ofstream(imagePath(), std::ios::binary) << olderImage();
  TerminalSession session(phase == Phase::ImageWrite ? slowImageWriteOptions(strace) : options());
  reach(session, phase);
  if (HasFatalFailure()) return;

  // Under strace the program is strace's child.
  pid_t program = session.pid();
  if (phase == Phase::ImageWrite) {
    const std::vector<pid_t> traced = childrenOf(session.pid());
    ASSERT_EQ(traced.size(), 1u);
    program = traced.front();
  }
  ASSERT_TRUE(sendSignal(program, signal, sender));

  const auto status = session.waitForExit();
  ASSERT_TRUE(status) << "still running after " << signalName(signal) << "\n" << session.dump();
  // (strace ends the way the program it ran did.)
  EXPECT_EQ(*status, killedBy(signal)) << describe(*status);
  EXPECT_FALSE(processExists(program));
  expectLastScreen(session, phase);
  expectTerminalRestored(session);
  if (phase == Phase::RefusalPage) {
    // What the shell writes next comes in the terminal's own colours.
    EXPECT_NE(session.output().rfind("\x1b[m"), std::string::npos);
    EXPECT_GT(session.output().rfind("\x1b[m"), session.output().rfind("\x1b[41m"));
  }

  if (phase == Phase::ImageWrite) {
    // The signal came after the first new byte and waited for the close:
    // the file is the new image, byte for byte, not the new fill over the
    // older plan.
    const std::string expected = newImage();
    ASSERT_EQ(expected.size(), 4096u);
    const std::string image = fileContents(imagePath());
    EXPECT_TRUE(image == expected) << (image == olderImage() ? "the older image" : "neither image");
  }
}

// The signals that end a process by default and can be caught: from the
// terminal (INT, QUIT, HUP), kill (TERM, USR1, USR2, a real-time signal),
// timers and limits (ALRM, VTALRM, PROF, XCPU), and the rest; at the
// prompt also those of a crash (ABRT, SEGV) and of a file-size limit (XFSZ).
// Those of a crash sent by kill during the write wait as the others do.
std::vector<SignalCase> signalCases() {
  const std::vector<int> fromOutside = {SIGHUP,    SIGINT,  SIGQUIT, SIGTERM, SIGUSR1,   SIGUSR2, SIGPIPE,  SIGALRM,
                                        SIGVTALRM, SIGPROF, SIGIO,   SIGPWR,  SIGSTKFLT, SIGXCPU, SIGRTMIN, SIGRTMAX};
  std::vector<SignalCase> cases;
  for (const int signal : fromOutside) cases.push_back({Phase::Prompt, signal});
  for (const int signal : {SIGABRT, SIGSEGV, SIGXFSZ}) cases.push_back({Phase::Prompt, signal});
  for (const int signal : {SIGTERM, SIGHUP, SIGINT, SIGUSR1}) cases.push_back({Phase::GuidancePage, signal});
  for (const int signal : {SIGTERM, SIGHUP, SIGINT, SIGALRM}) cases.push_back({Phase::EntryInput, signal});
  for (const int signal : fromOutside) cases.push_back({Phase::ImageWrite, signal});
  for (const int signal : {SIGABRT, SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGTRAP, SIGSYS})
    cases.push_back({Phase::ImageWrite, signal});
  // However another process sends a fault's signal, it is a sender's: by
  // sigqueue, by tgkill, or by rt_sigqueueinfo with a code of its choice.
  for (const int signal : {SIGABRT, SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGTRAP, SIGSYS})
    cases.push_back({Phase::ImageWrite, signal, Sender::ForgedMessage});
  for (const int signal : {SIGABRT, SIGSEGV})
    for (const Sender sender :
         {Sender::Sigqueue, Sender::Tgkill, Sender::ForgedAsyncIo, Sender::ForgedTimer, Sender::ForgedAsTarget})
      cases.push_back({Phase::ImageWrite, signal, sender});
  for (const int signal : {SIGTERM, SIGUSR2}) cases.push_back({Phase::RefusalPage, signal});
  return cases;
}

INSTANTIATE_TEST_SUITE_P(PhasesAndSignals, SignalInPhaseE2e, ::testing::ValuesIn(signalCases()),
                         [](const ::testing::TestParamInfo<SignalCase>& param) {
                           return std::string(phaseName(param.param.phase)) + "_" +
                                  signalAbbreviation(param.param.signal) +
                                  (param.param.sender == Sender::Kill ? "" : "_" + senderName(param.param.sender));
                         });

// A fault of the program's own in the middle of the write cannot wait for
// the close: it ends the run at once, terminal given back. strace raises
// it from the kernel's side at one write, as a crash there would come.
TEST_F(RunPhaseE2e, AFaultOfItsOwnDuringTheWriteEndsTheRunAtOnce) {
  const std::string strace = workingStrace();
  if (strace.empty()) GTEST_SKIP() << "strace cannot trace programs here";
  std::ofstream(imagePath(), std::ios::binary) << olderImage();
  SessionOptions o = options();
  o.program = strace;
  o.arguments = {"-f", "-o", "/dev/null", "-e", "trace=pwrite64", "-e", "inject=pwrite64:signal=SEGV:when=20",
                 KAVOLT_BINARY};
  TerminalSession session(o);
  enterCallSign(session, "pa0xxx");
  awaitScreen(session, WiringPage);
  session.type("xyz");
  awaitScreen(session, EntryScreen);
  for (int entry = 0; entry < 40; ++entry) session.type(typed::Enter);
  const auto status = session.waitForExit();
  ASSERT_TRUE(status) << session.dump();
  EXPECT_EQ(*status, killedBy(SIGSEGV)) << describe(*status);
  expectTerminalRestored(session);
  // Ended within the fill pass, long before the image was whole.
  const std::string image = fileContents(imagePath());
  ASSERT_EQ(image.size(), 4096u);
  EXPECT_EQ(image.substr(0, 19), std::string(19, '\xFF'));
  EXPECT_EQ(image.substr(100), olderImage().substr(100));
}

// A plan run without a terminal, its write slowed down and a signal sent
// by another process in the middle of it (by kill, or as a fault's signal
// by sigqueue, tgkill or a record of the sender's own making): the signal
// waits for the close and then ends the run as it would have, the image
// whole. SIGPIPE and SIGXFSZ are
// ignored for the whole of a run whose transcript goes to standard output:
// sent by kill they end nothing.
struct PlanSignalCase {
  int signal;
  bool endsTheRun;
  Sender sender = Sender::Kill;
};

class PlanRunSignalE2e : public ::testing::TestWithParam<PlanSignalCase> {};

TEST_P(PlanRunSignalE2e, WaitsForTheWholeImage) {
  const auto [signal, endsTheRun, sender] = GetParam();
  const std::string strace = workingStrace();
  if (strace.empty()) GTEST_SKIP() << "strace cannot trace programs here";
  TemporaryDirectory directory;
  std::string older(4096, '\x11');
  older.replace(4089, 6, "PA0XXX");
  std::ofstream(directory.path() / "PA0XXX.BIN", std::ios::binary) << older;
  const std::string plan = planText("pa0xxx", {"145.000", "145.600", "145.500", "145.500"});
  std::ofstream(directory.path() / "plan.txt", std::ios::binary) << plan;

  // A sanitizer's own handler of a crash's signal would report it and exit
  // instead of letting it end the run: it stays out of the way here.
  std::string traced =
      "ASAN_OPTIONS=\"${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0:handle_segv=0:handle_sigbus=0:handle_sigfpe=0\" '" +
      strace + "'";
  for (const std::string& argument : slowImageWriteArguments("$KAVOLT"))
    traced += " " + (argument == "$KAVOLT" ? std::string("\"$KAVOLT\"") : "'" + argument + "'");
  const CommandRun run =
      runShell(traced +
                   " <plan.txt >/dev/null & tracer=$!\n"
                   "until [ \"$(head -c 1 PA0XXX.BIN | od -An -tx1)\" = ' ff' ]; do sleep 0.01; done\n"
                   "'" SIGNAL_SENDER_BINARY "' " +
                   senderName(sender) + " " + std::to_string(signal) +
                   " $(cat /proc/$tracer/task/$tracer/children)\n"
                   "wait $tracer; echo \"status $?\"\n",
               directory.path());
  const int expected = endsTheRun ? 128 + signal : 0;
  EXPECT_EQ(run.out, "status " + std::to_string(expected) + "\n") << run.errors;
  TemporaryDirectory alone;
  ASSERT_EQ(runPlain(plan, alone.path()).status, exitedWith(0));
  EXPECT_EQ(imageDifferences(fileContents(directory.path() / "PA0XXX.BIN"), fileContents(alone.path() / "PA0XXX.BIN")),
            "");
}

INSTANTIATE_TEST_SUITE_P(
    Signals, PlanRunSignalE2e,
    ::testing::Values(PlanSignalCase{SIGTERM, true}, PlanSignalCase{SIGHUP, true}, PlanSignalCase{SIGABRT, true},
                      PlanSignalCase{SIGSEGV, true}, PlanSignalCase{SIGBUS, true}, PlanSignalCase{SIGFPE, true},
                      PlanSignalCase{SIGILL, true}, PlanSignalCase{SIGTRAP, true}, PlanSignalCase{SIGSYS, true},
                      PlanSignalCase{SIGPIPE, false}, PlanSignalCase{SIGXFSZ, false},
                      PlanSignalCase{SIGSEGV, true, Sender::Sigqueue}, PlanSignalCase{SIGABRT, true, Sender::Tgkill},
                      PlanSignalCase{SIGBUS, true, Sender::ForgedMessage},
                      PlanSignalCase{SIGILL, true, Sender::ForgedAsyncIo},
                      PlanSignalCase{SIGFPE, true, Sender::ForgedTimer},
                      PlanSignalCase{SIGSEGV, true, Sender::ForgedAsTarget}),
    [](const ::testing::TestParamInfo<PlanSignalCase>& param) {
      return signalAbbreviation(param.param.signal) +
             (param.param.sender == Sender::Kill ? "" : "_" + senderName(param.param.sender));
    });

// --- A signal at the moment the terminal's modes change -------------------------

// strace delivers SIGTERM at one chosen system call, found in a traced run
// of the same start: the moment curses first changes the modes at start-up,
// before it has set up anything else; and the moment the normal end has
// sent its restoring bytes (that write made to fail, so the signal comes
// right after it) and is about to put the modes back. Either way the
// handler must put the modes back itself.
enum class Moment { FirstModeChange, LastWriteBeforeTheModesReturn };

struct ModeMomentCase {
  const char* why;
  Moment moment;
  const char* syscall;    // the kind of call counted and injected
  const char* injection;  // what strace does at it
};

void PrintTo(const ModeMomentCase& c, std::ostream* os) { *os << c.why; }

// The number of the call of `c.syscall` at `c.moment`, among those in `log`
// (strace's, of write and ioctl calls); 0 when there is none.
int callAt(const ModeMomentCase& c, const fs::path& log) {
  std::ifstream lines(log);
  int writes = 0, ioctls = 0, found = 0;
  for (std::string line; std::getline(lines, line);) {
    if (line.starts_with("write(")) ++writes;
    if (!line.starts_with("ioctl(")) continue;
    ++ioctls;
    if (line.find("TCSETS") == std::string::npos) continue;
    if (c.moment == Moment::FirstModeChange) return ioctls;
    found = writes;
  }
  return found;
}

class SignalAtAModeChangeE2e : public RunPhaseE2e, public ::testing::WithParamInterface<ModeMomentCase> {
 protected:
  // The program under strace with `straceArguments`: typed at the terminal
  // for the start-up, from a plan file (drawn on the terminal, and ending by
  // itself) for the normal end.
  SessionOptions under(const std::string& strace, std::vector<std::string> straceArguments) const {
    straceArguments.push_back(KAVOLT_BINARY);
    SessionOptions o = options();
    if (GetParam().moment == Moment::FirstModeChange) {
      o.program = strace;
      o.arguments = straceArguments;
      return o;
    }
    std::string command = "exec '" + strace + "'";
    for (const std::string& argument : straceArguments) command += " '" + argument + "'";
    o.program = "/bin/sh";
    o.arguments = {"-c", command + " < plan.txt"};
    return o;
  }
};

TEST_P(SignalAtAModeChangeE2e, LeavesTheModesAsTheyWere) {
  const ModeMomentCase& c = GetParam();
  const std::string strace = workingStrace();
  if (strace.empty()) GTEST_SKIP() << "strace cannot trace programs here";
  std::ofstream(directory.path() / "plan.txt") << planText("pa0xxx", {"145.000", "145.600"});
  const fs::path log = directory.path() / "calls.log";
  {
    TerminalSession traced(under(strace, {"-o", log.string(), "-e", "trace=write,ioctl"}));
    if (c.moment == Moment::FirstModeChange) {
      awaitScreen(traced, CallSignScreen);
      const std::vector<pid_t> program = childrenOf(traced.pid());
      ASSERT_EQ(program.size(), 1u);
      ASSERT_EQ(kill(program.front(), SIGTERM), 0);
    }
    ASSERT_TRUE(traced.waitForExit()) << traced.dump();
  }
  const int call = callAt(c, log);
  ASSERT_GT(call, 0) << "no such moment in the trace";
  fs::remove(directory.path() / "PA0XXX.BIN");

  TerminalSession session(
      under(strace, {"-o", "/dev/null", "-e", std::string("trace=") + c.syscall, "-e",
                     std::string("inject=") + c.syscall + c.injection + ":when=" + std::to_string(call)}));
  const auto status = session.waitForExit();
  ASSERT_TRUE(status) << session.dump();
  EXPECT_EQ(*status, killedBy(SIGTERM)) << describe(*status);
  EXPECT_TRUE(sameModes(session.modesNow(), session.modesBefore()))
      << "before: " << describeModes(session.modesBefore()) << "\nafter:  " << describeModes(session.modesNow());
}

INSTANTIATE_TEST_SUITE_P(
    Moments, SignalAtAModeChangeE2e,
    ::testing::Values(ModeMomentCase{"curses' first mode change at start-up", Moment::FirstModeChange, "ioctl",
                                     ":signal=TERM"},
                      ModeMomentCase{"the restoring bytes of the normal end sent, the modes not yet back",
                                     Moment::LastWriteBeforeTheModesReturn, "write", ":error=EIO:signal=TERM"}));

// --- The terminal goes away ----------------------------------------------------

struct HangUpCase {
  Phase phase;
  bool hangUpSignalIgnored;  // as under nohup: only the read side notices
  ExitStatus expected;
};

class HangUpInPhaseE2e : public RunPhaseE2e, public ::testing::WithParamInterface<HangUpCase> {};

TEST_P(HangUpInPhaseE2e, EndsTheRunAtOnceWithoutSpinning) {
  const HangUpCase& c = GetParam();
  SessionOptions o = options();
  if (c.hangUpSignalIgnored) o.ignoredSignals = {SIGHUP};
  TerminalSession session(o);
  reach(session, c.phase);
  if (HasFatalFailure()) return;

  const auto cpuBefore = cpuTimeOf(session.pid());
  ASSERT_TRUE(cpuBefore);
  const auto hungUp = std::chrono::steady_clock::now();
  session.hangUp();
  const auto status = session.waitForExit();
  ASSERT_TRUE(status) << "still running after the terminal went away";
  EXPECT_EQ(*status, c.expected) << describe(*status);

  // Spinning would show as CPU time: a program waiting for a terminal that
  // is gone uses almost none.
  ASSERT_TRUE(session.usage());
  const auto& used = *session.usage();
  const CpuTime cpuAtEnd = std::chrono::seconds(used.ru_utime.tv_sec + used.ru_stime.tv_sec) +
                           CpuTime(used.ru_utime.tv_usec + used.ru_stime.tv_usec);
  EXPECT_LT(cpuAtEnd - *cpuBefore, std::chrono::seconds(1)) << "spun after the hang-up";
  if (c.phase == Phase::RefusalPage) {
    // Nobody can see the page any more: its 10 seconds are not waited out.
    EXPECT_LT(std::chrono::steady_clock::now() - hungUp, std::chrono::seconds(8));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Phases, HangUpInPhaseE2e,
    ::testing::Values(HangUpCase{Phase::GuidancePage, false, killedBy(SIGHUP)},
                      HangUpCase{Phase::GuidancePage, true, exitedWith(1)},
                      HangUpCase{Phase::EntryInput, false, killedBy(SIGHUP)},
                      HangUpCase{Phase::EntryInput, true, exitedWith(1)},
                      HangUpCase{Phase::RefusalPage, false, killedBy(SIGHUP)},
                      // The refusal ends as it would have: the refusal's status 3, no report.
                      HangUpCase{Phase::RefusalPage, true, exitedWith(3)}),
    [](const ::testing::TestParamInfo<HangUpCase>& param) {
      return std::string(phaseName(param.param.phase)) + (param.param.hangUpSignalIgnored ? "_SighupIgnored" : "");
    });

// --- The window is resized while a page is shown ---------------------------------

struct PageCase {
  const char* name;
  std::string keysAfterTheWiringPage;  // to reach the page
  Landmark page;
  Landmark next;  // the screen after it
};

class ResizedPageE2e : public RunPhaseE2e, public ::testing::WithParamInterface<PageCase> {
 protected:
  static void shrinkToTheNotice(TerminalSession& session) {
    session.resize(24, 80);
    ASSERT_TRUE(session.waitForText(EnlargeNotice)) << session.dump();
    EXPECT_FALSE(session.cursorVisible());
  }
};

TEST_P(ResizedPageE2e, RedrawsThePageExactly) {
  const PageCase& page = GetParam();
  TerminalSession session(options());
  reach(session, Phase::GuidancePage);
  if (HasFatalFailure()) return;
  session.type(page.keysAfterTheWiringPage);
  awaitScreen(session, page.page);
  const std::string text = session.dump();
  const std::string colours = session.dumpColors();

  // Too small: the notice in place of the page. Back to 80 x 25: the page
  // again, every cell, colour and the cursor as before.
  shrinkToTheNotice(session);
  session.resize(25, 80);
  ASSERT_TRUE(session.waitFor([&] { return session.dump() == text && session.dumpColors() == colours; }))
      << "expected:\n" << text << "shown:\n" << session.dump();

  // From the notice to larger: the page at the top left, the rest blank in
  // the terminal's own colours.
  shrinkToTheNotice(session);
  session.resize(30, 100);
  const std::string pageRows = text.substr(0, text.find("cursor"));
  ASSERT_TRUE(session.waitFor([&] {
    const std::string shown = session.dump();
    return shown.substr(0, shown.find("26|")) == pageRows && shows(session, page.page);
  })) << "expected:\n" << text << "shown:\n" << session.dump();
  EXPECT_FALSE(session.cursorVisible());
  for (int row = 1; row <= 30; ++row) {
    for (int column = 1; column <= 100; ++column) {
      const SessionCell cell = session.cell(row, column);
      const bool onThePage = row <= 25 && column <= 80;
      ASSERT_EQ(cell.background, onThePage ? 1 : 0) << row << "," << column << "\n" << session.dump();
      if (!onThePage) {
        ASSERT_EQ(cell.character, U' ') << row << "," << column;
      }
    }
  }

  // None of this was a key press: one key ends the page, and only the page.
  session.type("k");
  awaitScreen(session, page.next);
}

INSTANTIATE_TEST_SUITE_P(
    Pages, ResizedPageE2e,
    ::testing::Values(PageCase{"Wiring", "", WiringPage, RegulatorPage},
                      PageCase{"Regulator", "x", RegulatorPage, ContactsPage},
                      PageCase{"Contacts", "xx", ContactsPage, EntryScreen}),
    [](const ::testing::TestParamInfo<PageCase>& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace kavolt::testing
