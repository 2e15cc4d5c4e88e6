#include "flow/plan_keys.hpp"

#include <chrono>

#include "fatal/fatal_error.hpp"
#include "flow/plan_layout.hpp"

namespace kavolt {

KeyInput::Duration PlanFileKeys::now() {
  return std::chrono::duration_cast<Duration>(std::chrono::steady_clock::now().time_since_epoch()) + skipped_;
}

void PlanFileKeys::takeLine() {
  const int number = linesTaken_ + 1;
  const std::optional<InputLine> line = lines_.next();
  if (!line) planEndedEarly(linesTaken_);
  checkPlanLine(number, *line);
  linesTaken_ = number;
  // Whether the plan ends here is known before the dialogue goes on to the
  // image, so a plan with a line too many writes nothing.
  if (number == PlanLineCount)
    if (const std::optional<InputLine> extra = lines_.next()) planGoesOn(*extra);
  keys_ = line->text + '\r';
  next_ = 0;
}

std::optional<Key> PlanFileKeys::nextKey(Duration timeout) {
  if (next_ == keys_.size()) {
    if (timeout != Forever) {
      skipped_ += timeout;
      return std::nullopt;
    }
    // Nothing is left to answer a wait that the plan has no line for.
    if (closed_ || linesTaken_ == PlanLineCount) fatalError(ErrorCode::InputPastEnd);
    takeLine();
  }
  const auto character = static_cast<std::uint8_t>(keys_[next_++]);
  return character == '\r' ? keys::Enter : characterKey(character);
}

}  // namespace kavolt
