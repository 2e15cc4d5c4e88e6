// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program flow: one pass from the call-sign prompt to the image file.

#include <optional>
#include <string>
#include <vector>

#include "console/console.hpp"
#include "console/input_lines.hpp"
#include "fatal/exit_status.hpp"
#include "fatal/fatal_error.hpp"
#include "flow/plan_warnings.hpp"
#include "flow/typed_entries.hpp"
#include "image/image_wait.hpp"
#include "plan/channel_plan.hpp"
#include "plan/channel_table.hpp"
#include "textnum/note.hpp"
#include "textnum/text.hpp"

namespace kavolt {

// The signature of the refusal page (the barred call sign itself is the
// plan's: plan/channel_plan.hpp).
inline constexpr const char* RefusalSignature = "KAVOLT";

// Where a run puts the image it makes.
enum class ImageDestination {
  File,    // its file, named by the call sign, as every run at the keyboard
  Memory,  // the run's result, its file name neither checked nor used (a plan read back)
};

// All that a run works on, handed to the stages that use it.
struct ProgramState {
  FixedField callSign{static_cast<std::size_t>(CallSignLength)};
  Text typedCallSign;  // the call-sign line as typed, for what the run says afterwards
  Text barredCallSign;
  ChannelTable channels;
  TypedEntries typed;  // the entry lines as typed, for what the run says afterwards
  ImageDestination destination = ImageDestination::File;
  std::string image;  // the image made, where it goes to memory
  // What the run does while another run holds its image file.
  ImageWait* imageWait = nullptr;
  // The fatal error the run ended with, if it did.
  std::optional<ErrorCode> failedWith;
};

// The whole run on a given terminal; returns the exit status: ExitSuccess
// once the image is written, ExitRefused for the barred call sign,
// ExitFailure after a fatal error (exhausted memory included) or a Break. Throws std::bad_alloc
// only when there is not even the memory to set up the console. A run that
// ended with a report leaves its first line in `failure`, if given (for a
// log that does not see the screen; empty when no memory was left for it).
// A run that wrote its image leaves in `written`, if given, its closing
// report: what standard error is to say once the terminal is restored; a
// failed run leaves there what its report's old words do not tell (which
// character of the call sign makes no file name).
int runProgram(Terminal& terminal, std::string* failure = nullptr, Notes* written = nullptr);

// What every run that wrote its image says after its screens: the warnings
// about its entries (those that are no channel of this radio, those that
// are no plain number of MHz, the empty ones), then the report of the
// file's name as it was opened and its checksums, to compare with the
// programmer's, last.
Notes closingReport(const ProgramState& state, EntrySource source);

// How a run from a plan file ended: its exit status, and what standard
// error is to say about the plan: the fault that stopped the run
// (ExitFailure, no image written or touched) with what the report's old
// words do not tell, said before the report; or the closing report of an
// image that was written (of one held in memory, the warnings about its
// entries only).
struct PlanRunResult {
  int exitStatus = ExitSuccess;
  Notes notes;
  std::string failure;  // as runProgram leaves it
  std::string image;    // the image of a run that made it in memory
};

// The whole run with its keys from the lines of a plan file and its screens
// to `screens`; its image to `destination` (in memory: into the result, and
// no file is made). A wait for another run's image is told through
// `imageWait`, or without one on the screen's last row.
PlanRunResult runPlanProgram(InputLines& lines, ScreenOutput& screens,
                             ImageDestination destination = ImageDestination::File, ImageWait* imageWait = nullptr);

// The stages, in order, up to the final clean-up.
void runStages(Console& console, ProgramState& state);
[[noreturn]] void showRefusalPage(Console& console);

// Guards the built-in barred call sign against an edited binary.
bool barredCallSignIntact(const Text& barredCallSign);

}  // namespace kavolt
