// SPDX-License-Identifier: GPL-3.0-or-later
#include "command/input_file.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "command/image_wait_message.hpp"
#include "textnum/note.hpp"

namespace kavolt {
namespace {

InputFile failure(int error) { return {std::nullopt, std::strerror(error)}; }

// Said at once when the lock is held: a reader must not wait without a
// word. A signal ends the wait as the run.
void takeSharedLock(int fd, const std::string& name) {
  if (::flock(fd, LOCK_SH | LOCK_NB) == 0 || errno != EWOULDBLOCK) return;
  writeNote(imageWaitNote(name));
  std::fflush(stderr);
  while (::flock(fd, LOCK_SH) != 0 && errno == EINTR) {
  }
}

}  // namespace

std::string tooLargeInputReason() { return say("larger than {1} bytes", {std::to_string(MaxInputBytes)}); }

InputFile readInputFile(const std::string& name) {
  const bool standardInput = name == "-";
  const int fd = standardInput ? STDIN_FILENO : ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return failure(errno);
  struct stat status {};
  if (::fstat(fd, &status) == 0 && S_ISDIR(status.st_mode)) {
    if (!standardInput) ::close(fd);
    return failure(EISDIR);
  }
  // An image that a run is writing is locked by it: wait for its whole
  // image rather than read half of it (the writer's states, and what a
  // reader finds in each: image/image_file.hpp). A file system that keeps
  // no locks is read as it is.
  if (S_ISREG(status.st_mode)) takeSharedLock(fd, name);
  std::string contents;
  // A file's size is known before its first byte: one too large is refused
  // unread, and one within the limit is read into room made for it once.
  // Its size is taken after the lock, once a writer is done with it; of a
  // standard input, what is left after the offset it was handed at.
  if (S_ISREG(status.st_mode) && ::fstat(fd, &status) == 0) {
    const off_t at = ::lseek(fd, 0, SEEK_CUR);
    const off_t left = at > 0 && at < status.st_size ? status.st_size - at : at > 0 ? 0 : status.st_size;
    if (static_cast<std::uintmax_t>(left) > MaxInputBytes) {
      if (!standardInput) ::close(fd);
      return {std::nullopt, tooLargeInputReason()};
    }
    contents.reserve(static_cast<std::size_t>(left));
  }
  char buffer[65536];
  int error = 0;
  for (;;) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) error = errno;
    if (got <= 0) break;
    contents.append(buffer, static_cast<std::size_t>(got));
    if (contents.size() > MaxInputBytes) {
      if (!standardInput) ::close(fd);
      return {std::nullopt, tooLargeInputReason()};
    }
  }
  if (!standardInput) ::close(fd);
  if (error != 0) return failure(error);
  return {std::move(contents), ""};
}

}  // namespace kavolt
