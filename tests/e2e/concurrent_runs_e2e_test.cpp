// SPDX-License-Identifier: GPL-3.0-or-later
// Two plan runs of the same call sign at once, for real: the first one's
// write slowed down from outside, the second started in the middle of it.
// The file must end up as one run's whole image, never the channels of
// both, and both runs succeed.

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "e2e/command_run.hpp"
#include "e2e/plain_run.hpp"
#include "e2e/slow_writes.hpp"
#include "e2e/temporary_directory.hpp"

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

}  // namespace
}  // namespace kavolt::testing
