// SPDX-License-Identifier: GPL-3.0-or-later
#include "image/file_system_calls.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <string>

namespace kavolt {
namespace {

template <typename Call>
auto repeatWhileInterrupted(Call call) {
  for (;;) {
    const auto result = call();
    if (result >= 0) return result;
    // The cast gives both returns one type, as the deduced return type requires: -errno is an int,
    // while pwrite yields an ssize_t.
    if (errno != EINTR) return static_cast<decltype(result)>(-errno);
  }
}

}  // namespace

int PosixFileCalls::openFile(const std::string& path, int flags, mode_t mode) {
  return repeatWhileInterrupted([&] { return ::open(path.c_str(), flags, mode); });
}

ssize_t PosixFileCalls::writeAt(int fd, const void* data, std::size_t size, off_t offset) {
  return repeatWhileInterrupted([&] { return ::pwrite(fd, data, size, offset); });
}

int PosixFileCalls::statusOf(int fd, struct stat& status) {
  return repeatWhileInterrupted([&] { return ::fstat(fd, &status); });
}

int PosixFileCalls::truncateTo(int fd, off_t length) {
  return repeatWhileInterrupted([&] { return ::ftruncate(fd, length); });
}

int PosixFileCalls::tryLockFile(int fd) {
  return repeatWhileInterrupted([&] { return ::flock(fd, LOCK_EX | LOCK_NB); });
}

// Through the descriptor's entry in /proc: linking the descriptor itself
// (AT_EMPTY_PATH) takes a privilege that a user does not have.
int PosixFileCalls::nameFile(int fd, const std::string& path) {
  const std::string entry = "/proc/self/fd/" + std::to_string(fd);
  return repeatWhileInterrupted(
      [&] { return ::linkat(AT_FDCWD, entry.c_str(), AT_FDCWD, path.c_str(), AT_SYMLINK_FOLLOW); });
}

// Never repeated: after an interrupted close on Linux the descriptor is gone
// and may already belong to someone else.
int PosixFileCalls::closeFile(int fd) { return ::close(fd) == 0 ? 0 : -errno; }

}  // namespace kavolt
