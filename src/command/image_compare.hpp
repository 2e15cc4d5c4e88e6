// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Two images compared as the radio sees them, to check a burned chip
// against the file meant for it: channel by channel, then the stamp and the
// fill by offset.

#include <string>
#include "command/command_output.hpp"
#include "command/image_input.hpp"

namespace kavolt {

// Nothing for the same images (ExitSuccess); else a table of what differs
// (ExitDifferent): each channel and direction with both bytes and the
// frequencies they stand for, then every other offset that differs.
// ExitTrouble for an input that gives no whole image.
CommandOutput compareImages(const std::string& nameA, const ImageInput& a, const std::string& nameB,
                            const ImageInput& b);

}  // namespace kavolt
