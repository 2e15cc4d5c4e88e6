// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// --make: the image of a plan file, a CHIRP CSV export (with the command's
// call sign) or an image, written into the current directory by the plan
// run itself, in this one process and without a screen: the same checks,
// the same file name rules, the same safe write as `kavolt < plan` and the
// same closing report.

#include "command/command_line.hpp"
#include "command/command_output.hpp"

namespace kavolt {

// Nothing for standard output; the notes are those of the plan made (a CSV
// export's rows, an image's stray bytes) and then the run's closing report,
// the file written last; or why no image was written.
CommandOutput makeImage(const CommandLine& command);

}  // namespace kavolt
