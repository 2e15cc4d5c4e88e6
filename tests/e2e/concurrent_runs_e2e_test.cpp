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

}  // namespace
}  // namespace kavolt::testing
