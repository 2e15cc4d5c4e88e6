// SPDX-License-Identifier: GPL-3.0-or-later
// The key decoding of the ncurses backend's tables on arbitrary input: any
// character the locale decoded and any curses key code, with codes bound at
// start-up, give a well-formed PC key or nothing (the byte sequences
// themselves are parsed inside ncurses, on the real terminal, so they cannot
// be fed from here). A plan file's lines have a fuzzer of their own
// (plan_lines_fuzzer.cpp).

#include <cstdint>
#include <string>
#include <vector>

#include "console/cp437.hpp"
#include "console/ncurses/terminal_keys.hpp"
#include "fuzz_input.hpp"

// After the project's headers: curses' macros must not reach them.
#include <curses.h>

namespace kavolt::fuzzing {
namespace {

using Kind = KeyReading::Kind;

std::string describe(const KeyReading& reading) {
  const char* kinds[] = {"deliver", "refuse", "ignore"};
  return std::string(kinds[static_cast<int>(reading.kind)]) + " " + std::to_string(reading.key.character) + "/" +
         std::to_string(reading.key.scanCode);
}

// A key the console can take: a character other than 0, or character 0 with
// a scan code; nothing comes with a refused or ignored reading.
void requireWellFormed(const KeyReading& reading, const std::string& what) {
  if (reading.kind == Kind::Deliver)
    require(!reading.key.isExtended() || reading.key.scanCode != 0,
            [&] { return what + " gives the key " + describe(reading) + ", character 0 without a scan code"; });
  else
    require(reading.key == Key{}, [&] { return what + " gives " + describe(reading) + " with a key"; });
}

void checkTypedCharacter(char32_t character) {
  const KeyReading reading = readTypedCharacter(character);
  const std::string what = "character " + std::to_string(static_cast<std::uint32_t>(character));
  requireWellFormed(reading, what);
  const auto delivers = [&](Key key) { return reading == KeyReading{Kind::Deliver, key}; };
  if (character == 8 || character == 127)
    require(delivers(keys::Backspace), [&] { return what + " gives " + describe(reading); });
  else if (character >= 1 && character < 127)
    require(delivers(characterKey(static_cast<std::uint8_t>(character))),
            [&] { return what + " gives " + describe(reading); });
  const bool notUnicode = character > 0x10FFFF || (character >= 0xD800 && character <= 0xDFFF);
  if (notUnicode) require(reading.kind != Kind::Deliver, [&] { return what + " gives " + describe(reading); });
  if (character >= 128 && reading.kind == Kind::Deliver) {
    const auto code = cp437Code(character);
    require(code && delivers(characterKey(*code)),
            [&] { return what + " gives " + describe(reading) + ", not its PC code"; });
  }
}

void checkFunctionKeys(FuzzInput& input) {
  FunctionKeyTable table;
  std::vector<std::pair<int, Key>> bound;
  for (int n = input.inRange(0, 3); n > 0; --n) {
    const int code = KEY_MAX + 1 + input.inRange(0, 7);
    const Key key = extendedKey(static_cast<std::uint8_t>(input.inRange(1, 255)));
    table.bind(code, key);
    bound.emplace_back(code, key);
  }
  const int code = static_cast<int>(input.byte()) | static_cast<int>(input.byte()) << 8;
  const KeyReading reading = table.read(code);
  const std::string what = "key code " + std::to_string(code);
  requireWellFormed(reading, what);
  require(reading.kind != Kind::Refuse, [&] { return what + " is refused"; });
  for (auto it = bound.rbegin(); it != bound.rend(); ++it) {
    if (it->first != code) continue;
    require(reading == KeyReading{Kind::Deliver, it->second}, [&] {
      return what + ", bound last to " + std::to_string(it->second.scanCode) + ", gives " + describe(reading);
    });
    break;
  }
  if (code >= KEY_F(1) && code <= KEY_F(10))
    require(reading == KeyReading{Kind::Deliver, keys::function(code - KEY_F(0))},
            [&] { return what + " gives " + describe(reading); });
}

}  // namespace
}  // namespace kavolt::fuzzing

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace kavolt::fuzzing;

  FuzzInput input(data, size);
  std::uint32_t character = 0;
  for (int i = 0; i < 4; ++i) character = character << 8 | input.byte();
  checkTypedCharacter(static_cast<char32_t>(character));
  // Small values too, where the interesting characters are.
  checkTypedCharacter(static_cast<char32_t>(character & 0xFFFF));
  checkFunctionKeys(input);

  return 0;
}
