// SPDX-License-Identifier: GPL-3.0-or-later
// takeInputItem on arbitrary lines, checked against the whole rule: a line
// of blanks is the empty item; an unquoted line is its item with the outer
// blanks removed, unless it holds a comma; a quoted item runs to the next
// double quote or the end of the line, and only blanks may follow it.

#include <cstdint>
#include <string>

#include "console/input_item.hpp"
#include "fuzz_input.hpp"

namespace kavolt::fuzzing {
namespace {

std::string trimBlanks(const std::string& line) {
  const std::size_t first = line.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return line.substr(first, line.find_last_not_of(' ') - first + 1);
}

std::string describe(const std::optional<Text>& item) { return item ? quoted(*item) : "a rejection"; }

}  // namespace
}  // namespace kavolt::fuzzing

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace kavolt::fuzzing;

  const std::string line(reinterpret_cast<const char*>(data), size);
  const std::optional<kavolt::Text> item = kavolt::takeInputItem(line);

  const std::string trimmed = trimBlanks(line);
  std::optional<std::string> expected;
  if (trimmed.empty() || trimmed.front() != '"') {
    if (trimmed.find(',') == std::string::npos) expected = trimmed;
  } else {
    const std::size_t close = trimmed.find('"', 1);
    if (close == std::string::npos) {
      // Unclosed: the rest of the line, its trailing blanks included.
      expected = line.substr(line.find('"') + 1);
    } else if (close == trimmed.size() - 1) {
      expected = trimmed.substr(1, close - 1);
    }
  }
  require(item == expected,
          [&] { return quoted(line) + " gives " + describe(item) + ", expected " + describe(expected); });

  if (item) {
    require(line.find(*item) != std::string::npos,
            [&] { return quoted(line) + ": item " + quoted(*item) + " is not in the line"; });
  }
  return 0;
}
