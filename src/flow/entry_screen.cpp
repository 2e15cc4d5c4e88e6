// SPDX-License-Identifier: GPL-3.0-or-later
#include "flow/entry_screen.hpp"

#include "plan/frequency_conversion.hpp"

namespace kavolt {
namespace {

constexpr const char* SimplexNote = "Bij Simplex voor zenden en ontvangen de zelfde frequentie invoeren.";

constexpr int NoteRow = 2;
constexpr int LeftColumn = 5;
constexpr int ReceiveColumn = 35;
constexpr int FirstChannelRow = 3;  // channel k on row k + 2

}  // namespace

void enterChannelPlan(Console& console, ChannelTable& table, TypedEntries* typed) {
  console.setColors(pc::Yellow, pc::Blue);
  console.clearScreen();
  console.moveCursor(NoteRow, LeftColumn);
  console.printLine(SimplexNote);
  for (int k = 1; k <= ChannelCount; ++k) {
    ChannelRecord& channel = table.channel(k);
    const int row = FirstChannelRow + k - 1;
    console.moveCursor(row, LeftColumn);
    console.printText(ChannelLabel);
    console.printNumber(static_cast<float>(k));
    console.inputField(TransmitPrompt, channel.txFrequency, typed ? &typed->line(k, false) : nullptr);
    // Back to a fixed column whatever the transmit entry did to the cursor:
    // a long entry is simply covered by the receive prompt.
    console.moveCursor(row, ReceiveColumn);
    console.inputField(ReceivePrompt, channel.rxFrequency, typed ? &typed->line(k, true) : nullptr);
  }
  convertChannelPlan(table);
}

}  // namespace kavolt
