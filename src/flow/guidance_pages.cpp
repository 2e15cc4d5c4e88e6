#include "flow/guidance_pages.hpp"

namespace kavolt {

// Interim: the pages' texts come next.
void showWiringPage(Console&) {}
void showRegulatorPage(Console&) {}
void showContactsPage(Console&) {}
void waitForKey(Console& console) {
  while (textsEqual(console.pollKey(), "")) console.awaitKey();
}

}  // namespace kavolt
