#pragma once
// The program flow: one pass from the call-sign prompt to the image file.

#include "console/console.hpp"
#include "plan/channel_table.hpp"
#include "textnum/text.hpp"

namespace kavolt {

// The call sign for which the program refuses to work, and the signature
// of the refusal page.
inline constexpr const char* BarredCallSignValue = "N0CALL";
inline constexpr const char* RefusalSignature = "KAVOLT";

// All that a run works on, handed to the stages that use it.
struct ProgramState {
  FixedField callSign{6};
  Text barredCallSign;
  ChannelTable channels;
};

// The whole run on a given terminal; returns the exit status: 0 for a run
// that ended normally or was refused, 1 after a fatal error or a Break.
int runProgram(Terminal& terminal);

// The stages, in order, up to the final clean-up.
void runStages(Console& console, ProgramState& state);
[[noreturn]] void showRefusalPage(Console& console);

// Guards the built-in barred call sign against an edited binary.
bool barredCallSignIntact(const Text& barredCallSign);

}  // namespace kavolt
