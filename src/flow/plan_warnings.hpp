// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// After a run has made its image: what its entries hold that the user may
// not have meant. A wrong byte is a radio on the wrong frequency, and a
// typing slip (433.500, 14.56, 146.800, 145.5x) still gives a byte, so the
// image is made as the conversion makes it and the warnings say what it
// holds: the entries that are no channel of this radio, those that are no
// plain number of MHz and what they were read as, and the empty channels,
// on which the radio still tunes a frequency, and transmits.

#include <optional>

#include "flow/typed_entries.hpp"
#include "plan/channel_table.hpp"
#include "textnum/note.hpp"

namespace kavolt {

// Where the entries came from: a plan file's lines, or keys typed at the
// entry screen (whose messages name no line).
enum class EntrySource { PlanFile, Typed };

// One warning per non-empty entry that is no channel of this radio or no
// plain number of MHz, in plan order, on its plan line: the channel and
// direction, the text, what it is read as, and the frequency its byte
// stands for. Typed entries get the same warning on no line.
Notes entryWarnings(const ChannelTable& table, const TypedEntries& typed, EntrySource source = EntrySource::PlanFile);

// One warning that names the empty channels and entries and the frequency the
// radio tunes there; none when every entry is filled.
std::optional<Note> emptyEntriesWarning(const ChannelTable& table);

}  // namespace kavolt
