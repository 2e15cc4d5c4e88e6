// SPDX-License-Identifier: GPL-3.0-or-later
#include "image/image_file.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "image/file_name.hpp"
#include "image/standard_stream_clash.hpp"

namespace kavolt {
namespace {

// O_NOFOLLOW: a symbolic link of the image's name, planted by whoever may
// write into the directory, must not make the run overwrite the file it
// points to. Links in the directories before the name are followed as usual.
constexpr int OpenFlags = O_CLOEXEC | O_NOCTTY | O_NOFOLLOW;
constexpr mode_t OrdinaryAttributes = 0666;  // less the user's umask

bool accessRefused(int error) { return error == EACCES || error == EPERM; }

// The file system, or the kernel, makes no unnamed files (O_TMPFILE).
bool noUnnamedFiles(int error) { return error == EOPNOTSUPP || error == EISDIR || error == EINVAL; }

// Failures common to opening and creating.
ErrorCode openFailure(int error) {
  switch (error) {
    case ENOENT:
    case ENOTDIR: return ErrorCode::PathNotFound;
    case EROFS: return ErrorCode::PermissionDenied;   // a write-protected disk
    case ETXTBSY: return ErrorCode::PermissionDenied;  // held by a running program
    case ENXIO:
    case ENODEV: return ErrorCode::DeviceUnavailable;
    case EIO: return ErrorCode::DeviceIoError;
    case ENOMEM: return ErrorCode::OutOfMemory;
    case ENAMETOOLONG: return ErrorCode::BadFileName;
    default: return ErrorCode::PathFileAccessError;  // EISDIR, EMFILE/ENFILE (no handle free), ...
  }
}

// The directory has no room for one more entry.
ErrorCode createFailure(int error) {
  if (error == ENOSPC || error == EDQUOT || error == EMLINK) return ErrorCode::TooManyFiles;
  return openFailure(error);
}

ErrorCode writeFailure(int error) {
  switch (error) {
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return ErrorCode::DiskFull;
    case EROFS: return ErrorCode::PermissionDenied;
    case EBADF:  // opened for reading only
    case EACCES:
    case EPERM:
    case EINVAL:
    case ESPIPE: return ErrorCode::PathFileAccessError;
    case ENXIO:
    case ENODEV: return ErrorCode::DeviceUnavailable;
    case ENOMEM: return ErrorCode::OutOfMemory;
    default: return ErrorCode::DeviceIoError;
  }
}

}  // namespace

// In a directory that others may write into and that keeps them from each
// other's entries (the sticky bit, as /tmp), a file of another user under
// the image's name was put there for this run to fill: whoever owns it can
// change the channel bytes after the run has ended well. The kernel's
// protected_regular rule refuses such a file to a creating open; the image
// is opened without creating, so the rule is applied here. As the kernel's
// rule has it, a file of the directory's own owner is no plant.
bool ImageFile::plantedByAnother(const std::string& path, const struct stat& file) {
  if (!S_ISREG(file.st_mode) || file.st_uid == ::geteuid()) return false;
  const int fd = calls_.openFile(directoryOf(path), O_PATH | O_DIRECTORY | O_CLOEXEC, 0);
  if (fd < 0) return false;
  struct stat status {};
  const bool known = calls_.statusOf(fd, status) == 0;
  calls_.closeFile(fd);
  return known && (status.st_mode & S_ISVTX) && (status.st_mode & (S_IWGRP | S_IWOTH)) && status.st_uid != file.st_uid;
}

int ImageFile::openExisting(const std::string& path) {
  int result = calls_.openFile(path, O_RDWR | OpenFlags, 0);
  if (accessRefused(-result)) result = calls_.openFile(path, O_WRONLY | OpenFlags, 0);
  if (accessRefused(-result)) result = calls_.openFile(path, O_RDONLY | OpenFlags, 0);
  return result;
}

// A new file comes into the directory already locked, so that a reader
// that finds it at any moment waits for the whole image: it is made
// without a name, locked, and only then named. Where the file system makes
// no unnamed files, it is created under its name and locked at once.
// Either way the result is the open file; -EEXIST when another run made
// one first (or the name is a link to nowhere).
int ImageFile::createLocked(const std::string& path) {
  const int unnamed = calls_.openFile(directoryOf(path), O_TMPFILE | O_RDWR | O_CLOEXEC, OrdinaryAttributes);
  if (unnamed >= 0) {
    calls_.tryLockFile(unnamed);  // no other process can reach it yet
    const int named = calls_.nameFile(unnamed, path);
    if (named == 0) {
      locked_ = true;
      return unnamed;
    }
    calls_.closeFile(unnamed);
    if (named == -EEXIST) return named;
    // No /proc to name it through: as where there are no unnamed files.
  } else if (!noUnnamedFiles(-unnamed)) {
    fatalError(createFailure(-unnamed));
  }
  const int created = calls_.openFile(path, O_RDWR | O_CREAT | O_EXCL | OpenFlags, OrdinaryAttributes);
  if (created == -EEXIST) return created;
  if (created < 0) fatalError(createFailure(-created));
  locked_ = calls_.tryLockFile(created) == 0;
  return created;
}

ImageFile::ImageFile(const Text& name, FileSystemCalls& calls, ImageWait& wait) : calls_(calls) {
  const std::string path = resolveFileName(name);

  int result = openExisting(path);
  if (result == -ENOENT) {
    result = createLocked(path);
    if (result == -EEXIST) {
      // Created by someone else in between, or a link to nowhere.
      result = openExisting(path);
      if (result == -ENOENT) result = -EEXIST;
    }
  }
  if (result < 0) fatalError(result == -ENOENT ? ErrorCode::PathFileAccessError : openFailure(-result));
  fd_ = result;

  // What was opened: a directory may still open for reading, and it is no
  // file to write into. A file that no write bit allows is read-only even
  // for root, whom the permission bits do not stop: its first write fails as
  // for anyone else, before a byte of it changes.
  struct stat status {};
  if (calls_.statusOf(fd_, status) == 0) {
    if (S_ISDIR(status.st_mode) || plantedByAnother(path, status)) failAfterClosing(ErrorCode::PathFileAccessError);
    if (isStandardStream(status, calls_)) {
      silenceStreamsInto(status);
      failAfterClosing(ErrorCode::FileAlreadyOpen);
    }
    writable_ = (status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0;
  }
  if (locked_) return;
  try {
    waitForOtherRuns(path, wait);
  } catch (...) {
    // Ended while waiting (Ctrl+C): the file stays as it was.
    calls_.closeFile(fd_);
    fd_ = -1;
    held_.release();
    endWait();
    throw;
  }
}

// Two runs of the same call sign at once would interleave their passes
// into one file of both plans. The lock makes the later run wait until the
// earlier one has closed the file; a file system that keeps no locks
// (ENOLCK on some network mounts) is written as before, unlocked. The wait
// is said at once and can be ended: nothing has been written yet. Its
// words go out with the signals let through, and are taken back only once
// the file is closed and the signals are let through again (endWait): a
// terminal or a pipe that takes no output at that moment then holds up
// this run alone, never the lock that others wait for, and a signal still
// ends it.
void ImageFile::waitForOtherRuns(const std::string& path, ImageWait& wait) {
  if (calls_.tryLockFile(fd_) != -EWOULDBLOCK) return;
  waitBegun_ = &wait;
  held_.letThroughDuring([&] { wait.begin(path); });
  do {
    held_.letThroughDuring([&] { wait.pause(); });
  } while (calls_.tryLockFile(fd_) == -EWOULDBLOCK);
}

void ImageFile::endWait() noexcept {
  if (waitBegun_ == nullptr) return;
  ImageWait* const wait = waitBegun_;
  waitBegun_ = nullptr;
  wait->end();
}

ImageFile::~ImageFile() {
  if (fd_ >= 0) calls_.closeFile(fd_);
  fd_ = -1;
  held_.release();
  endWait();
}

void ImageFile::writeByte(off_t offset, std::uint8_t byte) {
  if (!writable_) failAfterClosing(ErrorCode::PathFileAccessError);
  const ssize_t written = calls_.writeAt(fd_, &byte, 1, offset);
  if (written < 0) failAfterClosing(writeFailure(static_cast<int>(-written)));
  if (written == 0) failAfterClosing(ErrorCode::DeviceFault);  // took nothing and said nothing
}

void ImageFile::cutTo(off_t length) {
  struct stat status {};
  if (const int result = calls_.statusOf(fd_, status); result < 0) failAfterClosing(writeFailure(-result));
  if (!S_ISREG(status.st_mode) || status.st_size <= length) return;
  if (const int result = calls_.truncateTo(fd_, length); result < 0) failAfterClosing(writeFailure(-result));
}

void ImageFile::close() {
  const int fd = fd_;
  fd_ = -1;
  const int result = calls_.closeFile(fd);
  held_.release();
  endWait();
  if (result < 0) fatalError(writeFailure(-result));
}

void ImageFile::failAfterClosing(ErrorCode code) {
  if (fd_ >= 0) calls_.closeFile(fd_);
  fd_ = -1;
  held_.release();
  endWait();
  fatalError(code);
}

}  // namespace kavolt
