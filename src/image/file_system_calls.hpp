// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The few operating-system calls the image file makes, behind an interface so
// that tests can make the calls fail in ways this machine cannot produce.

#include <sys/stat.h>
#include <sys/types.h>

#include <cstddef>
#include <string>

namespace kavolt {

// Each call returns what its POSIX namesake returns on success, and minus the
// errno value on failure.
class FileSystemCalls {
 public:
  virtual ~FileSystemCalls() = default;
  virtual int openFile(const std::string& path, int flags, mode_t mode) = 0;
  virtual ssize_t writeAt(int fd, const void* data, std::size_t size, off_t offset) = 0;
  virtual int statusOf(int fd, struct stat& status) = 0;
  virtual int truncateTo(int fd, off_t length) = 0;
  virtual int closeFile(int fd) = 0;
  // Takes the file's exclusive flock, released by the close, if no other
  // process holds a lock on it; -EWOULDBLOCK, at once, if one does.
  virtual int tryLockFile(int fd) = 0;
  // Gives the file at `fd`, opened with O_TMPFILE and so without a name
  // yet, the name `path`; -EEXIST if the name is taken.
  virtual int nameFile(int fd, const std::string& path) = 0;
};

// The operating system's own calls; interrupted calls are repeated.
class PosixFileCalls : public FileSystemCalls {
 public:
  int openFile(const std::string& path, int flags, mode_t mode) override;
  ssize_t writeAt(int fd, const void* data, std::size_t size, off_t offset) override;
  int statusOf(int fd, struct stat& status) override;
  int truncateTo(int fd, off_t length) override;
  int closeFile(int fd) override;
  int tryLockFile(int fd) override;
  int nameFile(int fd, const std::string& path) override;
};

}  // namespace kavolt
