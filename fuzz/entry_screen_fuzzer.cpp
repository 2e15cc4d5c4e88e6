// SPDX-License-Identifier: GPL-3.0-or-later
// The channel entry screen and the conversion under arbitrary keys: whatever
// is typed into the 40 entries, the run goes on to the data bytes or ends
// with "Overflow" or "Type mismatch" from a typed frequency, nothing else;
// each entry holds at most its 8 characters; every data byte is the one the
// conversion gives that entry's text alone, at most 227; the screen stays
// consistent.
// The end of the keys (ScriptExhausted) and Ctrl+C are the other ways out.

#include <cstdint>
#include <string>
#include <tuple>

#include "console/console.hpp"
#include "fatal/fatal_error.hpp"
#include "flow/entry_screen.hpp"
#include "fuzz_input.hpp"
#include "plan/channel_table.hpp"
#include "plan/frequency_conversion.hpp"
#include "support/frequency_code.hpp"
#include "support/scripted_terminal.hpp"

namespace kavolt::fuzzing {
namespace {

void checkScreen(const Screen& screen) {
  require(screen.cursorRow >= 1 && screen.cursorRow <= ScreenRows && screen.cursorColumn >= 1 &&
              screen.cursorColumn <= ScreenColumns + 1,
          [&] {
            return "the cursor is off the screen, at row " + std::to_string(screen.cursorRow) + " column " +
                   std::to_string(screen.cursorColumn);
          });
  for (const auto& row : screen.cells)
    for (const Cell& cell : row)
      require(cell.attribute.foreground <= 15 && cell.attribute.background <= 7,
              [] { return "a cell's colours are out of range"; });
}

// The data byte that the conversion gives one frequency text on its own.
std::string codeOf(const FixedField& frequency) {
  try {
    return std::to_string(testing::frequencyToCode(frequency));
  } catch (const FatalError& error) {
    return std::string(errorText(error.code()));
  }
}

}  // namespace
}  // namespace kavolt::fuzzing

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace kavolt;
  using namespace kavolt::fuzzing;

  FuzzInput input(data, size);
  testing::ScriptedTerminal terminal;
  while (!input.empty()) terminal.press(readKey(input));

  Console console(terminal);
  ChannelTable table;
  fillAddressMap(table);
  bool converted = false;
  try {
    enterChannelPlan(console, table);
    converted = true;
  } catch (const FatalError& error) {
    require(error.code() == ErrorCode::Overflow || error.code() == ErrorCode::TypeMismatch,
            [&] { return "the entry screen ends with " + std::string(errorText(error.code())); });
    // Only the conversion fails, and then on an entry that fails alone.
    bool found = false;
    for (int k = 1; k <= ChannelCount; ++k)
      for (const FixedField* frequency : {&table.channel(k).txFrequency, &table.channel(k).rxFrequency})
        found |= codeOf(*frequency) == std::string(errorText(error.code()));
    require(found,
            [&] { return "the conversion fails with " + std::string(errorText(error.code())) + ", no entry alone"; });
  } catch (const testing::ScriptExhausted&) {
    // All keys typed before the 40th entry: the normal end.
  } catch (const BreakRequested&) {
    // Ctrl+C.
  } catch (const std::exception& error) {
    invariantBroken(std::string("the entry screen throws ") + error.what());
  }
  checkScreen(console.screen());

  if (!converted) return 0;
  for (int k = 1; k <= ChannelCount; ++k) {
    const ChannelRecord& channel = table.channel(k);
    for (const auto& [frequency, dataByte, half] : {std::tuple{&channel.txFrequency, &channel.txData, "transmit"},
                                                    std::tuple{&channel.rxFrequency, &channel.rxData, "receive"}}) {
      require(frequency->length() == 8 && dataByte->length() == 1, [] { return "a field changed its length"; });
      const std::string expected = codeOf(*frequency);
      const auto byte = static_cast<std::uint8_t>(fieldToText(*dataByte)[0]);
      // Two digits of a number text, and the upper bit: never past 99 + 128.
      require(byte <= 227,
              [&] { return "channel " + std::to_string(k) + " " + half + " has the byte " + std::to_string(byte); });
      const std::string got = std::to_string(byte);
      require(got == expected, [&] {
        return "channel " + std::to_string(k) + " " + half + " " + quoted(fieldToText(*frequency)) + " gives " + got +
               ", on its own " + expected;
      });
    }
  }
  return 0;
}
