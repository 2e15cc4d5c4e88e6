// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The console's half for a standard output that is not a terminal: the
// screens as a plain-text transcript. With the keys from a plan file's
// lines (input_lines.hpp) `kavolt < plan.txt > transcript.txt` runs a
// whole job.

#include <cstdio>

#include "console/terminal.hpp"

namespace kavolt {

// Each screen, at the moment it is cleared or the run ends with it, as its
// 25 rows with trailing blanks removed; screens that hold nothing are left
// out. No escape sequence is ever written. Characters outside printable
// ASCII become their PC glyphs in UTF-8, or a plain look-alike. A screen that
// cannot be written (a reader that went away, a full disk) is said once on
// `errors`, as "kavolt: ...", and no later screen is tried: the run goes on
// to its image, and failed() lets the command end it as not a plain success.
// Writing a screen takes no memory from the heap: the last one may be the
// report that memory ran out.
class PlainTranscript final : public ScreenOutput {
 public:
  PlainTranscript(std::FILE* out, bool utf8, std::FILE* errors = stderr) : out_(out), errors_(errors), utf8_(utf8) {}

  void present(const Screen&) override {}
  void ringBell() override {}
  void screenComplete(const Screen& screen) override;

  bool failed() const { return failed_; }

  // While a terminal beside the transcript is driven, a failure is kept and
  // said by sayHeldFailure() once the terminal is given back: a line on
  // the terminal that the screens are being drawn on would garble them
  // (and scroll them, written on the bottom row).
  void holdFailureReport() { held_ = true; }
  void sayHeldFailure();

 private:
  void sayFailure();

  std::FILE* out_;
  std::FILE* errors_;
  bool utf8_;
  bool failed_ = false;
  bool held_ = false;
  int error_ = 0;
};

}  // namespace kavolt
