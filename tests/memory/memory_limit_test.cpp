// SPDX-License-Identifier: GPL-3.0-or-later
// Memory that runs out for real: a child process may map no more than it
// has (RLIMIT_AS), fills what is left of its heap, gives back a little and
// then makes the typical run. Whatever the amount given back, the run ends
// as a completed run, as a run with the "Out of memory" report and status 1,
// or, with too little to set up the console, by std::bad_alloc to its
// caller; never by std::terminate. Memory that runs out again inside the
// report cannot be timed this way: out_of_memory_test.cpp makes it so at the
// allocator. A limit on the address space does not combine with the
// sanitizers' shadow memory: there the test is skipped.

#include <gtest/gtest.h>

#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <new>
#include <string>

#include "fixed_terminal.hpp"
#include "flow/program.hpp"

#if defined(__SANITIZE_ADDRESS__)
#define KAVOLT_SHADOW_MEMORY 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KAVOLT_SHADOW_MEMORY 1
#endif
#endif

namespace kavolt::testing {
namespace {

namespace fs = std::filesystem;

// How a run in the child ended, as its exit status.
enum Ending { Completed = 0, Reported = 1, NoConsole = 2, Unreported = 3, NoLimit = 4 };

const char* endingName(int ending) {
  switch (ending) {
    case Completed: return "completed";
    case Reported: return "the Out of memory report, status 1";
    case NoConsole: return "std::bad_alloc before the console was set up";
    case Unreported: return "status 1 without the report";
    case NoLimit: return "no limit could be set";
  }
  return "?";
}

// The blocks taken, each holding the address of the one taken before.
struct Block {
  Block* previous;
  std::size_t size;
};

Block* takeEverything() {
  Block* last = nullptr;
  for (const std::size_t size :
       {std::size_t{1} << 20, std::size_t{1} << 16, std::size_t{1} << 12, std::size_t{256}, sizeof(Block)})
    while (void* memory = std::malloc(size)) last = new (memory) Block{last, size};
  return last;
}

// Gives back at least `bytes`, the smallest blocks first.
void giveBack(Block*& last, std::size_t bytes) {
  std::size_t given = 0;
  while (last != nullptr && given < bytes) {
    Block* previous = last->previous;
    given += last->size;
    std::free(last);
    last = previous;
  }
}

long mappedBytes() {
  long pages = 0;
  if (std::FILE* statm = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(statm, "%ld", &pages) != 1) pages = 0;
    std::fclose(statm);
  }
  return pages * ::sysconf(_SC_PAGESIZE);
}

// The stack the run will use, mapped while mapping is still allowed.
[[gnu::noinline]] void growStack() {
  volatile char room[512 * 1024];
  for (std::size_t i = 0; i < sizeof room; i += 4096) room[i] = 0;
}

[[noreturn]] void runWithLittleLeft(std::size_t reserve) {
  const std::string keys = typicalRun();
  FixedTerminal terminal(keys);
  growStack();
  const long mapped = mappedBytes();
  const rlimit limit{static_cast<rlim_t>(mapped), static_cast<rlim_t>(mapped)};
  if (mapped == 0 || ::setrlimit(RLIMIT_AS, &limit) != 0) ::_exit(NoLimit);
  Block* taken = takeEverything();
  giveBack(taken, reserve);
  int ending = NoConsole;
  try {
    const int status = runProgram(terminal);
    if (status == 0) ending = Completed;
    else ending = showsRow(terminal.last(), "Out of memory in module KAVOLT   at address ") ? Reported : Unreported;
  } catch (const std::bad_alloc&) {
  }
  ::_exit(ending);
}

TEST(MemoryLimit, ExhaustedMemoryEndsTheRunWithTheReportNeverWithTerminate) {
#ifdef KAVOLT_SHADOW_MEMORY
  GTEST_SKIP() << "a limit on the address space cannot hold the sanitizer's shadow memory";
#endif
  const fs::path previous = fs::current_path();
  std::string pattern = (fs::temp_directory_path() / "kavolt-limit-XXXXXX").string();
  ASSERT_NE(::mkdtemp(pattern.data()), nullptr) << std::strerror(errno);
  fs::current_path(pattern);

  bool reported = false;
  for (const std::size_t reserve : {0, 16, 32, 48, 64, 128, 256, 1024, 4096, 65536, 1048576}) {
    SCOPED_TRACE("given back: " + std::to_string(reserve) + " bytes");
    std::fflush(nullptr);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) runWithLittleLeft(reserve);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    fs::remove("PA0XXX.BIN");
    ASSERT_FALSE(WIFSIGNALED(status)) << "killed by signal " << WTERMSIG(status) << " (SIGABRT: std::terminate)";
    const int ending = WEXITSTATUS(status);
    if (ending == NoLimit) GTEST_SKIP() << endingName(ending);
    EXPECT_TRUE(ending == Completed || ending == Reported || ending == NoConsole) << endingName(ending);
    reported |= ending == Reported;
  }
  fs::current_path(previous);
  fs::remove_all(pattern);
  // Somewhere between nothing and a megabyte the run itself ran short.
  EXPECT_TRUE(reported);
}

}  // namespace
}  // namespace kavolt::testing
