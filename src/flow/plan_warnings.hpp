// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// After a plan run has written its image: the entries that are no channel
// of this radio, named with their plan line. A wrong byte is a radio on the
// wrong frequency, and a typing slip (433.500, 14.56, 146.800) still gives
// a byte, so the image is written as the conversion makes it and the
// warnings say what it holds.

#include "plan/channel_table.hpp"
#include "textnum/note.hpp"

namespace kavolt {

// Where the entries came from: a plan file's lines, or keys typed at the
// entry screen (whose messages name no line).
enum class EntrySource { PlanFile, Typed };

// One warning per non-empty entry whose value is not one of the raster's
// 200 frequencies, in plan order, on its plan line: the channel and
// direction, the text, and the frequency its byte stands for. Typed entries
// get the same warning on no line.
Notes offRasterWarnings(const ChannelTable& table, EntrySource source = EntrySource::PlanFile);

}  // namespace kavolt
