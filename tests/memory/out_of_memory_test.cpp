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
#include "flow/program.hpp"
#include "support/screen_dump.hpp"

namespace kavolt::testing {
namespace {

namespace fs = std::filesystem;

// Keys from a text given in advance, screens kept by copy: a terminal that
// takes no memory while the run goes on, so that only the program's own
// allocations fail. After its script it is a user who presses a key
// whenever the program waits without a time limit.
class FixedTerminal final : public Terminal {
 public:
  explicit FixedTerminal(std::string_view keys) : keys_(keys) {}

  std::optional<Key> nextKey(Duration timeout) override {
    if (next_ < keys_.size()) {
      const char c = keys_[next_++];
      return characterKey(c == '\n' ? 13 : static_cast<std::uint8_t>(c));
    }
    if (timeout != Forever) {
      now_ += timeout;
      return std::nullopt;
    }
    if (++latePresses_ > 1000) std::abort();  // a run that keeps asking: no report would come
    now_ += Duration(1000);
    return characterKey('k');
  }
  Duration now() override { return now_; }
  void present(const Screen& screen) override { shown_ = screen; }
  void ringBell() override {}
  void screenComplete(const Screen& screen) override { completed_ = screen; }

  // The screen the run ended with.
  const Screen& last() const { return completed_; }

 private:
  std::string_view keys_;
  std::size_t next_ = 0;
  Duration now_{0};
  int latePresses_ = 0;
  Screen shown_;
  Screen completed_;
};

bool showsRow(const Screen& screen, std::string_view start) {
  for (int row = 1; row <= ScreenRows; ++row)
    if (screen.rowText(row).starts_with(start)) return true;
  return false;
}

// The call sign, the three pages, one channel; every other entry empty.
std::string typicalRun() {
  std::string keys = "pa0xxx\nabc145.000\n145.600\n";
  keys.append(38, '\n');
  return keys;
}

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
