// SPDX-License-Identifier: GPL-3.0-or-later
#include "flow/program.hpp"

#include <new>

#include "console/input_item.hpp"
#include "fatal/fatal_error.hpp"
#include "flow/entry_screen.hpp"
#include "flow/guidance_pages.hpp"
#include "flow/plan_keys.hpp"
#include "flow/plan_layout.hpp"
#include "flow/plan_warnings.hpp"
#include "flow/screen_image_wait.hpp"
#include "image/eprom_image.hpp"
#include "image/file_name.hpp"
#include "image/image_checksums.hpp"
#include "image/image_layout.hpp"
#include "image/image_name.hpp"
#include "textnum/text.hpp"

namespace kavolt {
namespace {

constexpr const char* IntroductionLines[] = {
    "Het ingeven van uw call is nodig om een binaire file aan te maken als",
    "b.v PA0XXX.BIN.",
    "Met deze file kan iemand met een eprom-programmer uw 2732 programmeren",
};
constexpr const char* CallSignPrompt = "Voer uw Call in als b.v pa0xxx  svp. Dus zonder .BIN ";
static_assert(namesImageExtension(IntroductionLines[1]) && namesImageExtension(CallSignPrompt),
              "the introduction names the image file as the image layer does");

constexpr const char* RefusalLines[] = {
    "                  Voor  mensen  als U schrijf ik geen software.",
    "                  Ik verzoek U dan ook vriendelijk geen gebruik",
    "                  van dit programma te maken.",
    "",
};
constexpr const char* SignatureIndent = "                  ";

// A position-weighted sum of the character codes.
constexpr unsigned callSignChecksum(const char* text) {
  unsigned sum = 0;
  for (unsigned weight = 1; *text != '\0'; ++text, ++weight) sum += weight * static_cast<unsigned char>(*text);
  return sum;
}
constexpr unsigned BarredCallSignChecksum = 1471;
static_assert(callSignChecksum(BarredCallSignValue) == BarredCallSignChecksum,
              "the barred call sign changed: update its checksum with it");

}  // namespace

bool barredCallSignIntact(const Text& barredCallSign) {
  return barredCallSign.size() == 6 && callSignChecksum(barredCallSign.c_str()) == BarredCallSignChecksum;
}

void showRefusalPage(Console& console) {
  console.setColors(pc::Yellow, pc::Red);
  console.beep();
  console.clearScreen();
  console.moveCursor(10, 1);
  for (const char* line : RefusalLines) console.printLine(line);
  console.printLine(concatTexts(SignatureIndent, RefusalSignature));
  console.timedWait(10);
  console.beep();
  console.setColors(pc::LightGrey, pc::Black);
  console.moveCursor(1, 1);
  console.clearScreen();
  console.endProgram(ExitRefused);
}

void runStages(Console& console, ProgramState& state) {
  state.barredCallSign = BarredCallSignValue;
  console.clearScreen();
  for (const char* line : IntroductionLines) console.printLine(line);
  console.printLine("");
  console.inputField(CallSignPrompt, state.callSign, &state.typedCallSign);

  if (textsEqual(upperCase(fieldToText(state.callSign)), state.barredCallSign)) showRefusalPage(console);
  // A name that can never be written fails now, not after 40 entries.
  if (state.destination == ImageDestination::File) {
    checkImageFileName(state.callSign);
    refuseStandardStreamImage(state.callSign);
  }
  if (!barredCallSignIntact(state.barredCallSign)) console.endProgram(ExitRefused);

  showWiringPage(console);
  showRegulatorPage(console);
  showContactsPage(console);
  fillAddressMap(state.channels);
  enterChannelPlan(console, state.channels, &state.typed);
  if (state.destination == ImageDestination::Memory) state.image = imageBytes(state.callSign, state.channels);
  else writeEpromImage(state.callSign, state.channels, *state.imageWait);

  console.setColors(pc::LightGrey, pc::Black);
  console.clearScreen();
  console.endProgram();
}

namespace {

// Shows the report of a failed run. Out of memory the report itself may
// find no room for something it asks of the terminal: it stays as far as it
// got, and the run still ends as failed.
template <typename Report>
void showReport(Report report) {
  try {
    report();
  } catch (const std::bad_alloc&) {
  }
}

// The first line of a report, as the screen shows it.
std::string reportLine(const FatalError& error) {
  std::string line;
  writeFatalReportLine(error, [&](std::string_view piece) { line += piece; });
  return line;
}

// The stages and the report a failure ends with; `beforeReport` runs once
// the dialogue is over and a report is to be shown. The report's first line
// goes to `failure` once the screen has it.
// A failed run must not look like a success to whoever started it: a fatal
// error ends it with its code's status, a Break as a failure.
template <typename BeforeReport>
int runDialogue(Console& console, ProgramState& state, std::string& failure, BeforeReport beforeReport) {
  try {
    try {
      runStages(console, state);
    } catch (const FatalError& error) {
      state.failedWith = error.code();
      showReport([&] {
        beforeReport();
        console.reportFatalError(error);
        failure = reportLine(error);
      });
      return exitStatusOf(error.code());
    } catch (const BreakRequested&) {
      showReport([&] {
        beforeReport();
        console.reportBreak();
        failure = BreakText;
      });
    } catch (const std::bad_alloc&) {
      showReport([&] {
        beforeReport();
        const FatalError error(ErrorCode::OutOfMemory, SourcePlace::current());
        console.reportFatalError(error);
        failure = reportLine(error);
      });
      return exitStatusOf(ErrorCode::OutOfMemory);
    }
    return ExitFailure;
  } catch (const ProgramEnd& end) {
    return end.exitStatus;
  }
}

int planLineOf(int line, EntrySource source) { return source == EntrySource::PlanFile ? line : 0; }

// A call sign longer than its field is cut, without a word on the screen.
std::optional<Note> cutCallSignWarning(const ProgramState& state, EntrySource source) {
  const std::optional<Text> item = takeInputItem(state.typedCallSign);
  if (!item || item->size() <= static_cast<std::size_t>(CallSignLength)) return std::nullopt;
  return Note{NoteKind::Warning, "", 0, planLineOf(CallSignLine, source),
              say("the call sign {1} is cut to its first {2} characters, {3}",
                  {quotedForMessage(*item), std::to_string(CallSignLength),
                   quotedForMessage(upperCase(withoutTrailingBlanks(fieldToText(state.callSign))))})};
}

// What standard error says of a failed run where the report's old words do
// not tell the whole reason: which character of the call sign makes no file
// name, and why; an image file that is the run's own stream.
Notes failureNotes(const ProgramState& state, EntrySource source) {
  Notes notes;
  if (auto cut = cutCallSignWarning(state, source)) notes.push_back(std::move(*cut));
  if (state.failedWith == ErrorCode::BadFileName) {
    const Text name = imageFileName(state.callSign);
    if (const std::optional<std::string> why = whyBadFileName(name)) {
      const Text callSign = withoutTrailingBlanks(fieldToText(state.callSign));
      const std::string shownName = quotedForMessage(upperCase(name));
      notes.push_back({NoteKind::Error, "", 0, planLineOf(CallSignLine, source),
                       callSign.empty() ? say("an empty call sign gives the file name {1}, which begins with a dot: a "
                                              "file name has its name before the dot",
                                              {shownName})
                                        : say("the call sign {1} gives the file name {2}: {3}",
                                              {quotedForMessage(callSign), shownName, *why})});
    }
  }
  if (state.failedWith == ErrorCode::FileAlreadyOpen)
    notes.push_back({NoteKind::Error, resolveFileName(imageFileName(state.callSign)), 0, 0,
                     say("this run's own standard input, output or error: no image is written into it")});
  return notes;
}

}  // namespace

Notes closingReport(const ProgramState& state, EntrySource source) {
  Notes notes;
  if (auto cut = cutCallSignWarning(state, source)) notes.push_back(std::move(*cut));
  append(notes, entryWarnings(state.channels, state.typed, source));
  if (const auto empty = emptyEntriesWarning(state.channels)) notes.push_back(*empty);
  notes.push_back({NoteKind::Report, "", 0, 0,
                   say("wrote {1}: {2}", {shownName(resolveFileName(imageFileName(state.callSign))),
                                          checksumText(imageBytes(state.callSign, state.channels))})});
  return notes;
}

int runProgram(Terminal& terminal, std::string* failure, Notes* written) {
  Console console(terminal);
  ScreenImageWait onScreen(console, true);
  ProgramState state;
  state.imageWait = &onScreen;
  std::string report;
  const int status = runDialogue(console, state, report, [] {});
  if (failure != nullptr) *failure = std::move(report);
  if (written != nullptr)
    *written =
        status == ExitSuccess ? closingReport(state, EntrySource::Typed) : failureNotes(state, EntrySource::Typed);
  return status;
}

PlanRunResult runPlanProgram(InputLines& lines, ScreenOutput& screens, ImageDestination destination,
                             ImageWait* imageWait) {
  PlanFileKeys keys(lines);
  JoinedTerminal terminal(keys, screens);
  Console console(terminal);
  ScreenImageWait onScreen(console, false);
  ProgramState state;
  state.destination = destination;
  state.imageWait = imageWait != nullptr ? imageWait : &onScreen;
  try {
    // A report waits for no key from the plan: its lines are the dialogue's.
    std::string failure;
    const int status = runDialogue(console, state, failure, [&] { keys.close(); });
    if (status != ExitSuccess) return {status, failureNotes(state, EntrySource::PlanFile), std::move(failure), {}};
    if (destination == ImageDestination::Memory) {
      Notes notes;
      if (auto cut = cutCallSignWarning(state, EntrySource::PlanFile)) notes.push_back(std::move(*cut));
      append(notes, entryWarnings(state.channels, state.typed));
      return {status, std::move(notes), {}, std::move(state.image)};
    }
    return {status, closingReport(state, EntrySource::PlanFile), {}, {}};
  } catch (const PlanFault& fault) {
    // The screen shows how far the plan got.
    console.finishScreen();
    Note note;
    note.planLine = fault.line();
    note.text = fault.problem();
    return {ExitFailure, {note}, {}, {}};
  }
}

}  // namespace kavolt
