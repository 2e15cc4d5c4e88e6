// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The three pages of wiring and modification instructions.

#include <span>

#include "console/console.hpp"

namespace kavolt {

// Page 1: the wiring between the radio's PROM socket and the 2732 socket.
void showWiringPage(Console& console);
// Page 2: the added 7805 regulator and the A10 transmit circuit.
void showRegulatorPage(Console& console);
// Page 3: rewiring the channel switch, and what the image file is for.
void showContactsPage(Console& console);
// Polls until a key comes; that key is consumed and discarded.
void waitForKey(Console& console);

// The pages' lines, in order, exactly as shown.
std::span<const char* const> wiringPageLines();
std::span<const char* const> regulatorPageLines();
std::span<const char* const> contactsPageLines();

}  // namespace kavolt
