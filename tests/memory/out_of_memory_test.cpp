// SPDX-License-Identifier: GPL-3.0-or-later
// Memory that runs out anywhere in a run ends it with the "Out of memory"
// report and status 1, also when the report itself finds no memory left:
// never with std::terminate. Every allocation of a typical run is made to
// fail in turn, once alone (a shortage that passes) and once with every
// allocation after it (memory that stays exhausted, through the report).

#include <gtest/gtest.h>

#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>

#include "failing_allocator.hpp"
#include "fixed_terminal.hpp"
#include "flow/program.hpp"
#include "support/screen_dump.hpp"

namespace kavolt::testing {
namespace {

namespace fs = std::filesystem;

class OutOfMemory : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_ = fs::current_path();
    std::string pattern = (fs::temp_directory_path() / "kavolt-memory-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr) << std::strerror(errno);
    directory_ = pattern;
    fs::current_path(directory_);
  }
  void TearDown() override {
    allocator::stopFailing();
    fs::current_path(previous_);
    fs::remove_all(directory_);
  }

  struct Outcome {
    int status;
    Screen last;
    long refused;
    long allocations;  // made by runProgram
  };
  // The typical run, with the nth of its allocations failing (0: none).
  static Outcome run(long nth, bool andAfter) {
    const std::string keys = typicalRun();
    FixedTerminal terminal(keys);
    // Memory comes back however the run ends, a failure that escapes it
    // included.
    struct Refill {
      ~Refill() {
        allocator::stopFailing();
        fs::remove("PA0XXX.BIN");
      }
    } refill;
    if (nth > 0) allocator::failFrom(nth, andAfter);
    const long before = allocator::count();
    const int status = runProgram(terminal);
    const long allocations = allocator::count() - before;
    allocator::stopFailing();
    return {status, terminal.last(), allocator::refused(), allocations};
  }

 private:
  fs::path previous_;
  fs::path directory_;
};

TEST_F(OutOfMemory, AnyAllocationThatFailsEndsTheRunWithTheReport) {
  const Outcome clean = run(0, false);
  ASSERT_EQ(clean.status, 0);
  const long allocations = clean.allocations;
  ASSERT_GT(allocations, 0);

  struct Mode {
    const char* why;
    bool andAfter;
  };
  for (const Mode mode : {Mode{"one allocation fails, later ones succeed", false},
                          Mode{"memory stays exhausted, the report's own needs included", true}}) {
    SCOPED_TRACE(mode.why);
    // The first allocations set up the console, before there is a screen to
    // report on: runProgram hands that failure to its caller.
    long nth = 1;
    for (;; ++nth) {
      try {
        run(nth, mode.andAfter);
        break;
      } catch (const std::bad_alloc&) {
      }
    }
    ASSERT_LT(nth, 10) << "the console needs that many allocations before the run";
    for (; nth <= allocations; ++nth) {
      const Outcome failed = run(nth, mode.andAfter);
      ASSERT_GE(failed.refused, 1) << "allocation " << nth;
      ASSERT_EQ(failed.status, 1) << "allocation " << nth << "\n" << screenText(failed.last);
      ASSERT_TRUE(showsRow(failed.last, "Out of memory in module KAVOLT   at address ")) << "allocation " << nth << "\n"
                                                                                         << screenText(failed.last);
      ASSERT_TRUE(showsRow(failed.last, "Hit any key to return to system")) << "allocation " << nth << "\n"
                                                                            << screenText(failed.last);
    }
  }
}

}  // namespace
}  // namespace kavolt::testing
