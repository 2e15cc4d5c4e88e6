// SPDX-License-Identifier: GPL-3.0-or-later
#include "image/file_name.hpp"

#include <string_view>
#include <vector>

#include "fatal/fatal_error.hpp"
#include "textnum/note.hpp"

namespace kavolt {
namespace {

// Turns a typed name into a POSIX path by text alone, and explains a refusal on request. Resolving
// checks characters first, then the form of each component, then the drive prefix, and only then
// works off the dots; the first failed check decides which error ends the run. The explaining
// function walks the same first two checks in the same order, so a change to one must be made in
// both.
bool isSeparator(char c) { return c == '\\' || c == '/'; }

bool isForbidden(char c) {
  constexpr std::string_view Forbidden = "\"+,:;<=>[]|*?";
  // Without the cast, bytes above 127 would count as control characters where char is signed.
  return static_cast<unsigned char>(c) < 32 || Forbidden.find(c) != std::string_view::npos;
}

// A component holds at most one dot, and begins with one only as `.` or `..`.
bool isWellFormedComponent(std::string_view component) {
  if (component == "." || component == "..") return true;
  if (component.starts_with('.')) return false;
  const auto dot = component.find('.');
  // "A.B" passes, "A.B.C" does not; an empty component passes here and is left to the caller.
  return dot == std::string_view::npos || component.find('.', dot + 1) == std::string_view::npos;
}

std::vector<std::string_view> splitAtSeparators(std::string_view path) {
  std::vector<std::string_view> components;
  std::size_t start = 0;
  // Runs one step past the end so that the last component is stored too. "A//B" gives "A", "" and
  // "B", and an empty path gives one empty component.
  for (std::size_t i = 0; i <= path.size(); ++i) {
    if (i == path.size() || isSeparator(path[i])) {
      components.push_back(path.substr(start, i - start));
      start = i + 1;
    }
  }
  return components;
}

}  // namespace

std::string resolveFileName(const Text& name) {
  // The views below all point into this string, so it must outlive them.
  const std::string upper = upperCase(name);
  // A prefix always ends in an error: "A:X" as device unavailable, "A:/X" and "A:D/X" as path not
  // found.
  const bool hasDrive = upper.size() >= 2 && upper[1] == ':';
  std::string_view rest = upper;
  if (hasDrive) rest.remove_prefix(2);

  for (char c : rest)
    if (isForbidden(c)) fatalError(ErrorCode::BadFileName);
  const bool absolute = !rest.empty() && isSeparator(rest.front());
  // Otherwise the leading separator would yield an empty first component, which is refused below.
  if (absolute) rest.remove_prefix(1);
  const std::vector<std::string_view> components = splitAtSeparators(rest);
  for (std::string_view component : components)
    if (!isWellFormedComponent(component)) fatalError(ErrorCode::BadFileName);

  // Only the current directory's drive exists here, and it has no letter.
  if (hasDrive) fatalError(components.size() == 1 && !absolute ? ErrorCode::DeviceUnavailable : ErrorCode::PathNotFound);

  // `.` and `..` are taken by name, as the old file layer did: `X/..` is the
  // directory itself whether or not X exists. A leading `..` of a relative
  // name stays and means the current directory's parent.
  std::vector<std::string_view> resolved;
  for (std::string_view component : components) {
    // Catches an empty name, doubled separators and a trailing one.
    if (component.empty()) fatalError(ErrorCode::PathNotFound);
    if (component == ".") continue;
    if (component == "..") {
      // A kept ".." cannot be cancelled by the next: "../.." keeps both, while "X/../.." comes
      // down to "..".
      if (!resolved.empty() && resolved.back() != "..") {
        resolved.pop_back();
      } else if (absolute) {
        fatalError(ErrorCode::PathNotFound);
      } else {
        resolved.push_back(component);
      }
      continue;
    }
    resolved.push_back(component);
  }

  if (resolved.empty()) return absolute ? "/" : ".";  // a directory, which no open takes as a file
  std::string path = absolute ? "/" : "";
  for (std::size_t i = 0; i < resolved.size(); ++i) {
    if (i > 0) path += '/';
    path += resolved[i];
  }
  return path;
}

// Gives none for names refused for other reasons, such as a drive prefix or an empty component.
std::optional<std::string> whyBadFileName(const Text& name) {
  const std::string upper = upperCase(name);
  std::string_view rest = upper;
  if (rest.size() >= 2 && rest[1] == ':') rest.remove_prefix(2);
  for (char c : rest)
    if (isForbidden(c)) return say("it holds {1}, which no file name may hold", {quotedForMessage(std::string(1, c))});
  const bool absolute = !rest.empty() && isSeparator(rest.front());
  if (absolute) rest.remove_prefix(1);
  std::size_t start = 0;
  for (std::string_view component : splitAtSeparators(rest)) {
    const bool afterSeparator = start > 0;
    const char separator = afterSeparator ? rest[start - 1] : '/';
    // Moves on to the next component, past one separator. In "A/.B" it becomes 2, so rest[1] is
    // the separator named in the message.
    start += component.size() + 1;
    if (isWellFormedComponent(component)) continue;
    const std::string shown = quotedForMessage(std::string(component));
    // A malformed component that does not begin with a dot can only have failed for its second
    // dot.
    if (!component.starts_with('.')) return say("{1} has two dots, and a file name has one", {shown});
    if (afterSeparator)
      return say("the {1} in it separates directories, and leaves the file name {2}, which begins with a dot",
                 {quotedForMessage(std::string(1, separator)), shown});
    return say("it begins with a dot");
  }
  return std::nullopt;
}

std::string directoryOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  // For "/X" the slash is at 0 and cutting there would leave nothing; "D/X" gives "D".
  return slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace kavolt
