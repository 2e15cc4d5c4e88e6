// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The folder of the program's message catalogs, wherever the program runs
// from: the one the user names (`KAVOLT_LOCALEDIR`) when set; else the
// first of these that holds one of the program's catalogs, found from the
// running program's own folder: `<dir>/locale` (a build tree, whose
// catalogs are built beside the program), the catalogs' place relative to
// the program's in any install (`<prefix>/share/locale` from
// `<prefix>/bin`, wherever the prefix was put or moved), and the folder of
// the prefix it was configured for. Without any, the configured folder,
// where gettext then finds nothing and every message stays the English of
// the code.

#include <string>
#include <string_view>

namespace kavolt {

// What the build knows of the catalogs.
struct CatalogPlaces {
  std::string_view domain;       // the catalogs' name: <language>/LC_MESSAGES/<domain>.mo
  std::string_view languages;    // the languages built, separated by blanks
  std::string_view fromProgram;  // the folder relative to the program's in an install
  std::string_view configured;   // the folder in the configured prefix
};

// `chosen`: the user's folder, or null or empty; `programFolder`: the
// running program's folder, or empty where it is not known.
std::string catalogFolder(const CatalogPlaces& places, const char* chosen, const std::string& programFolder);

// The folder of the running program, its links resolved; empty where the
// system does not tell it (no /proc).
std::string runningProgramFolder();

}  // namespace kavolt
