// SPDX-License-Identifier: GPL-3.0-or-later
#include "image/image_name.hpp"

#include <fcntl.h>
#include <sys/stat.h>

#include <cctype>
#include <cerrno>
#include <string>

#include "fatal/fatal_error.hpp"
#include "image/file_name.hpp"
#include "image/standard_stream_clash.hpp"

namespace kavolt {

bool hasImageExtension(std::string_view name) {
  if (name.size() < ImageExtension.size()) return false;
  const std::string_view end = name.substr(name.size() - ImageExtension.size());
  for (std::size_t i = 0; i < end.size(); ++i)
    if (std::toupper(static_cast<unsigned char>(end[i])) != ImageExtension[i]) return false;
  return true;
}

Text imageFileName(const FixedField& callSign) {
  Text name = fieldToText(callSign);
  name.erase(name.find_last_not_of(' ') + 1);
  return concatTexts(name, std::string(ImageExtension));
}

void checkImageFileName(const FixedField& callSign) {
  PosixFileCalls calls;
  checkImageFileName(callSign, calls);
}

void refuseStandardStreamImage(const FixedField& callSign) {
  PosixFileCalls calls;
  refuseStandardStreamImage(callSign, calls);
}

void refuseStandardStreamImage(const FixedField& callSign, FileSystemCalls& calls) {
  const std::string path = resolveFileName(imageFileName(callSign));
  // The name's own entry, and where it leads if it is a link: a stream
  // redirected into the link's target would get the run's output, and the
  // write would only refuse the link at the end.
  for (const int follow : {O_NOFOLLOW, 0}) {
    const int fd = calls.openFile(path, O_PATH | follow | O_CLOEXEC, 0);
    if (fd < 0) continue;
    struct stat status {};
    const bool stream = calls.statusOf(fd, status) == 0 && isStandardStream(status, calls);
    calls.closeFile(fd);
    if (stream) {
      silenceStreamsInto(status);
      fatalError(ErrorCode::FileAlreadyOpen);
    }
  }
}

void checkImageFileName(const FixedField& callSign, FileSystemCalls& calls) {
  const std::string path = resolveFileName(imageFileName(callSign));
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return;  // in the current directory, which exists
  // A path handle needs no permission on the directory itself: only its
  // being there counts now; what may be written into it the write finds out.
  const int fd = calls.openFile(directoryOf(path), O_PATH | O_DIRECTORY | O_CLOEXEC, 0);
  if (fd == -ENOENT || fd == -ENOTDIR) fatalError(ErrorCode::PathNotFound);
  if (fd >= 0) calls.closeFile(fd);
}

}  // namespace kavolt
