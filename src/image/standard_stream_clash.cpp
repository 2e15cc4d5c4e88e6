// SPDX-License-Identifier: GPL-3.0-or-later
#include "image/standard_stream_clash.hpp"

#include <fcntl.h>
#include <unistd.h>

namespace kavolt {

bool isOpenAs(int fd, const struct stat& file, FileSystemCalls& calls) {
  struct stat status {};
  return calls.statusOf(fd, status) == 0 && status.st_dev == file.st_dev && status.st_ino == file.st_ino;
}

bool isStandardStream(const struct stat& file, FileSystemCalls& calls) {
  // Standard input too: a plan read from the very file would be written
  // over while the run still reads it.
  for (const int stream : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO})
    if (isOpenAs(stream, file, calls)) return true;
  return false;
}

void silenceStreamsInto(const struct stat& file) {
  // A terminal or a pipe of that name takes the report as it takes any
  // output: only a file keeps what is written into it.
  if (!S_ISREG(file.st_mode)) return;
  for (const int stream : {STDOUT_FILENO, STDERR_FILENO}) {
    struct stat status {};
    if (::fstat(stream, &status) != 0 || status.st_dev != file.st_dev || status.st_ino != file.st_ino) continue;
    const int nothing = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (nothing < 0) continue;
    ::dup2(nothing, stream);
    ::close(nothing);
  }
}

}  // namespace kavolt
