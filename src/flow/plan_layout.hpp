#pragma once
// What each line of a plan file holds, and the checks that keep a plan
// that is even slightly off from making an image. A plan is a document, not
// a stream of keystrokes: line 1 the call sign, lines 2 to 4 empty (one for
// each guidance page), lines 5 to 44 the 40 entries in the order of the entry
// screen, nothing after line 44. A line that cannot be taken as what its
// place holds stops the run with a PlanFault instead of shifting every
// later answer.

#include <stdexcept>
#include <string>

#include "console/input_lines.hpp"

namespace kavolt {

inline constexpr int PlanLineCount = 44;
inline constexpr int CallSignLine = 1;
inline constexpr int FirstPageLine = 2;
inline constexpr int FirstEntryLine = 5;

// The longest line the line editor takes.
inline constexpr std::size_t LongestPlanLine = 255;

// A plan that cannot be taken. what() is the whole message without the
// program's name: "plan line N: what is wrong and what was expected".
class PlanFault : public std::runtime_error {
 public:
  PlanFault(int line, const std::string& problem);
  int line() const { return line_; }

 private:
  int line_;
};

// The line of channel k's transmit entry, or its receive entry.
int entryLine(int channel, bool receive);
// What line `number` (1 to 44) holds, for messages: "the call sign", "the
// empty line of guidance page 2", "the receive frequency of channel 3".
std::string planLineRole(int number);

// Throws PlanFault unless `line` can be line `number` (1 to 44): printable
// ASCII only, at most 255 characters, a page line empty, and the call sign
// or an entry one that typed input takes ("Redo from start" has no second
// try in a file).
void checkPlanLine(int number, const InputLine& line);
// The faults of a plan with too few lines (the input ended after
// `linesRead` of them) or with a line after line 44.
[[noreturn]] void planEndedEarly(int linesRead);
[[noreturn]] void planGoesOn(const InputLine& extra);

}  // namespace kavolt
