// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How a run tells whoever started it how it went: the program's exit
// statuses, beside ProgramEnd that carries one out of a run. --help and the
// manual page list them for the user.

namespace kavolt {

inline constexpr int ExitSuccess = 0;  // the image or the option's output is written
inline constexpr int ExitFailure = 1;  // the run failed, or an input cannot be read or used
inline constexpr int ExitUsage = 2;    // a command line that is not right, or no usable terminal
// The barred call sign: no image is made, and a script that forgot to fill
// in the call sign must notice.
inline constexpr int ExitRefused = 3;
// --compare, as cmp and diff: the images differ (0 when they are the same),
// or there was trouble (an input that gives no whole image).
inline constexpr int ExitDifferent = 1;
inline constexpr int ExitTrouble = 2;

}  // namespace kavolt
