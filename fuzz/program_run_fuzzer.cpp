// SPDX-License-Identifier: GPL-3.0-or-later
// The whole run under arbitrary keys, from the call-sign prompt through the
// guidance pages and the entry screen to the image file or the report. The
// run never hangs or crashes and ends with status 0, 1 or 3 (or waits for a
// key the input does not hold, the normal end here); a run that ends with 0
// made the image and showed no refusal page, one that ends with 3 showed
// the refusal page and made no file; the image is 4096 bytes under
// the name of its stamp, 255 outside the channel bytes and the stamp; a
// failed run leaves at most one file of at most 4096 bytes and shows the
// report; the screen stays consistent.
//
// The image lands in a scratch directory: the run's current directory lies
// two levels deep in it (so that `..` stays inside), and the program's opens
// of absolute names are sent to the scratch directory's top, which stands
// for `/`.

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstdarg>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "flow/program.hpp"
#include "fuzz_input.hpp"
#include "image/eprom_image.hpp"
#include "image/file_name.hpp"
#include "image/file_system_calls.hpp"
#include "plan/channel_table.hpp"
#include "support/scripted_terminal.hpp"

namespace {

std::string scratchRoot;  // stands for `/` while a run is confined
bool confined = false;
int redirectedOpens = 0;

}  // namespace

// The program's file opens go through here: in a confined run an absolute
// name is taken below the scratch directory.
extern "C" int open(const char* path, int flags, ...) {
  mode_t mode = 0;
  if ((flags & O_CREAT) != 0 || (flags & O_TMPFILE) == O_TMPFILE) {
    va_list arguments;
    va_start(arguments, flags);
    mode = static_cast<mode_t>(va_arg(arguments, int));
    va_end(arguments);
  }
  std::string redirected;
  if (confined && path[0] == '/') {
    redirected = scratchRoot + path;
    path = redirected.c_str();
    ++redirectedOpens;
  }
  return static_cast<int>(::syscall(SYS_openat, AT_FDCWD, path, flags, mode));
}

// A new image is made unnamed and then named by a link: the name it gets is
// confined as an open's is (its source, the descriptor's entry in /proc, is
// the kernel's and stays as it is).
extern "C" int linkat(int fromDirectory, const char* from, int toDirectory, const char* to, int flags) {
  std::string redirected;
  if (confined && to[0] == '/') {
    redirected = scratchRoot + to;
    to = redirected.c_str();
  }
  return static_cast<int>(::syscall(SYS_linkat, fromDirectory, from, toDirectory, to, flags));
}

namespace kavolt::fuzzing {
namespace {

// The scratch directories the run can write into; the program makes no
// directories, so only files need clearing between runs.
std::vector<std::string> writableDirectories() {
  return {scratchRoot, scratchRoot + "/HOME", scratchRoot + "/HOME/RUN", scratchRoot + "/HOME/RUN/SUB",
          scratchRoot + "/HOME/RUN/A"};
}

// The files in the scratch directories, by path, with their contents.
std::vector<std::pair<std::string, std::string>> filesMade() {
  std::vector<std::pair<std::string, std::string>> files;
  for (const std::string& directory : writableDirectories()) {
    DIR* listing = ::opendir(directory.c_str());
    if (listing == nullptr) continue;
    while (const dirent* entry = ::readdir(listing)) {
      const std::string path = directory + "/" + entry->d_name;
      struct stat status {};
      if (::lstat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) continue;
      std::ifstream in(path, std::ios::binary);
      files.emplace_back(path, std::string(std::istreambuf_iterator<char>(in), {}));
    }
    ::closedir(listing);
  }
  return files;
}

void removeFilesMade() {
  for (const auto& [path, contents] : filesMade()) ::unlink(path.c_str());
}

bool containsRow(const Screen& screen, const std::string& text) {
  for (int row = 1; row <= ScreenRows; ++row)
    if (screen.rowText(row).find(text) != std::string::npos) return true;
  return false;
}

// The refusal page by its whole rows: its first line from column 1 of row
// 10, the next two below it, on a red background from edge to edge. The
// same words typed as an entry stand elsewhere in the row, on black.
bool showsRefusalPage(const Screen& screen) {
  constexpr const char* Rows[] = {
      "                  Voor  mensen  als U schrijf ik geen software.",
      "                  Ik verzoek U dan ook vriendelijk geen gebruik",
      "                  van dit programma te maken.",
  };
  constexpr std::uint8_t Red = 4;
  for (int i = 0; i < 3; ++i) {
    const int row = 10 + i;
    std::string expected = Rows[i];
    expected.resize(ScreenColumns, ' ');
    if (screen.rowText(row) != expected) return false;
    for (int column = 1; column <= ScreenColumns; ++column)
      if (screen.at(row, column).attribute.background != Red) return false;
  }
  return true;
}

class CheckingTerminal final : public testing::ScriptedTerminal {
 public:
  void present(const Screen& screen) override {
    require(screen.cursorRow >= 1 && screen.cursorRow <= ScreenRows && screen.cursorColumn >= 1 &&
                screen.cursorColumn <= ScreenColumns + 1,
            [] { return "the cursor is off the screen"; });
    for (const auto& row : screen.cells)
      for (const Cell& cell : row)
        require(cell.attribute.foreground <= 15 && cell.attribute.background <= 7,
                [] { return "a cell's colours are out of range"; });
    refused_ |= showsRefusalPage(screen);
    last_ = screen;
  }
  bool refused() const { return refused_; }
  const Screen& last() const { return last_; }

