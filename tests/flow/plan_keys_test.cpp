// SPDX-License-Identifier: GPL-3.0-or-later
// The dialogue's keys from a plan file: read line by line as the dialogue
// waits, each line checked before its keys come.

#include "flow/plan_keys.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "fatal/fatal_error.hpp"
#include "flow/plan_layout.hpp"

namespace kavolt {
namespace {

using namespace std::chrono_literals;

// A pipe that holds `bytes` and then ends.
class PlanPipe {
 public:
  explicit PlanPipe(const std::string& bytes) {
    EXPECT_EQ(::pipe(fds_), 0);
    EXPECT_EQ(::write(fds_[1], bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    ::close(fds_[1]);
  }
  ~PlanPipe() { ::close(fds_[0]); }
  int fd() const { return fds_[0]; }

 private:
  int fds_[2]{-1, -1};
};

std::string plan(int entryLines, const std::string& after = "") {
  std::string text = "pa0xxx\n\n\n\n";
  for (int i = 0; i < entryLines; ++i) text += "145.000\n";
  return text + after;
}

// Keys of one line, waiting without limit for the first.
std::string takeLine(PlanFileKeys& keys) {
  std::string line;
  for (auto key = keys.nextKey(KeyInput::Forever); key && *key != keys::Enter; key = keys.nextKey(KeyInput::Duration::zero()))
    line += static_cast<char>(key->character);
  return line;
}

TEST(PlanFileKeys, EachLineIsItsCharactersAndAnEnter) {
  PlanPipe pipe(plan(40));
  InputLines lines(pipe.fd());
  PlanFileKeys keys(lines);
  EXPECT_EQ(takeLine(keys), "pa0xxx");
  for (int page = 1; page <= 3; ++page) EXPECT_EQ(takeLine(keys), "");
  for (int entry = 1; entry <= 40; ++entry) EXPECT_EQ(takeLine(keys), "145.000");
  // The dialogue never waits once more; if it did, there is no key for it.
  EXPECT_THROW(keys.nextKey(KeyInput::Forever), FatalError);
}

TEST(PlanFileKeys, LineIsReadOnlyWhenTheDialogueWaitsForIt) {
  // Line 3 is faulty, yet as long as nothing waits for it nothing fails.
  PlanPipe pipe("pa0xxx\n\nentry\n");
  InputLines lines(pipe.fd());
  PlanFileKeys keys(lines);
  EXPECT_EQ(takeLine(keys), "pa0xxx");
  EXPECT_EQ(keys.nextKey(KeyInput::Duration::zero()), std::nullopt);  // polls see no key
  EXPECT_EQ(takeLine(keys), "");
  try {
    keys.nextKey(KeyInput::Forever);
    FAIL() << "line 3 taken";
  } catch (const PlanFault& fault) {
    EXPECT_EQ(fault.line(), 3);
  }
}

TEST(PlanFileKeys, TimedWaitIsOverAtOnceAndJumpsTheClock) {
  PlanPipe pipe(plan(40));
  InputLines lines(pipe.fd());
  PlanFileKeys keys(lines);
  const auto before = keys.now();
  EXPECT_EQ(keys.nextKey(10s), std::nullopt);  // the refusal page's wait: no line is a key press
  EXPECT_GE(keys.now() - before, 10s);
  EXPECT_EQ(takeLine(keys), "pa0xxx");  // the wait took nothing
}

TEST(PlanFileKeys, ClosedPlanGivesNoKeyAndReadsNoLine) {
  // A report after a failure waits for a key that a plan does not hold:
  // "Input past end", and the faulty line 2 is never read.
  PlanPipe pipe("pa0xxx\nnot empty\n");
  InputLines lines(pipe.fd());
  PlanFileKeys keys(lines);
  EXPECT_EQ(takeLine(keys), "pa0xxx");
  keys.close();
  try {
    keys.nextKey(KeyInput::Forever);
    FAIL() << "a key after the close";
  } catch (const FatalError& error) {
    EXPECT_EQ(error.code(), ErrorCode::InputPastEnd);
  }
}

TEST(PlanFileKeys, LineAfterTheLastIsFoundWithTheLastLine) {
  // Before the last entry's keys come, so before the image is written.
  for (const char* after : {"\n", "x\n", "x"}) {
    SCOPED_TRACE(after);
    PlanPipe pipe(plan(40, after));
    InputLines lines(pipe.fd());
    PlanFileKeys keys(lines);
    for (int line = 1; line < PlanLineCount; ++line) takeLine(keys);
    try {
      keys.nextKey(KeyInput::Forever);
      FAIL() << "the last line taken";
    } catch (const PlanFault& fault) {
      EXPECT_EQ(fault.line(), 45);
    }
  }
}

TEST(PlanFileKeys, PlanThatEndsEarlyNamesTheMissingLine) {
  PlanPipe pipe(plan(10));
  InputLines lines(pipe.fd());
  PlanFileKeys keys(lines);
  for (int line = 1; line <= 14; ++line) takeLine(keys);
  try {
    keys.nextKey(KeyInput::Forever);
    FAIL() << "a line past the end";
  } catch (const PlanFault& fault) {
    EXPECT_EQ(fault.line(), 15);
  }
}

}  // namespace
}  // namespace kavolt
