// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Helpers for the image file tests: a fresh working directory per test,
// child processes for faults that need other privileges or limits, and
// operating-system calls that fail on request.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "fatal/fatal_error.hpp"
#include "image/eprom_image.hpp"
#include "image/file_system_calls.hpp"
#include "image/image_wait.hpp"
#include "plan/channel_table.hpp"

namespace kavolt::testing {

// Runs each test in <fresh root>/work, so that `..` names a directory of the
// test's own; returns to the old directory and removes it all afterwards.
class WorkDirectoryTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  const std::filesystem::path& root() const { return root_; }
  const std::filesystem::path& work() const { return work_; }
  // Every path below the root, directories marked with a trailing '/'.
  std::set<std::string> tree() const;

 private:
  std::filesystem::path previous_;
  std::filesystem::path root_;
  std::filesystem::path work_;
};

std::string readFile(const std::filesystem::path& path);
void writeFile(const std::filesystem::path& path, const std::string& contents);
// The image that a table and stamp should give, built byte by byte.
std::string expectedImage(const std::string& stamp, const ChannelTable& table);

// A table with its address map and, for channel k, the transmit byte
// txBase + k and the receive byte rxBase + k (each mod 256).
ChannelTable channelTable(int txBase = 0, int rxBase = 100);
FixedField callSignField(const std::string& text);

// "completed", or the message of the fatal error that `action` ends with.
std::string outcomeOf(const std::function<void()>& action);

// Runs `body` in a forked child and gives back the text it returns (or a
// note of how the child died).
std::string inChildProcess(const std::function<std::string()>& body);
// In a child: becomes user and group 65534 when running as root, so that
// permission bits count.
bool dropRootPrivileges();
// In a child: a mount namespace of its own, whose mounts stay private to it.
bool enterPrivateMountNamespace();

// A wait for another run's image that says nothing and only sleeps.
class QuietImageWait final : public ImageWait {
 public:
  void begin(const std::string&) override { ++begun; }
  int begun = 0;
};

// The image written with such a wait, by the real calls or by `calls`.
void writeEpromImage(const FixedField& callSign, const ChannelTable& table);
void writeEpromImage(const FixedField& callSign, const ChannelTable& table, FileSystemCalls& calls);

// The operating system's calls, of which chosen ones fail; records the writes
// and the descriptors opened and not yet closed.
class FaultyFileCalls : public FileSystemCalls {
 public:
  enum class Call { Open, Write, Status, Truncate, Close, Lock, Name };
  // The nth call (from 1) of that kind returns `result` (minus an errno
  // value, or 0 for a write that takes nothing) instead of doing its work;
  // a failing close still releases the descriptor.
  void fail(Call call, int nth, long result);

  int openFile(const std::string& path, int flags, mode_t mode) override;
  ssize_t writeAt(int fd, const void* data, std::size_t size, off_t offset) override;
  int statusOf(int fd, struct stat& status) override;
  int truncateTo(int fd, off_t length) override;
  int closeFile(int fd) override;
  int tryLockFile(int fd) override;
  int nameFile(int fd, const std::string& path) override;

  std::vector<std::pair<off_t, std::uint8_t>> writes;
  std::vector<int> openFlags;
  std::set<int> openDescriptors;
  int strayCloses = 0;  // closes of descriptors not open (twice, or never opened)

 private:
  bool failsNow(Call call, long& result);
  PosixFileCalls real_;
  std::map<Call, int> counts_;
  std::map<std::pair<Call, int>, long> failures_;
};

}  // namespace kavolt::testing
