// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The image file must not be one of the run's own standard streams
// (`kavolt < plan.txt > PA0XXX.BIN`, a typed run with `2> PA0XXX.BIN`):
// the transcript or the messages would go into the file beside the image,
// and it would be neither, with a checksum said for bytes it no longer has.
// Such a file is refused before a byte of the image is written, with "File
// already open": it is open already, as the stream. From that moment the
// run writes nothing more into it either: the report of the refusal, the
// rest of a transcript and the messages would otherwise still go there
// (`>` is to leave the file empty, `>>` the old image as it was).

#include <sys/stat.h>

#include "image/file_system_calls.hpp"

namespace kavolt {

// True when the open file `fd` is `file` (its status): the same file on
// the same device, under whatever name or link.
bool isOpenAs(int fd, const struct stat& file, FileSystemCalls& calls);

// True when `file` is standard input, output or error.
bool isStandardStream(const struct stat& file, FileSystemCalls& calls);

// Points standard output and standard error, where either is `file` (a
// regular file), at /dev/null, so that nothing more the run writes reaches
// the file, not even what its streams still hold buffered.
void silenceStreamsInto(const struct stat& file);

}  // namespace kavolt
