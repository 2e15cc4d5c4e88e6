// SPDX-License-Identifier: GPL-3.0-or-later
// resolveFileName on six-character call signs with ".BIN" and on arbitrary
// names. It gives a path or ends with one of the name's own errors; "Bad file
// name" comes exactly for a forbidden character or a malformed component,
// and a reason for it exactly then; a path holds nothing the name checks
// refuse, is upper-case, uses `/` only and is already resolved; case and the
// choice of separator change nothing; and
// the file system is never touched (the fuzzer runs in an empty directory,
// which must stay empty).

#include <dirent.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "fatal/fatal_error.hpp"
#include "fuzz_input.hpp"
#include "image/file_name.hpp"

namespace kavolt::fuzzing {
namespace {

struct Outcome {
  bool failed = false;
  std::string path;
  ErrorCode code{};
  friend bool operator==(const Outcome&, const Outcome&) = default;
};

std::string describe(const Outcome& outcome) {
  return outcome.failed ? std::string(errorText(outcome.code)) : quoted(outcome.path);
}

Outcome resolve(const std::string& name) {
  Outcome outcome;
  try {
    outcome.path = resolveFileName(name);
  } catch (const FatalError& error) {
    outcome.failed = true;
    outcome.code = error.code();
  }
  return outcome;
}

bool isSeparator(char c) { return c == '/' || c == '\\'; }

bool isForbidden(char c) {
  return static_cast<unsigned char>(c) < 32 || std::string_view("\"+,:;<=>[]|*?").find(c) != std::string_view::npos;
}

std::vector<std::string> components(std::string_view path, bool (*separator)(char)) {
  std::vector<std::string> parts(1);
  for (const char c : path) {
    if (separator(c))
      parts.emplace_back();
    else
      parts.back() += c;
  }
  return parts;
}

// A component holds at most one dot and begins with one only as `.` or `..`.
bool isWellFormed(const std::string& component) {
  if (component == "." || component == "..") return true;
  if (!component.empty() && component.front() == '.') return false;
  return component.find('.') == component.rfind('.');
}

// What the name rules refuse with "Bad file name", after a drive prefix.
bool refusedByTheNameChecks(const std::string& name) {
  std::string_view rest = name;
  if (rest.size() >= 2 && rest[1] == ':') rest.remove_prefix(2);
  for (const char c : rest)
    if (isForbidden(c)) return true;
  if (!rest.empty() && isSeparator(rest.front())) rest.remove_prefix(1);
  for (const std::string& component : components(rest, isSeparator))
    if (!isWellFormed(component)) return true;
  return false;
}

void checkPath(const std::string& name, const std::string& path) {
  const auto where = [&] { return quoted(name) + " resolves to " + quoted(path); };
  require(!path.empty(), where);
  for (const char c : path) {
    require(!isForbidden(c), [&] { return where() + ", which holds a forbidden character"; });
    require(c != '\\', [&] { return where() + ", which holds a backslash"; });
    require(c < 'a' || c > 'z', [&] { return where() + ", which holds a lower-case letter"; });
  }
  if (path == "." || path == "/") return;
  const bool absolute = path.front() == '/';
  bool pastParents = absolute;
  for (const std::string& component :
       components(std::string_view(path).substr(absolute ? 1 : 0), [](char c) { return c == '/'; })) {
    require(!component.empty() && component != ".", [&] { return where() + ", which is not resolved"; });
    if (component == "..") {
      require(!pastParents, [&] { return where() + ", which holds `..` after a directory name"; });
      continue;
    }
    pastParents = true;
    require(isWellFormed(component), [&] { return where() + ", which holds a malformed component"; });
  }
}

std::string withCase(std::string text, bool upper) {
  for (char& c : text) {
    if (upper && c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (!upper && c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return text;
}

bool directoryIsEmpty() {
  DIR* directory = ::opendir(".");
  if (directory == nullptr) return false;
  bool empty = true;
  while (const dirent* entry = ::readdir(directory)) {
    const std::string_view entryName = entry->d_name;
    if (entryName != "." && entryName != "..") empty = false;
  }
  ::closedir(directory);
  return empty;
}

}  // namespace
}  // namespace kavolt::fuzzing

namespace {
std::string emptyDirectory;
void removeEmptyDirectory() { ::rmdir(emptyDirectory.c_str()); }
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // An empty directory of our own, so that anything created shows.
  const char* temporary = std::getenv("TMPDIR");
  std::string pattern =
      std::string(temporary != nullptr && *temporary != '\0' ? temporary : "/tmp") + "/kavolt-file-name-fuzz-XXXXXX";
  if (::mkdtemp(pattern.data()) == nullptr || ::chdir(pattern.c_str()) != 0) std::abort();
  emptyDirectory = pattern;
  std::atexit(removeEmptyDirectory);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace kavolt::fuzzing;
  using kavolt::ErrorCode;

  FuzzInput input(data, size);
  std::string name;
  if (input.byte() % 2 == 0) {
    // The call-sign field, padded with blanks, and ".BIN".
    name = input.rest().substr(0, 6);
    name.resize(6, ' ');
    name += ".BIN";
  } else {
    name = input.rest();
  }

  const Outcome outcome = resolve(name);
  if (outcome.failed) {
    require(outcome.code == ErrorCode::BadFileName || outcome.code == ErrorCode::PathNotFound ||
                outcome.code == ErrorCode::DeviceUnavailable,
            [&] { return quoted(name) + " ends with the unexpected error " + describe(outcome); });
  } else {
    checkPath(name, outcome.path);
    // A resolved file name resolves to itself; the bare directories `.` and
    // `/` (from names such as "X/.." or "/.") are no file names.
    const Outcome again = resolve(outcome.path);
    require(again == outcome || outcome.path == "." || outcome.path == "/", [&] {
      return quoted(name) + " resolves to " + quoted(outcome.path) + ", which resolves to " + describe(again);
    });
  }
  require((outcome.failed && outcome.code == ErrorCode::BadFileName) == refusedByTheNameChecks(name),
          [&] { return quoted(name) + " gives " + describe(outcome) + ", against the name checks"; });
  // What standard error says before a "Bad file name" report: a reason
  // exactly where the name is refused so.
  require(kavolt::whyBadFileName(name).has_value() == (outcome.failed && outcome.code == ErrorCode::BadFileName),
          [&] { return quoted(name) + " gives " + describe(outcome) + ", against its reason"; });

  const Outcome lower = resolve(withCase(name, false));
  require(lower == outcome,
          [&] { return quoted(name) + " gives " + describe(outcome) + ", in lower case " + describe(lower); });
  std::string slashes = name;
  for (char& c : slashes)
    if (c == '\\') c = '/';
  const Outcome forward = resolve(slashes);
  require(forward == outcome,
          [&] { return quoted(name) + " gives " + describe(outcome) + ", with `/` for `\\` " + describe(forward); });

  // A plain name in the current directory is the name in upper case.
  const bool plain = !refusedByTheNameChecks(name) && name.find_first_of("/\\") == std::string::npos &&
                     !(name.size() >= 2 && name[1] == ':') && !name.empty() && name != "." && name != "..";
  if (plain)
    require(outcome == Outcome{false, withCase(name, true), {}},
            [&] { return quoted(name) + " gives " + describe(outcome); });

  require(directoryIsEmpty(), [&] { return quoted(name) + " left something in the directory"; });
  return 0;
}
