// SPDX-License-Identifier: GPL-3.0-or-later
#include "flow/plan_layout.hpp"

#include <cstdio>
#include <cstring>

#include "console/input_item.hpp"
#include "console/line_editor.hpp"

namespace kavolt {
namespace {

std::string hexByte(unsigned char byte) {
  char text[8];
  std::snprintf(text, sizeof text, "0x%02X", byte);
  return text;
}

// A byte that no plain-text plan holds, named so that its writer finds it.
std::string describeByte(unsigned char byte) {
  const std::string code = "byte " + hexByte(byte);
  switch (byte) {
    case 0: return "a NUL (" + code + ")";
    case '\t': return "a tab (" + code + ")";
    case 27: return "an Esc (" + code + ")";
    case 127: return "a DEL (" + code + ")";
    default: break;
  }
  if (byte < 32) return "a control character (" + code + ")";
  return code + " (no ASCII)";
}

bool printableAscii(unsigned char byte) { return byte >= 32 && byte < 127; }

// Why typed input refuses the line: a quoted item may be followed only by
// blanks, an unquoted one may hold no comma.
std::string refusalReason(const Text& line) {
  const std::size_t start = line.find_first_not_of(' ');
  if (start != Text::npos && line[start] == '"') return "holds text after its closing double quote";
  return "holds a comma";
}

}  // namespace

PlanFault::PlanFault(int line, const std::string& problem)
    : std::runtime_error("plan line " + std::to_string(line) + ": " + problem), line_(line), problem_(problem) {}

std::string planLineRole(int number) {
  if (number == CallSignLine) return "the call sign";
  if (number < FirstEntryLine)
    return "the empty line of guidance page " + std::to_string(number - FirstPageLine + 1);
  const int entry = number - FirstEntryLine;
  return std::string(entry % 2 == 0 ? "the transmit" : "the receive") + " frequency of channel " +
         std::to_string(entry / 2 + 1);
}

void checkPlanLine(int number, const InputLine& line) {
  const std::string expected = planLineRole(number) + " was expected";
  // The bytes first: of a binary file's endless first line only its first
  // bytes are read, and its byte says more than its length.
  for (std::size_t i = 0; i < line.text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(line.text[i]);
    if (!printableAscii(byte))
      throw PlanFault(number, describeByte(byte) + " in column " + std::to_string(i + 1) +
                                  ": a plan is plain text, printable ASCII only; " + expected);
  }
  if (line.cut || line.text.size() > MaxInputLength)
    throw PlanFault(number, "more than " + std::to_string(MaxInputLength) +
                                " characters, and a line of the dialogue takes at most " +
                                std::to_string(MaxInputLength) + "; " + expected);
  if (number >= FirstPageLine && number < FirstPageLine + GuidancePageCount) {
    if (!line.text.empty())
      throw PlanFault(number, quotedForMessage(line.text) + " where " + planLineRole(number) + " belongs: lines " +
                                  std::to_string(FirstPageLine) + " to " + std::to_string(FirstEntryLine - 1) +
                                  " are empty, one for each guidance page");
    return;
  }
  if (!takeInputItem(line.text))
    throw PlanFault(number, quotedForMessage(line.text) + " " + refusalReason(line.text) +
                                ", which typed input refuses (\"Redo from start\"); " + expected +
                                (number >= FirstEntryLine ? ", with a decimal point as in 145.000" : ""));
}

void planEndedEarly(int linesRead) {
  const int missing = linesRead + 1;
  const std::string has = linesRead == 0 ? "the plan is empty" : "the plan ends after line " + std::to_string(linesRead);
  throw PlanFault(missing, "missing: " + has + ", and a plan has " + std::to_string(PlanLineCount) +
                               " lines; " + planLineRole(missing) + " was expected");
}

void planUnreadable(int linesRead, int error) {
  const std::string after = linesRead == 0 ? "" : " after line " + std::to_string(linesRead);
  throw PlanFault(linesRead + 1, std::string("the plan cannot be read") + after + ": " + std::strerror(error));
}

void planGoesOn(const InputLine& extra) {
  const std::string what = extra.text.empty() && !extra.cut ? "an empty line" : quotedForMessage(extra.text);
  throw PlanFault(PlanLineCount + 1, what + " after the last entry: a plan ends with " +
                                         planLineRole(PlanLineCount) + " on line " +
                                         std::to_string(PlanLineCount) +
                                         ", and a line more is a plan shifted by one");
}

}  // namespace kavolt
