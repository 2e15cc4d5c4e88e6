// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The open image file: opened by the old console's rules, written one byte
// at a time at given offsets, closed on every way out. Every failure of the
// operating system ends the run with the message the user knows from the old
// program. From before the open until the close, the signals that end a run
// from outside are held back (image/held_signals.hpp), except while the run
// waits for another run's image.
//
// The lock protocol. A writer (this class) takes the file's exclusive
// flock before its first byte and keeps it to the close; a reader of an
// image (command/input_file.cpp) takes a shared flock before it reads, and
// so sees either the whole old image or the whole new one. A flock belongs
// to the open file: the close lets go of it, and so does the end of the
// process, however it ends. The writer's states:
//
//   state     the file                     ending signals  a reader of the name meanwhile
//   OPENING   the name's entry, if any     held            reads the old image, if there is one
//   UNNAMED   new, locked, without a name  held            finds nothing: there is no name yet
//   TRYING    the existing file, open      held            may be holding its shared lock
//   WAITING   locked by another run        let through     holds a lock, or waits for one
//   WRITING   locked and named             held            waits for the close, then reads it whole
//   CLOSED    the whole new image          released        reads the new image
//
//   from      event                                        to
//   OPENING   the name exists and opens                    TRYING
//   OPENING   no such name: O_TMPFILE, then flock          UNNAMED
//   UNNAMED   linkat gives it the name                     WRITING
//   UNNAMED   EEXIST: another run named its file first     TRYING, on that file
//   OPENING   no unnamed files there: O_CREAT|O_EXCL,      WRITING (a reader between the create and the
//             flock at once                                  flock finds the file empty)
//   TRYING    flock LOCK_NB takes it (or ENOLCK)           WRITING
//   TRYING    EWOULDBLOCK: the wait's notice is said       WAITING
//   WAITING   a tenth of a second, and the lock is free    WRITING
//   WAITING   a signal, or Ctrl+C typed                    the file closed as it was; the run ends
//   WRITING   the last byte, the cut, the close            CLOSED: the signals released (one kept
//                                                            ends the run now), the notice taken back
//   any       a failure ("Disk full", ...)                 closed with what was written, released
//
// What a signal from outside does: in WAITING it ends the run at once,
// nothing written; in every other state it waits for CLOSED, so that the
// file is either the old one or the whole new image. A fault of the
// program's own (SIGSEGV, abort) ends it in any state at once, the file as
// far as it was written; SIGKILL likewise, which nothing can hold.
// Not one byte goes to the terminal or to standard error while signals are
// held or the lock is taken: the notice is said in WAITING, with the
// signals let through, and taken back only in CLOSED, so that a terminal
// that takes no output holds up this run alone, and a signal still ends
// it. A file system that keeps no locks (ENOLCK on some network mounts) is
// written unlocked.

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
