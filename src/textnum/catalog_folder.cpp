// SPDX-License-Identifier: GPL-3.0-or-later
#include "textnum/catalog_folder.hpp"

#include <unistd.h>

namespace kavolt {
namespace {

// Whether `folder` holds the catalog of one of the languages built: a folder
// of other programs' catalogs only (the /usr/share/locale of a copy built
// for /usr/local) or no folder at all (/usr/bin/locale, the locale program
// beside an installed kavolt) is passed by.
bool holdsOwnCatalogs(const CatalogPlaces& places, const std::string& folder) {
  std::string_view languages = places.languages;
  while (!languages.empty()) {
    const auto blank = languages.find(' ');
    const std::string_view language = languages.substr(0, blank);
    languages.remove_prefix(blank == std::string_view::npos ? languages.size() : blank + 1);
    if (language.empty()) continue;
    std::string catalog = folder;
    catalog.append("/").append(language).append("/LC_MESSAGES/").append(places.domain).append(".mo");
    if (access(catalog.c_str(), R_OK) == 0) return true;
  }
  return false;
}

}  // namespace

std::string catalogFolder(const CatalogPlaces& places, const char* chosen, const std::string& programFolder) {
  if (chosen && *chosen) return chosen;
  if (!programFolder.empty()) {
    for (const std::string& candidate :
         {programFolder + "/locale", programFolder + "/" + std::string(places.fromProgram)}) {
      if (holdsOwnCatalogs(places, candidate)) return candidate;
    }
  }
  return std::string(places.configured);
}

std::string runningProgramFolder() {
  char path[4096];
  const ssize_t length = readlink("/proc/self/exe", path, sizeof path);
  if (length <= 0 || static_cast<std::size_t>(length) >= sizeof path) return {};
  const std::string_view program(path, static_cast<std::size_t>(length));
  const auto slash = program.rfind('/');
  return slash == std::string_view::npos ? std::string() : std::string(program.substr(0, slash));
}

}  // namespace kavolt
