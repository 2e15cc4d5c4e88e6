// SPDX-License-Identifier: GPL-3.0-or-later
#include "flow/plan_keys.hpp"

#include "fatal/fatal_error.hpp"
#include "flow/plan_layout.hpp"

namespace kavolt {
namespace {

bool isEndOfFileMark(const InputLine& line) {
  return !line.cut && !line.text.empty() && line.text.find_first_not_of('\x1A') == std::string::npos;
}

}  // namespace

KeyInput::Duration PlanFileKeys::now() { return clock_.now(); }

void PlanFileKeys::takeLine() {
  const int number = linesTaken_ + 1;
  const std::optional<InputLine> line = lines_.next();
  if (!line) {
    if (lines_.readError() != 0) planUnreadable(linesTaken_, lines_.readError());
    planEndedEarly(linesTaken_);
  }
  checkPlanLine(number, *line);
  linesTaken_ = number;
  // Whether the plan ends here is known before the dialogue goes on to the
  // image, so a plan with a line too many writes nothing.
  if (number == PlanLineCount)
    if (const std::optional<InputLine> extra = lines_.next()) {
      // DOS's end-of-file mark, as copy /a writes it after the last line,
      // ends the plan; anywhere but at the very end it is a line too many.
      if (!isEndOfFileMark(*extra)) planGoesOn(*extra);
      if (const std::optional<InputLine> after = lines_.next()) planGoesOn(*extra);
    }
  keys_ = line->text + '\r';
  next_ = 0;
}

std::optional<Key> PlanFileKeys::nextKey(Duration timeout) {
  if (next_ == keys_.size()) {
    // Between its lines a plan holds no key, so a timed wait is over at
    // once; a wait without limit takes the next line, if there is one left
    // for the dialogue.
    if (timeout != Forever || closed_ || linesTaken_ == PlanLineCount)
      return clock_.waitOnEndedInput(clock_.deadlineAfter(timeout), ErrorCode::InputPastEnd);
    takeLine();
  }
  const auto character = static_cast<std::uint8_t>(keys_[next_++]);
  return character == '\r' ? keys::Enter : characterKey(character);
}

}  // namespace kavolt
