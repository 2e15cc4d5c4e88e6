// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The channel entry screen: 40 frequency texts typed on one screen.

#include "console/console.hpp"
#include "flow/typed_entries.hpp"
#include "plan/channel_table.hpp"

namespace kavolt {

// The screen's words for a channel and its two entries, as it shows them
// (each followed by blanks there): "kanaal  1 Zenden", "Ontvangen".
inline constexpr const char* ChannelLabel = "kanaal ";
inline constexpr const char* TransmitPrompt = "Zenden ";
inline constexpr const char* ReceivePrompt = "Ontvangen  ";

// Takes transmit and receive frequency of channels 1 to 20, one row per
// channel, in the order tx 1, rx 1, tx 2, ... rx 20; stores each as typed
// (cut or padded to the field) and then converts them all into data bytes.
// The lines as typed go to `typed`, if given.
void enterChannelPlan(Console& console, ChannelTable& table, TypedEntries* typed = nullptr);

}  // namespace kavolt
