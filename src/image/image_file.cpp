// SPDX-License-Identifier: GPL-3.0-or-later
#include "image/image_file.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "image/file_name.hpp"

namespace kavolt {
namespace {

// O_NOFOLLOW: a symbolic link of the image's name, planted by whoever may
// write into the directory, must not make the run overwrite the file it
// points to. Links in the directories before the name are followed as usual.
constexpr int OpenFlags = O_CLOEXEC | O_NOCTTY | O_NOFOLLOW;
constexpr mode_t OrdinaryAttributes = 0666;  // less the user's umask

bool accessRefused(int error) { return error == EACCES || error == EPERM; }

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
// is opened without creating, so the rule is applied here.
bool ImageFile::plantedByAnother(const std::string& path, const struct stat& file) {
  if (!S_ISREG(file.st_mode) || file.st_uid == ::geteuid()) return false;
  const std::size_t slash = path.rfind('/');
  const std::string directory = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
  const int fd = calls_.openFile(directory, O_PATH | O_DIRECTORY | O_CLOEXEC, 0);
  if (fd < 0) return false;
  struct stat status {};
  const bool known = calls_.statusOf(fd, status) == 0;
  calls_.closeFile(fd);
  return known && (status.st_mode & S_ISVTX) && (status.st_mode & (S_IWGRP | S_IWOTH)) && status.st_uid != file.st_uid;
}

ImageFile::ImageFile(const Text& name, FileSystemCalls& calls) : calls_(calls) {
  const std::string path = resolveFileName(name);

  auto openExisting = [&] {
    int result = calls_.openFile(path, O_RDWR | OpenFlags, 0);
    if (accessRefused(-result)) result = calls_.openFile(path, O_WRONLY | OpenFlags, 0);
    if (accessRefused(-result)) result = calls_.openFile(path, O_RDONLY | OpenFlags, 0);
    return result;
  };

  int result = openExisting();
  if (result == -ENOENT) {
    const int created = calls_.openFile(path, O_WRONLY | O_CREAT | O_EXCL | OpenFlags, OrdinaryAttributes);
    if (created >= 0) {
      calls_.closeFile(created);
      result = openExisting();
    } else if (created == -EEXIST) {
      // Created by someone else in between, or a link to nowhere.
      result = openExisting();
      if (result == -ENOENT) result = -EEXIST;
    } else {
      fatalError(createFailure(-created));
    }
  }
  if (result < 0) fatalError(result == -ENOENT ? ErrorCode::PathFileAccessError : openFailure(-result));

  // What was opened: a directory may still open for reading, and it is no
  // file to write into. A file that no write bit allows is read-only even
  // for root, whom the permission bits do not stop: its first write fails as
  // for anyone else, before a byte of it changes.
  struct stat status {};
  if (calls_.statusOf(result, status) == 0) {
    if (S_ISDIR(status.st_mode) || plantedByAnother(path, status)) {
      calls_.closeFile(result);
      fatalError(ErrorCode::PathFileAccessError);
    }
    writable_ = (status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0;
  }
  fd_ = result;
  waitForOtherRuns();
}

void ImageFile::waitForOtherRuns() {
  // Two runs of the same call sign at once would interleave their passes
  // into one file of both plans. The lock makes the later run wait until
  // the earlier one has closed the file; a file system that keeps no
  // locks (ENOLCK on some network mounts) is written as before, unlocked.
  held_.letThroughDuring([&] { return calls_.lockFile(fd_); });
}

ImageFile::~ImageFile() {
  if (fd_ >= 0) calls_.closeFile(fd_);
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
  if (result < 0) fatalError(writeFailure(-result));
}

void ImageFile::failAfterClosing(ErrorCode code) {
  calls_.closeFile(fd_);
  fd_ = -1;
  held_.release();
  fatalError(code);
}

}  // namespace kavolt
