#pragma once
// The three pages of wiring and modification instructions.

#include "console/console.hpp"

namespace kavolt {

void showWiringPage(Console& console);
void showRegulatorPage(Console& console);
void showContactsPage(Console& console);
// Polls until a key comes; that key is consumed and discarded.
void waitForKey(Console& console);

}  // namespace kavolt
