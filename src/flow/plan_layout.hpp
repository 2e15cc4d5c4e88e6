// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The checks that keep a plan file that is even slightly off from making an
// image. A plan is a document, not a stream of keystrokes (its layout:
// plan/plan_file_layout.hpp): a line that cannot be taken as what its place
// holds stops the run with a PlanFault instead of shifting every later
// answer.

#include <stdexcept>
#include <string>

#include "console/input_lines.hpp"
#include "plan/plan_file_layout.hpp"

namespace kavolt {

// A plan that cannot be taken. what() is the whole message without the
// program's name: "plan line N: what is wrong and what was expected".
class PlanFault : public std::runtime_error {
 public:
  PlanFault(int line, const std::string& problem);
  int line() const { return line_; }
  // What is wrong with the line, without its number.
  const std::string& problem() const { return problem_; }

 private:
  int line_;
  std::string problem_;
};

// What line `number` (1 to 44) holds, for messages: "the call sign", "the
// empty line of guidance page 2", "the receive frequency of channel 3".
std::string planLineRole(int number);

// Throws PlanFault unless `line` can be line `number` (1 to 44): printable
// ASCII only, no longer than the line editor takes, a page line empty, and the call sign
// or an entry one that typed input takes ("Redo from start" has no second
// try in a file).
void checkPlanLine(int number, const InputLine& line);
// The faults of a plan with too few lines (the input ended after
// `linesRead` of them) or with a line after line 44.
[[noreturn]] void planEndedEarly(int linesRead);
// The plan could not be read on after `linesRead` lines: `error` is the
// errno value of the failed read.
[[noreturn]] void planUnreadable(int linesRead, int error);
[[noreturn]] void planGoesOn(const InputLine& extra);

}  // namespace kavolt
