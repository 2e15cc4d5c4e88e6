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
  // Waits until no other process holds the file's lock, and takes it: an
  // exclusive flock, released by the close.
  virtual int lockFile(int fd) = 0;
};

// The operating system's own calls; interrupted calls are repeated.
class PosixFileCalls : public FileSystemCalls {
 public:
  int openFile(const std::string& path, int flags, mode_t mode) override;
  ssize_t writeAt(int fd, const void* data, std::size_t size, off_t offset) override;
  int statusOf(int fd, struct stat& status) override;
  int truncateTo(int fd, off_t length) override;
  int closeFile(int fd) override;
  int lockFile(int fd) override;
};

}  // namespace kavolt
