// SPDX-License-Identifier: GPL-3.0-or-later
// Two plan runs of the same call sign at once, for real: the first one's
// write slowed down from outside, the second started in the middle of it.
// The file must end up as one run's whole image, never the channels of
// both, and both runs succeed.

#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <vector>
#include <string>

#include "e2e/command_run.hpp"
#include "e2e/plain_run.hpp"
#include "e2e/process_probe.hpp"
#include "e2e/run_steps.hpp"
#include "e2e/slow_writes.hpp"
#include "e2e/temporary_directory.hpp"
#include "e2e/terminal_session.hpp"

namespace kavolt::testing {
namespace {

// What a plan makes when it runs alone.
std::string imageOf(const std::string& plan) {
  TemporaryDirectory alone;
  const PlainRun run = runPlain(plan, alone.path());
  return run.status == exitedWith(0) ? fileContents(alone.path() / "PA0XXX.BIN") : std::string();
}

std::string quoted(const std::string& word) { return "'" + word + "'"; }

TEST(ConcurrentRunsE2e, TheLaterRunWaitsAndTheFileIsItsWholeImage) {
  const std::string strace = workingStrace();
  if (strace.empty()) GTEST_SKIP() << "strace cannot trace programs here";
  TemporaryDirectory directory;
  const std::string first = planText("pa0xxx", {"145.000", "145.600", "145.500", "145.500"});
  const std::string second = planText("pa0xxx", {"145.200", "145.800"});
  std::ofstream(directory.path() / "first.txt", std::ios::binary) << first;
  std::ofstream(directory.path() / "second.txt", std::ios::binary) << second;

  // LeakSanitizer cannot work under ptrace and would fail a traced run
  // that ends well; the untraced second run keeps its leak check.
  std::string slowFirst = "ASAN_OPTIONS=\"${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0\" " + quoted(strace);
  for (const std::string& argument : slowImageWriteArguments("$KAVOLT"))
    slowFirst += " " + (argument == "$KAVOLT" ? "\"$KAVOLT\"" : quoted(argument));
  // The second run starts once the first has written its first byte; the
  // first still has nine slowed writes and the rest of its image to go.
  // Without a lock the second would be over long before, and the first
  // would write its own channels over the second's.
  const CommandRun runs = runShell(slowFirst +
                                       " <first.txt >/dev/null & first=$!\n"
                                       "until [ -s PA0XXX.BIN ]; do sleep 0.01; done\n"
                                       "\"$KAVOLT\" <second.txt >/dev/null; second=$?\n"
                                       "wait $first; echo \"first $? second $second\"\n",
                                   directory.path());
  EXPECT_EQ(runs.out, "first 0 second 0\n") << runs.errors;
  const std::string expected = imageOf(second);
  ASSERT_EQ(expected.size(), 4096u);
  const std::string image = fileContents(directory.path() / "PA0XXX.BIN");
  EXPECT_EQ(imageDifferences(image, expected), "")
      << (image == imageOf(first) ? "the first run's image, written over the second's" : "a mixture");
}

// Eight plan runs of one call sign started at once, none of whose image
// exists yet: each new file is made and locked before it has a name, so
// that whichever run names it first, the others open that same file and
// wait their turn. All succeed, and the file is one run's whole image.
TEST(ConcurrentRunsE2e, RunsThatAllMakeTheFileLeaveOneWholeImage) {
  TemporaryDirectory directory;
  std::vector<std::string> images;
  std::string script;
  for (int run = 0; run < 8; ++run) {
    const std::string plan = planText("pa0xxx", {"145." + std::to_string(100 + run * 25), "145.600"});
    images.push_back(imageOf(plan));
    ASSERT_EQ(images.back().size(), 4096u);
    const std::string name = "plan" + std::to_string(run) + ".txt";
    std::ofstream(directory.path() / name, std::ios::binary) << plan;
    script += "\"$KAVOLT\" <" + name + " >/dev/null 2>>errors.txt & pids=\"$pids $!\"\n";
  }
  script += "failed=0; for pid in $pids; do wait $pid || failed=$((failed + 1)); done; echo \"failed $failed\"\n";
  const CommandRun runs = runShell(script, directory.path());
  EXPECT_EQ(runs.out, "failed 0\n") << fileContents(directory.path() / "errors.txt");
  const std::string image = fileContents(directory.path() / "PA0XXX.BIN");
  EXPECT_NE(std::find(images.begin(), images.end(), image), images.end()) << "no run's whole image";
}

// A reader of the image (--read here; every option reads through the same
// call) started while a run holds the file's lock: the writer stands in
// the shell, which writes half the second image, lets the reader start,
// waits (a bounded while) until the kernel shows a waiter on a lock, then
// writes the rest and lets go. Without the shared lock the reader shows
// the half-written mixture.
TEST(ConcurrentRunsE2e, AReaderWaitsForTheWriteAndReadsOneWholeImage) {
  TemporaryDirectory directory;
  const std::string older = imageOf(planText("pa0xxx", {"145.000", "145.600", "145.500", "145.500"}));
  const std::string newer = imageOf(planText("pa0xxx", {"145.200", "145.800", "145.300", "145.300"}));
  ASSERT_EQ(older.size(), 4096u);
  ASSERT_EQ(newer.size(), 4096u);
  std::ofstream(directory.path() / "PA0XXX.BIN", std::ios::binary) << older;
  std::ofstream(directory.path() / "NEWER.BIN", std::ios::binary) << newer;
  const CommandRun runs = runShell(
      "exec 9<>PA0XXX.BIN\n"
      "flock -x 9\n"
      "head -c 1024 NEWER.BIN >&9\n"
      "\"$KAVOLT\" --read PA0XXX.BIN >during.txt & reader=$!\n"
      "tries=0\n"
      "until grep -q -e '->' /proc/locks || [ $tries -ge 300 ]; do sleep 0.01; tries=$((tries + 1)); done\n"
      "tail -c 3072 NEWER.BIN >&9\n"
      "flock -u 9; exec 9>&-\n"
      "wait $reader; echo \"reader $?\"\n"
      "\"$KAVOLT\" --read NEWER.BIN >whole.txt\n",
      directory.path());
  EXPECT_EQ(runs.out, "reader 0\n") << runs.errors;
  EXPECT_EQ(fileContents(directory.path() / "PA0XXX.BIN"), newer);
  const std::string whole = fileContents(directory.path() / "whole.txt");
  ASSERT_FALSE(whole.empty());
  EXPECT_EQ(fileContents(directory.path() / "during.txt"), whole) << "the reader saw a half-written image";
}

// A reader that finds the new file at the first moment it has a name:
// the writer's lock is slowed down from outside, so that a new file that
// came into the directory before it was locked would be found empty. The
// reader must wait for the whole image instead.
TEST(ConcurrentRunsE2e, AReaderOfANewFileWaitsFromItsFirstMoment) {
  const std::string strace = workingStrace();
  if (strace.empty()) GTEST_SKIP() << "strace cannot trace programs here";
  TemporaryDirectory directory;
  std::ofstream(directory.path() / "plan.txt", std::ios::binary)
      << planText("pa0xxx", {"145.000", "145.600", "145.500", "145.500"});
  const CommandRun runs = runShell(
      "ASAN_OPTIONS=\"${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0\" " + quoted(strace) +
          " -f -o /dev/null -e trace=flock -e inject=flock:delay_enter=500ms \"$KAVOLT\" <plan.txt >/dev/null &"
          " writer=$!\n"
          "until [ -e PA0XXX.BIN ]; do sleep 0.001; done\n"
          "\"$KAVOLT\" --read PA0XXX.BIN >during.txt; echo \"reader $?\"\n"
          "wait $writer; echo \"writer $?\"\n"
          "\"$KAVOLT\" --read PA0XXX.BIN >after.txt\n",
      directory.path());
  EXPECT_EQ(runs.out, "reader 0\nwriter 0\n") << runs.errors;
  const std::string after = fileContents(directory.path() / "after.txt");
  ASSERT_FALSE(after.empty());
  EXPECT_EQ(fileContents(directory.path() / "during.txt"), after);
}

// A run that finds its image held by another (the shell holds the lock
// here, as a stopped writer would) says so on standard error at once and
// waits; SIGTERM ends the wait and the run, the file as it was (SIGINT,
// which the shell's background job starts with ignored, is left to the
// typed run's test), and once
// the lock is let go a waiting run goes on. --read waits and says so too.
struct WaitCase {
  const char* why;
  const char* command;  // run with the lock held; $KAVOLT is the program
  const char* afterTheMessage;  // what the shell does once the message is there
  const char* status;  // of the command
  bool imageWritten;  // PA0XXX.BIN is the plan's image afterwards; else the older image
};

void PrintTo(const WaitCase& c, std::ostream* os) { *os << c.why; }

class WaitingRun : public ::testing::TestWithParam<WaitCase> {};

TEST_P(WaitingRun, SaysSoAndCanBeEnded) {
  const WaitCase& c = GetParam();
  TemporaryDirectory directory;
  const std::string older = imageOf(planText("pa0xxx", {"145.200", "145.800"}));
  ASSERT_EQ(older.size(), 4096u);
  std::ofstream(directory.path() / "PA0XXX.BIN", std::ios::binary) << older;
  const std::string plan = planText("pa0xxx", {"145.000", "145.600", "145.500", "145.500"});
  std::ofstream(directory.path() / "plan.txt", std::ios::binary) << plan;
  const CommandRun runs = runShell(std::string("exec 9<>PA0XXX.BIN\n"
                                               "flock -x 9\n") +
                                       c.command + " 9>&- >out.txt 2>err.txt & run=$!\n"
                                       "tries=0\n"
                                       "until grep -q 'another run is writing' err.txt || [ $tries -ge 1000 ]; do"
                                       " sleep 0.01; tries=$((tries + 1)); done\n"
                                       "kill -0 $run && echo waiting\n" +
                                       c.afterTheMessage +
                                       "\n"
                                       "wait $run; echo \"status $?\"\n",
                                   directory.path());
  EXPECT_EQ(runs.out, std::string("waiting\nstatus ") + c.status + "\n") << runs.errors;
  EXPECT_TRUE(fileContents(directory.path() / "err.txt")
                  .starts_with("kavolt: PA0XXX.BIN: another run is writing it: waiting until it is done\n"))
      << fileContents(directory.path() / "err.txt");
  const std::string image = fileContents(directory.path() / "PA0XXX.BIN");
  EXPECT_EQ(imageDifferences(image, c.imageWritten ? imageOf(plan) : older), "");
}

INSTANTIATE_TEST_SUITE_P(
    Waits, WaitingRun,
    ::testing::Values(
        WaitCase{"a plan run ended by SIGTERM", "\"$KAVOLT\" <plan.txt", "kill -TERM $run", "143", false},
        WaitCase{"a plan run that goes on once the lock is let go", "\"$KAVOLT\" <plan.txt", "exec 9>&-", "0",
                 true},
        WaitCase{"--make ended by SIGTERM", "\"$KAVOLT\" --make plan.txt", "kill -TERM $run", "143", false},
        WaitCase{"--make that goes on", "\"$KAVOLT\" --make plan.txt", "exec 9>&-", "0", true},
        WaitCase{"a reader ended by SIGTERM", "\"$KAVOLT\" --read PA0XXX.BIN", "kill -TERM $run", "143", false},
        WaitCase{"a reader that goes on", "\"$KAVOLT\" --read PA0XXX.BIN", "exec 9>&-", "0", false}));

// A typed run whose image another process holds (this test, by the lock
// it takes): the screen's last row says so while it waits, and stays open
// to Ctrl+C, which ends the run as at an input, and to signals; once the
// lock is let go the run writes its image. The file is untouched by a run
// that was ended.
enum class Ending { CtrlC, Interrupt, Terminate, LockLetGo };

struct TypedWaitCase {
  const char* why;
  Ending ending;
  ExitStatus status;
};

void PrintTo(const TypedWaitCase& c, std::ostream* os) { *os << c.why; }

class TypedRunWaiting : public SessionInDirectory, public ::testing::WithParamInterface<TypedWaitCase> {};

TEST_P(TypedRunWaiting, SaysSoOnTheLastRowAndCanBeEnded) {
  const TypedWaitCase& c = GetParam();
  const std::filesystem::path image = directory.path() / "PA0XXX.BIN";
  const std::string older = imageOf(planText("pa0xxx", {"145.200", "145.800"}));
  ASSERT_EQ(older.size(), 4096u);
  std::ofstream(image, std::ios::binary) << older;
  int held = ::open(image.c_str(), O_RDWR | O_CLOEXEC);
  ASSERT_GE(held, 0);
  ASSERT_EQ(::flock(held, LOCK_EX), 0);

  TerminalSession session(options());
  enterCallSign(session, "pa0xxx");
  awaitScreen(session, WiringPage);
  session.type("xyz");
  awaitScreen(session, EntryScreen);
  for (int entry = 0; entry < 39; ++entry) session.type(typed::Enter);
  session.settle();
  const std::string lastRow = session.rowText(25);
  session.type(typed::Enter);
  ASSERT_TRUE(session.waitForRow(25, "Wacht: PA0XXX.BIN wordt nu door een ander programma geschreven. Ctrl+C stopt."))
      << session.dump();
  EXPECT_EQ(fileContents(image), older);

  std::optional<ExitStatus> status;
  switch (c.ending) {
    case Ending::CtrlC:
      session.type(typed::CtrlC);
      ASSERT_TRUE(session.waitForText(ReportLastLine)) << session.dump();
      EXPECT_EQ(session.rowText(25), lastRow) << session.dump();
      status = session.typeUntilExit("k");
      break;
    case Ending::Interrupt: session.sendSignal(SIGINT); status = session.waitForExit(); break;
    case Ending::Terminate: session.sendSignal(SIGTERM); status = session.waitForExit(); break;
    case Ending::LockLetGo:
      ::close(held);
      held = -1;
      status = session.waitForExit();
      break;
  }
  if (held >= 0) ::close(held);
  ASSERT_TRUE(status) << session.dump();
  EXPECT_EQ(*status, c.status) << describe(*status);
  expectTerminalRestored(session);
  if (c.ending == Ending::LockLetGo) {
    EXPECT_EQ(imageDifferences(fileContents(image), imageOf(planText("pa0xxx", {}))), "");
  } else {
    EXPECT_EQ(fileContents(image), older);
  }
}

INSTANTIATE_TEST_SUITE_P(Endings, TypedRunWaiting,
                         ::testing::Values(TypedWaitCase{"Ctrl+C typed", Ending::CtrlC, exitedWith(1)},
                                           TypedWaitCase{"SIGINT sent", Ending::Interrupt, killedBy(SIGINT)},
                                           TypedWaitCase{"SIGTERM sent", Ending::Terminate, killedBy(SIGTERM)},
                                           TypedWaitCase{"the lock let go", Ending::LockLetGo, exitedWith(0)}));

// A typed run that waits for its image while its terminal stops taking
// output (flow control stopped it here, as Ctrl+S, a Scroll Lock or a
// stalled remote link does). Stopped once the notice is shown and the lock
// then let go, the run writes its whole image and lets go of the lock
// before it draws again: the next run is not held up by this terminal.
// Stopped before the notice, it has not yet taken the lock. Either way it
// sits in a write to the terminal, and SIGTERM ends it there, the terminal's
// modes given back.
enum class Stall { AfterTheNotice, BeforeTheNotice };

struct StallCase {
  const char* why;
  Stall stall;
};

void PrintTo(const StallCase& c, std::ostream* os) { *os << c.why; }

class TypedRunOnAStalledTerminal : public SessionInDirectory, public ::testing::WithParamInterface<StallCase> {};

TEST_P(TypedRunOnAStalledTerminal, NeverHoldsTheLockAndEndsBySigterm) {
  const StallCase& c = GetParam();
  const std::filesystem::path image = directory.path() / "PA0XXX.BIN";
  const std::string older = imageOf(planText("pa0xxx", {"145.200", "145.800"}));
  ASSERT_EQ(older.size(), 4096u);
  std::ofstream(image, std::ios::binary) << older;
  int held = ::open(image.c_str(), O_RDWR | O_CLOEXEC);
  ASSERT_GE(held, 0);
  ASSERT_EQ(::flock(held, LOCK_EX), 0);

  TerminalSession session(options());
  enterCallSign(session, "pa0xxx");
  awaitScreen(session, WiringPage);
  session.type("xyz");
  awaitScreen(session, EntryScreen);
  for (int entry = 0; entry < 39; ++entry) session.type(typed::Enter);
  session.settle();
  if (c.stall == Stall::BeforeTheNotice) session.stopOutput();
  session.type(typed::Enter);
  if (c.stall == Stall::AfterTheNotice) {
    ASSERT_TRUE(session.waitForRow(25, "Wacht: PA0XXX.BIN wordt nu door een ander programma geschreven. Ctrl+C stopt."))
        << session.dump();
    session.stopOutput();
    ::close(held);
    held = -1;
    // The whole image, and the lock free for the next run.
    const std::string expected = imageOf(planText("pa0xxx", {}));
    ASSERT_EQ(expected.size(), 4096u);
    EXPECT_TRUE(session.waitFor([&] {
      const int next = ::open(image.c_str(), O_RDWR | O_CLOEXEC);
      const bool free = next >= 0 && ::flock(next, LOCK_EX | LOCK_NB) == 0;
      if (next >= 0) ::close(next);
      return free && fileContents(image) == expected;
    })) << "the lock is still held, or the image is not whole";
  }
  ASSERT_TRUE(session.waitFor([&] { return waitingToWrite(session.pid()); })) << "not held up by the terminal";
  session.sendSignal(SIGTERM);
  const auto status = session.waitForExit(3s);
  session.resumeOutput();
  if (held >= 0) ::close(held);
  ASSERT_TRUE(status) << "SIGTERM did not end the run";
  EXPECT_EQ(*status, killedBy(SIGTERM)) << describe(*status);
  EXPECT_TRUE(sameModes(session.modesNow(), session.modesBefore()))
      << "before: " << describeModes(session.modesBefore()) << "\nafter:  " << describeModes(session.modesNow());
  if (c.stall == Stall::BeforeTheNotice) {
    EXPECT_EQ(fileContents(image), older);
  }
}

INSTANTIATE_TEST_SUITE_P(Stalls, TypedRunOnAStalledTerminal,
                         ::testing::Values(StallCase{"output stopped once the notice is shown", Stall::AfterTheNotice},
                                           StallCase{"output stopped before the notice", Stall::BeforeTheNotice}));

// --make waiting for another run's image, its standard error a terminal
// whose output is stopped: the note that it waits cannot go out, and the
// run sits in that write, before it has the lock and with its signals let
// through, so SIGTERM ends it; the file stays as it was.
TEST_F(SessionInDirectory, MakeWaitingOnAStalledTerminalEndsBySigterm) {
  const std::filesystem::path image = directory.path() / "PA0XXX.BIN";
  const std::string older = imageOf(planText("pa0xxx", {"145.200", "145.800"}));
  ASSERT_EQ(older.size(), 4096u);
  std::ofstream(image, std::ios::binary) << older;
  std::ofstream(directory.path() / "plan.txt", std::ios::binary) << planText("pa0xxx", {"145.000", "145.600"});
  const int held = ::open(image.c_str(), O_RDWR | O_CLOEXEC);
  ASSERT_GE(held, 0);
  ASSERT_EQ(::flock(held, LOCK_EX), 0);
  SessionOptions o = options();
  o.program = "/bin/sh";
  o.arguments = {"-c", std::string("sleep 0.5; exec '") + KAVOLT_BINARY + "' --make plan.txt"};
  TerminalSession session(o);
  session.stopOutput();
  ASSERT_TRUE(session.waitFor([&] { return waitingToWrite(session.pid()); })) << "not held up by the terminal";
  session.sendSignal(SIGTERM);
  const auto status = session.waitForExit(3s);
  session.resumeOutput();
  ::close(held);
  ASSERT_TRUE(status) << "SIGTERM did not end the run";
  EXPECT_EQ(*status, killedBy(SIGTERM)) << describe(*status);
  EXPECT_EQ(fileContents(image), older);
}

// A plan run drawn on the terminal: the same notice on the last row (the
// terminal's Ctrl+C is its SIGINT there: PlanRunStoppedFromItsKeyboard);
// once the lock is let go the run writes the plan's image.
TEST_F(SessionInDirectory, APlanRunOnTheTerminalSaysOnItsLastRowThatItWaits) {
  const std::filesystem::path image = directory.path() / "PA0XXX.BIN";
  const std::string older = imageOf(planText("pa0xxx", {"145.200", "145.800"}));
  std::ofstream(image, std::ios::binary) << older;
  const std::string plan = planText("pa0xxx", {"145.000", "145.600", "145.500", "145.500"});
  std::ofstream(directory.path() / "plan.txt", std::ios::binary) << plan;
  int held = ::open(image.c_str(), O_RDWR | O_CLOEXEC);
  ASSERT_GE(held, 0);
  ASSERT_EQ(::flock(held, LOCK_EX), 0);
  SessionOptions o = options();
  o.program = "/bin/sh";
  o.arguments = {"-c", std::string("exec '") + KAVOLT_BINARY + "' <plan.txt"};
  TerminalSession session(o);
  ASSERT_TRUE(session.waitForRow(25, "Wacht: PA0XXX.BIN wordt nu door een ander programma geschreven. Ctrl+C stopt."))
      << session.dump();
  EXPECT_EQ(fileContents(image), older);
  ::close(held);
  const auto status = session.waitForExit();
  ASSERT_TRUE(status) << session.dump();
  EXPECT_EQ(*status, exitedWith(0)) << describe(*status);
  EXPECT_EQ(imageDifferences(fileContents(image), imageOf(plan)), "");
}

// The same wait ended by a signal from outside: the run ends by it, the
// image as it was, and the terminal is left as the run's normal end leaves
// it, cleared: the notice that it waits does not outlive the wait.
TEST_F(SessionInDirectory, APlanRunOnTheTerminalEndedWhileItWaitsLeavesNoNotice) {
  const std::filesystem::path image = directory.path() / "PA0XXX.BIN";
  const std::string older = imageOf(planText("pa0xxx", {"145.200", "145.800"}));
  std::ofstream(image, std::ios::binary) << older;
  std::ofstream(directory.path() / "plan.txt", std::ios::binary) << planText("pa0xxx", {"145.000", "145.600"});
  int held = ::open(image.c_str(), O_RDWR | O_CLOEXEC);
  ASSERT_GE(held, 0);
  ASSERT_EQ(::flock(held, LOCK_EX), 0);
  SessionOptions o = options();
  o.program = "/bin/sh";
  o.arguments = {"-c", std::string("exec '") + KAVOLT_BINARY + "' <plan.txt"};
  TerminalSession session(o);
  ASSERT_TRUE(session.waitForRow(25, "Wacht: PA0XXX.BIN wordt nu door een ander programma geschreven. Ctrl+C stopt."))
      << session.dump();
  session.sendSignal(SIGTERM);
  const auto status = session.waitForExit();
  ::close(held);
  ASSERT_TRUE(status) << session.dump();
  EXPECT_EQ(*status, killedBy(SIGTERM)) << describe(*status);
  expectTerminalRestored(session);
  for (int row = 1; row <= 25; ++row) EXPECT_EQ(session.rowText(row), "") << "row " << row << "\n" << session.dump();
  EXPECT_EQ(session.cell(25, 1).background, 0) << session.dumpColors();
  EXPECT_EQ(fileContents(image), older);
}

}  // namespace
}  // namespace kavolt::testing
