// SPDX-License-Identifier: GPL-3.0-or-later
// A plan file's bytes, arbitrary, read as the dialogue reads them:
// - its lines: a line feed, a carriage return or a CR LF pair ends one
//   (also across the reads' 4096-byte chunks), a last line without its end
//   counts, a byte-order mark at the very start is skipped, every other
//   byte goes on as it is, and a line longer than the reader keeps is cut;
// - the dialogue's keys from them: line after line its characters and an
//   Enter, until the first line in plan order that cannot be taken is named
//   with its number (a byte outside printable ASCII, more than 255
//   characters, a page line not empty, a call sign or entry typed input
//   refuses, the plan ending early, a line after line 44); after line 44 a
//   wait without limit is "Input past end", and a timed wait is over at once.

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <string>
#include <vector>

#include "console/input_item.hpp"
#include "console/input_lines.hpp"
#include "fatal/fatal_error.hpp"
#include "flow/plan_keys.hpp"
#include "flow/plan_layout.hpp"
#include "fuzz_input.hpp"

namespace kavolt::fuzzing {
namespace {

std::vector<std::string> linesOf(std::string bytes) {
  if (bytes.starts_with("\xEF\xBB\xBF")) bytes.erase(0, 3);
  std::vector<std::string> lines;
  std::string line;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const char c = bytes[i];
    if (c != '\n' && c != '\r') {
      line += c;
      continue;
    }
    lines.push_back(line);
    line.clear();
    if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

// Whether line `number` of a plan may be `line`, by the rules worked out
// on their own.
bool takeable(int number, const std::string& line) {
  if (line.size() > 255) return false;
  for (const char c : line)
    if (static_cast<unsigned char>(c) < 32 || static_cast<unsigned char>(c) > 126) return false;
  if (number >= 2 && number <= 4) return line.empty();
  return takeInputItem(line).has_value();
}

int memoryFile(const std::string& bytes) {
  const int fd = ::memfd_create("plan", 0);
  require(fd >= 0, [] { return "no memory file"; });
  require(
      ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size()) && ::lseek(fd, 0, SEEK_SET) == 0,
      [] { return "cannot fill the memory file"; });
  return fd;
}

// The lines as a reader that keeps `keptLength` bytes of each returns them:
// a longer one cut, and the next one starting where it should.
void checkLines(const std::string& bytes, std::size_t keptLength = 1 << 20) {
  const int fd = memoryFile(bytes);
  InputLines input(fd, keptLength);
  const std::vector<std::string> expected = linesOf(bytes);
  std::size_t read = 0;
  while (const auto line = input.next()) {
    require(read < expected.size() && line->text == expected[read].substr(0, keptLength) &&
                line->cut == (expected[read].size() > keptLength),
            [&] {
              return "line " + std::to_string(read + 1) + " of " + quoted(bytes.substr(0, 64)) + "... is " +
                     quoted(line->text.substr(0, 64)) + (line->cut ? " (cut)" : "");
            });
    ++read;
  }
  require(read == expected.size(), [&] {
    return std::to_string(read) + " lines read of " + std::to_string(expected.size()) + " from " +
           quoted(bytes.substr(0, 64));
  });
  ::close(fd);
}

void checkPlanKeys(const std::string& bytes) {
  const std::vector<std::string> lines = linesOf(bytes);
  int faultLine = 0;
  for (int number = 1; number <= PlanLineCount && faultLine == 0; ++number)
    if (static_cast<std::size_t>(number) > lines.size() || !takeable(number, lines[number - 1])) faultLine = number;
  if (faultLine == 0 && lines.size() > static_cast<std::size_t>(PlanLineCount)) faultLine = PlanLineCount + 1;

  std::string keys;
  for (int number = 1; number <= PlanLineCount && static_cast<std::size_t>(number) <= lines.size(); ++number) {
    if (number == faultLine) break;
    keys += lines[number - 1] + '\r';
  }

  const int fd = memoryFile(bytes);
  InputLines input(fd);
  PlanFileKeys plan(input);
  std::string got;
  try {
    for (;;) {
      const auto key = plan.nextKey(KeyInput::Forever);
      require(key.has_value() && !key->isExtended(), [] { return "a wait without limit ends without a key"; });
      got += static_cast<char>(key->character);
      require(got.size() <= keys.size() && keys.compare(0, got.size(), got) == 0,
              [&] { return "keys " + quoted(got.substr(0, 64)) + "... from " + quoted(bytes.substr(0, 64)); });
    }
  } catch (const PlanFault& fault) {
    require(fault.line() == faultLine, [&] {
      return "fault at line " + std::to_string(fault.line()) + " instead of " + std::to_string(faultLine) + ": " +
             fault.what();
    });
  } catch (const FatalError& error) {
    require(faultLine == 0 && error.code() == ErrorCode::InputPastEnd,
            [&] { return "reading keys ends with " + std::string(errorText(error.code())); });
    // A timed wait is over at once, its time jumped over.
    const KeyInput::Duration before = plan.now();
    require(!plan.nextKey(KeyInput::Duration(60000)).has_value(), [] { return "a key after the end"; });
    require(plan.now() - before >= KeyInput::Duration(60000), [] { return "the clock did not jump the wait"; });
  }
  require(got == keys || faultLine != 0, [&] { return "not every key of the plan came"; });
  ::close(fd);
}

}  // namespace
}  // namespace kavolt::fuzzing

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace kavolt::fuzzing;
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  checkLines(bytes);
  // The same bytes at the end of a first read of 4096 bytes: a CR LF pair
  // split between two reads is still one line end.
  checkLines(std::string(4095, 'x') + "\n" + bytes);
  checkLines(std::string(4095, 'x') + bytes);
  // Kept in part: the rest of a cut line, its line end included, is skipped.
  checkLines(bytes, 3);
  checkPlanKeys(bytes);
  return 0;
}
