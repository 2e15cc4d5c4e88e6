// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A CHIRP CSV export made into a plan file, with the import's report: the
// rows that cannot be a channel (refused, or with --skip-unusable skipped
// with a warning), what the EPROM cannot hold of a row, and the rows at
// locations outside those taken.

#include <string>
#include <string_view>

#include "command/command_line.hpp"
#include "command/command_output.hpp"
#include "plan/chirp_csv.hpp"

namespace kavolt {

// The plan file's text; the command's call sign is its call sign (a CSV
// file holds none: a usage error without one), its --first-location,
// --pack and --skip-unusable say which rows are taken and how. An import that gives no
// channel at all is refused.
CommandOutput planFromCsv(std::string_view bytes, const CommandLine& command);

// Which rows of a list the command takes, as --plan and every option that
// reads a list take them.
ChirpSelection chirpSelection(const CommandLine& command);

}  // namespace kavolt
