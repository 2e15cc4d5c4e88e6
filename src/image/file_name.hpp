// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// File names as the user's call sign gives them, resolved the way the old
// console's file layer did: optional drive prefix, `\` or `/` between
// directory names, `.` and `..`, a to z upper-cased. The result is a POSIX
// path, relative to the current directory or absolute for a leading
// separator.

#include <optional>
#include <string>

#include "textnum/text.hpp"

namespace kavolt {

// Resolves `name` or ends the run: "Bad file name" for a forbidden character
// or a malformed name component, "Device unavailable" for a drive prefix
// followed directly by the file name, "Path not found" for a path that cannot
// name a directory (a drive prefix before a separator, an empty directory
// name, `..` above the root). Nothing touches the file system.
std::string resolveFileName(const Text& name);

// Why resolveFileName refuses `name` with "Bad file name", as a message says
// it of the name ("it holds \"*\", which no file name may hold"), or
// none where it does not.
std::optional<std::string> whyBadFileName(const Text& name);

// The directory that holds the file at a resolved `path`: "." for a name
// alone, "/" for a name in the root.
std::string directoryOf(const std::string& path);

}  // namespace kavolt
