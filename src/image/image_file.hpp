// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The open image file: opened by the old console's rules, written one byte
// at a time at given offsets, closed on every way out. Every failure of the
// operating system ends the run with the message the user knows from the old
// program. From before the open until the close, the signals that end a run
// from outside are held back (image/held_signals.hpp), except while the run
// waits for another run's image.

#include <sys/stat.h>
#include <sys/types.h>

#include <cstdint>
#include <string>

#include "fatal/fatal_error.hpp"
#include "image/file_system_calls.hpp"
#include "image/held_signals.hpp"
#include "image/image_wait.hpp"
#include "textnum/text.hpp"

namespace kavolt {

class ImageFile {
 public:
  // Resolves `name` and opens the file for reading and writing, with its
  // contents in place; an absent file is first created empty. An existing
  // file that refuses reading and writing is opened for writing only, or
  // else for reading only, so that a read-only file fails at its first write.
  // The name itself is never followed as a symbolic link: a link of that
  // name is refused, and nothing is written anywhere. A file without any
  // write permission bit is read-only for root too. In a sticky directory
  // that others can write, another user's file of that name is refused
  // ("Path/File access error"), nothing written. A file that is the run's
  // own standard input, output or error is refused ("File already open").
  // A new file is locked before it has its name. Another run writing the
  // same file is waited for through `wait`: each writes its whole image in
  // turn.
  ImageFile(const Text& name, FileSystemCalls& calls, ImageWait& wait);
  ImageFile(const ImageFile&) = delete;
  ImageFile& operator=(const ImageFile&) = delete;
  // A file still open here is on its way out after a failure: closed
  // silently, the bytes written so far stay.
  ~ImageFile();

  void writeByte(off_t offset, std::uint8_t byte);
  // Cuts a longer regular file down to `length`; devices have no length.
  void cutTo(off_t length);
  // Closes the file; a failing close (data that never reached the disk)
  // ends the run like a failing write.
  void close();

 private:
  [[noreturn]] void failAfterClosing(ErrorCode code);
  int openExisting(const std::string& path);
  int createLocked(const std::string& path);
  void waitForOtherRuns(const std::string& path, ImageWait& wait);
  void endWait() noexcept;
  bool plantedByAnother(const std::string& path, const struct stat& file);

  HeldSignals held_;  // first in, last out: released after the close
  FileSystemCalls& calls_;
  int fd_ = -1;
  bool writable_ = true;  // false for a file that no write permission bit allows
  bool locked_ = false;   // locked as it was made
  ImageWait* waitBegun_ = nullptr;  // a wait said and not yet taken back
};

}  // namespace kavolt
