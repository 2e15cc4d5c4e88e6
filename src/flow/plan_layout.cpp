// SPDX-License-Identifier: GPL-3.0-or-later
#include "flow/plan_layout.hpp"

#include <cstdio>
#include <cstring>

#include "console/input_item.hpp"
#include "console/line_editor.hpp"
#include "textnum/note.hpp"

namespace kavolt {
namespace {

// Checks the lines of a plan file one at a time and turns the first thing wrong into a PlanFault
// that names the line, the problem and what belonged there. PlanFileKeys calls checkPlanLine
// before it hands out a line's keys, and calls the other throwing functions when the input stops
// too soon, fails or runs on. The messages all take their wording for a line's place from
// planLineRole, which works it out from the line number alone. Nothing is kept between calls, so
// the caller has to count the lines.
std::string hexByte(unsigned char byte) {
  char text[8];
  std::snprintf(text, sizeof text, "0x%02X", byte);
  return text;
}

// A byte that no plain-text plan holds, named so that its writer finds it.
std::string describeByte(unsigned char byte) {
  const std::string code = hexByte(byte);
  switch (byte) {
    case 0: return say("a NUL (byte {1})", {code});
    case '\t': return say("a tab (byte {1})", {code});
    case 27: return say("an Esc (byte {1})", {code});
    case 127: return say("a DEL (byte {1})", {code});
    default: break;
  }
  // NUL, tab and Esc have returned above; what is left here is 1 to 8, 10 to 26 and 28 to 31.
  if (byte < 32) return say("a control character (byte {1})", {code});
  // Only 128 and up get here, as the caller passes no printable byte. An é in UTF-8 is two bytes,
  // and the first is the one reported: 0xC3.
  return say("byte {1} (no ASCII)", {code});
}

// Takes an unsigned char on purpose: as a signed char, a byte from 128 up would be negative.
bool printableAscii(unsigned char byte) { return byte >= 32 && byte < 127; }

// Why typed input refuses the line: a quoted item may be followed only by
// blanks, an unquoted one may hold no comma.
std::string refusalReason(const Text& line) {
  // Meant for a line that takeInputItem has already refused, so the first character that is no
  // blank settles the reason: "145.000" x has text after its quote, 145,000 has a comma.
  const std::size_t start = line.find_first_not_of(' ');
  if (start != Text::npos && line[start] == '"') return say("holds text after its closing double quote");
  return say("holds a comma");
}

}  // namespace

// The problem is also kept without the prefix because runPlanProgram puts line and problem into
// separate fields of a Note.
PlanFault::PlanFault(int line, const std::string& problem)
    : std::runtime_error(say("plan line {1}: ", {std::to_string(line)}) + problem), line_(line), problem_(problem) {}

std::string planLineRole(int number) {
  if (number == CallSignLine) return say("the call sign");
  if (number < FirstEntryLine)
    return say("the empty line of guidance page {1}", {std::to_string(number - FirstPageLine + 1)});
  const int entry = number - FirstEntryLine;
  const std::string channel = std::to_string(entry / 2 + 1);
  return entry % 2 == 0 ? say("the transmit frequency of channel {1}", {channel})
                        : say("the receive frequency of channel {1}", {channel});
}

void checkPlanLine(int number, const InputLine& line) {
  const std::string expected = say("{1} was expected", {planLineRole(number)});
  // The bytes first: of a binary file's endless first line only its first
  // bytes are read, and its byte says more than its length.
  for (std::size_t i = 0; i < line.text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(line.text[i]);
    if (!printableAscii(byte))
      throw PlanFault(number, say("{1} in column {2}: a plan is plain text, printable ASCII only; {3}",
                                  {describeByte(byte), std::to_string(i + 1), expected}));
  }
  // A line of exactly MaxInputLength characters passes. A cut line is refused whatever length was
  // read of it.
  if (line.cut || line.text.size() > MaxInputLength)
    throw PlanFault(number, say("more than {1} characters, but a line of the dialogue takes at most {1}; {2}",
                                {std::to_string(MaxInputLength), expected}));
  if (number >= FirstPageLine && number < FirstPageLine + GuidancePageCount) {
    // Even one blank is refused. A page takes a single key, so with "x" the x would answer this
    // page and its Enter the next one.
    if (!line.text.empty())
      throw PlanFault(number, say("{1} where {2} belongs: lines {3} to {4} are empty, one for each guidance page",
                                  {quotedForMessage(line.text), planLineRole(number), std::to_string(FirstPageLine),
                                   std::to_string(FirstEntryLine - 1)}));
    return;
  }
  // Only whether the item is accepted counts here, not its value: 433.500 passes and is left to
  // entryWarnings.
  if (!takeInputItem(line.text))
    // The screen's own words stay as they are, in every language.
    throw PlanFault(number,
                    number >= FirstEntryLine
                        ? say("{1} {2}, which typed input refuses (\"{3}\"); {4}, with a decimal point as "
                              "in 145.000",
                              {quotedForMessage(line.text), refusalReason(line.text), "Redo from start", expected})
                        : say("{1} {2}, which typed input refuses (\"{3}\"); {4}",
                              {quotedForMessage(line.text), refusalReason(line.text), "Redo from start", expected}));
}

void planEndedEarly(int linesRead) {
  const int missing = linesRead + 1;
  const std::string has =
      linesRead == 0 ? say("the plan is empty") : say("the plan ends after line {1}", {std::to_string(linesRead)});
  throw PlanFault(missing, say("missing: {1}, but a plan has {2} lines; {3} was expected",
                               {has, std::to_string(PlanLineCount), planLineRole(missing)}));
}

void planUnreadable(int linesRead, int error) {
  throw PlanFault(linesRead + 1, linesRead == 0 ? say("the plan cannot be read: {1}", {std::strerror(error)})
                                                : say("the plan cannot be read after line {1}: {2}",
                                                      {std::to_string(linesRead), std::strerror(error)}));
}

void planGoesOn(const InputLine& extra) {
  const std::string what = extra.text.empty() && !extra.cut ? say("an empty line") : quotedForMessage(extra.text);
  throw PlanFault(PlanLineCount + 1,
                  say("{1} after the last entry: a plan ends with {2} on line {3}; a line too many means a plan "
                      "shifted by one line",
                      {what, planLineRole(PlanLineCount), std::to_string(PlanLineCount)}));
}

}  // namespace kavolt
