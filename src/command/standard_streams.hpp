// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The run on this process's standard input and output: the ncurses terminal
// when both are a terminal, the plain streams when neither is, and the
// halves mixed when one of them is redirected. A terminal whose type cannot
// be driven (dumb, or one terminfo does not know) gets the plain transcript
// of a plan file; keys typed at it are refused, with what to do instead.

namespace kavolt {

// Runs the whole dialogue there; returns the exit status.
int runOnStandardStreams();

}  // namespace kavolt
