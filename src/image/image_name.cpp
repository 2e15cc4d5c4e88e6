// SPDX-License-Identifier: GPL-3.0-or-later
#include "image/image_name.hpp"

#include <fcntl.h>

#include <cerrno>

#include "fatal/fatal_error.hpp"
#include "image/file_name.hpp"

namespace kavolt {

Text imageFileName(const FixedField& callSign) {
  Text name = fieldToText(callSign);
  name.erase(name.find_last_not_of(' ') + 1);
  return concatTexts(name, ".BIN");
}

void checkImageFileName(const FixedField& callSign) {
  PosixFileCalls calls;
  checkImageFileName(callSign, calls);
}

void checkImageFileName(const FixedField& callSign, FileSystemCalls& calls) {
  const std::string path = resolveFileName(imageFileName(callSign));
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return;  // in the current directory, which exists
  // A path handle needs no permission on the directory itself: only its
  // being there counts now; what may be written into it the write finds out.
  const std::string directory = slash == 0 ? "/" : path.substr(0, slash);
  const int fd = calls.openFile(directory, O_PATH | O_DIRECTORY | O_CLOEXEC, 0);
  if (fd == -ENOENT || fd == -ENOTDIR) fatalError(ErrorCode::PathNotFound);
  if (fd >= 0) calls.closeFile(fd);
}

}  // namespace kavolt