 private:
  bool refused_ = false;
  Screen last_;
};

// Where the program's file of this name is: relative names from the run's
// directory, absolute ones below the scratch top.
std::string scratchPathOf(const std::string& resolved) {
  return resolved.front() == '/' ? scratchRoot + resolved : scratchRoot + "/HOME/RUN/" + resolved;
}

void checkImage(const std::string& path, const std::string& image) {
  require(image.size() == static_cast<std::size_t>(EpromSize),
          [&] { return path + " holds " + std::to_string(image.size()) + " bytes"; });
  const std::string stamp = image.substr(StampOffset, CallSignLength);
  require(stamp == upperCase(stamp), [&] { return "the stamp " + quoted(stamp) + " is not upper case"; });
  // The blanks that fill out a short call sign are not in the name.
  const std::string named = stamp.substr(0, stamp.find_last_not_of(' ') + 1) + ".BIN";
  std::string expectedPath;
  try {
    expectedPath = scratchPathOf(resolveFileName(named));
  } catch (const FatalError&) {
    invariantBroken("an image made under the refused name " + quoted(named));
  }
  struct stat made {
  }, expected{};
  require(::stat(path.c_str(), &made) == 0 && ::stat(expectedPath.c_str(), &expected) == 0 &&
              made.st_ino == expected.st_ino,
          [&] { return "the image " + path + " is named for " + expectedPath; });

  ChannelTable table;
  fillAddressMap(table);
  std::set<int> channelBytes;
  for (int k = 1; k <= ChannelCount; ++k) {
    channelBytes.insert(table.channel(k).txAddress);
    channelBytes.insert(table.channel(k).rxAddress);
  }
  for (int offset = 0; offset < StampOffset; ++offset)
    require(
        channelBytes.count(offset) != 0 || static_cast<std::uint8_t>(image[static_cast<std::size_t>(offset)]) == 255,
        [&] { return "offset " + std::to_string(offset) + " is not 255"; });
  require(static_cast<std::uint8_t>(image.back()) == 255, [] { return "the last byte is not 255"; });
}

}  // namespace
}  // namespace kavolt::fuzzing

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  using namespace kavolt::fuzzing;
  const char* temporary = std::getenv("TMPDIR");
  std::string pattern =
      std::string(temporary != nullptr && *temporary != '\0' ? temporary : "/tmp") + "/kavolt-program-run-XXXXXX";
  if (::mkdtemp(pattern.data()) == nullptr) std::abort();
  scratchRoot = pattern;
  for (const std::string& directory : writableDirectories())
    if (directory != scratchRoot && ::mkdir(directory.c_str(), 0755) != 0) std::abort();
  if (::chdir((scratchRoot + "/HOME/RUN").c_str()) != 0) std::abort();

  // The program's opens must come through the redirection above.
  confined = true;
  kavolt::PosixFileCalls calls;
  const int fd = calls.openFile("/HOME", O_RDONLY | O_DIRECTORY, 0);
  confined = false;
  if (fd < 0 || redirectedOpens != 1) {
    std::fputs("program_run: the program's file opens cannot be confined to the scratch directory\n", stderr);
    std::abort();
  }
  calls.closeFile(fd);
  std::atexit([] {
    removeFilesMade();
    for (auto directory = writableDirectories(); !directory.empty(); directory.pop_back())
      ::rmdir(directory.back().c_str());
  });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace kavolt;
  using namespace kavolt::fuzzing;

  FuzzInput input(data, size);
  CheckingTerminal terminal;
  while (!input.empty()) terminal.press(readKey(input));

  enum class End { Status0, Status1, Refused, KeysUsedUp } end{};
  confined = true;
  try {
    const int status = runProgram(terminal);
    require(status == ExitSuccess || status == ExitFailure || status == ExitRefused,
            [&] { return "the run ends with status " + std::to_string(status); });
    end = status == 0 ? End::Status0 : status == 1 ? End::Status1 : End::Refused;
  } catch (const testing::ScriptExhausted&) {
    end = End::KeysUsedUp;
  } catch (const std::exception& error) {
    invariantBroken(std::string("the run throws ") + error.what());
  }
  confined = false;

  const auto files = filesMade();
  require(files.size() <= 1, [&] { return std::to_string(files.size()) + " files made"; });
  if (end == End::Status0) {
    require(!terminal.refused(), [] { return "a run that made its image showed the refusal page"; });
    require(files.size() == 1, [] { return "a run that ended well made no image"; });
    checkImage(files.front().first, files.front().second);
  } else if (end == End::Refused) {
    require(terminal.refused(), [] { return "a refused run showed no refusal page"; });
    require(files.empty(), [] { return "a refused run made a file"; });
  } else {
    for (const auto& [path, contents] : files)
      require(contents.size() <= static_cast<std::size_t>(EpromSize),
              [&] { return path + " holds " + std::to_string(contents.size()) + " bytes"; });
  }
  if (end == End::Status1)
    require(containsRow(terminal.last(), "Hit any key to return to system"),
            [] { return "a failed run ends without its report"; });
  removeFilesMade();
  return 0;
}
