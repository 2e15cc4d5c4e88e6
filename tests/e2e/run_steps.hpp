#pragma once
// Steps of a run in a terminal session that several end-to-end tests share.

#include <gtest/gtest.h>

#include <string_view>

#include "e2e/terminal_session.hpp"

namespace kavolt::testing {

inline constexpr const char* CallSignPrompt = "Voer uw Call in als b.v pa0xxx  svp. Dus zonder .BIN";
inline constexpr const char* WiringFirstLine = "          Aansluitingen 2732 eprom op de  PROM-voet van de  KF161";
inline constexpr const char* WiringLastLine = "A11 wordt gebruikt voor 20 kanaalschakelaar.";

inline void awaitCursor(TerminalSession& session, int row, int column) {
  ASSERT_TRUE(session.waitFor([&] { return session.cursorRow() == row && session.cursorColumn() == column; }))
      << "cursor at " << session.cursorRow() << "," << session.cursorColumn() << "\n"
      << session.dump();
}

// Waits for the call-sign prompt with the cursor in its place, then types
// the call sign and Enter.
inline void enterCallSign(TerminalSession& session, std::string_view callSign) {
  ASSERT_TRUE(session.waitForRow(5, CallSignPrompt)) << session.dump();
  awaitCursor(session, 5, 54);
  session.type(callSign);
  session.type(typed::Enter);
}

}  // namespace kavolt::testing
