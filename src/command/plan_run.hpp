// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A plan file run with its screens as a plain transcript, and what the run
// has to say once it is over, as the native program and the browser page
// both report it.

#include <cstdio>
#include <string>
#include <vector>

#include "console/input_lines.hpp"
#include "console/plain_streams.hpp"
#include "flow/program.hpp"

namespace kavolt {

// A report that only the screen shows is lost to a script's log when the
// screens go elsewhere than a terminal: it goes to standard error too.
void reportFailure(const std::string& failure);

// The run's notes on standard error; its exit status.
int reportPlanRun(const PlanRunResult& run);

// A run whose transcript was lost is not a plain success.
int statusWith(const PlainTranscript& transcript, int status);

// How a plan run ended: its exit status, and whether it ended with its
// failure report (a fault of the run, not a plan its rules refused, which
// ends with the same status).
struct PlanRunEnd {
  int exitStatus;
  bool endedWithReport;
};

// Keys from `plan`, every screen to `transcript` (and to `shownOn`, if
// given, as the run goes); its failure and messages reported.
PlanRunEnd runPlanToTranscript(InputLines& plan, PlainTranscript& transcript, ScreenOutput* shownOn = nullptr);

}  // namespace kavolt
