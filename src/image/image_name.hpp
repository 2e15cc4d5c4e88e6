// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The image file's name, from the call sign, and the check of that name as
// soon as the call sign is known: the user should not type 40 entries for a
// run that can only fail at the write.

#include <string_view>

#include "image/file_system_calls.hpp"
#include "textnum/text.hpp"

namespace kavolt {

// The extension of every image file the program writes.
inline constexpr std::string_view ImageExtension = ".BIN";

// Whether a text of the dialogue names the image's file by its extension:
// the screens that tell the user the file's name are held to it by the
// build, so that their words stay as the user reads them.
constexpr bool namesImageExtension(std::string_view text) {
  return text.find(ImageExtension) != std::string_view::npos;
}

// Whether `name` ends in ImageExtension, in any case, as the name of an
// image the program wrote does once a file system or a browser has had it.
bool hasImageExtension(std::string_view name);

// The call sign field without the blanks that fill it out, and ".BIN", as a
// FAT directory shows a short name: `pa0xx` gives "pa0xx.BIN" (upper-cased
// when the name is resolved). An empty call sign leaves ".BIN", which is no
// valid name.
Text imageFileName(const FixedField& callSign);

// Ends the run as the write would for what the name alone shows: "Bad file
// name", "Device unavailable", and "Path not found" for a directory that
// does not exist. Creates and opens nothing; the write checks again, as a
// directory can go away meanwhile.
void checkImageFileName(const FixedField& callSign);
void checkImageFileName(const FixedField& callSign, FileSystemCalls& calls);

// Ends the run with "File already open" when a file of that name (or the
// file a link of that name leads to) is the run's own standard input,
// output or error already, so that a run in that state ends before its
// dialogue runs into the file any further; a standard output or error that
// is the file gets nothing more (image/standard_stream_clash.hpp). The
// write checks again, on the file it opens.
void refuseStandardStreamImage(const FixedField& callSign);
void refuseStandardStreamImage(const FixedField& callSign, FileSystemCalls& calls);

}  // namespace kavolt
