// SPDX-License-Identifier: GPL-3.0-or-later
#include "command/plan_run.hpp"

#include <cstdio>
#include <optional>
#include <string>

#include "command/image_wait_message.hpp"
#include "fatal/exit_status.hpp"

namespace kavolt {

// Runs a plan with its screens sent to a transcript, and to a second output if there is one, then
// writes its notes and failure report and settles the exit status. The transcript has to outlive
// the run, as its own failure is asked for last.
void reportFailure(const std::string& failure) {
  if (!failure.empty()) writeNote({NoteKind::Error, "", 0, 0, failure});
}

int reportPlanRun(const PlanRunResult& run) {
  writeNotes(run.notes);
  return run.exitStatus;
}

int statusWith(const PlainTranscript& transcript, int status) {
  // Only a success is changed: a run that already failed keeps its own status.
  return status == ExitSuccess && transcript.failed() ? ExitFailure : status;
}

PlanRunEnd runPlanToTranscript(InputLines& plan, PlainTranscript& transcript, ScreenOutput* shownOn) {
  // Built only when there is a second output, and kept outside the if because `screens` refers to
  // it during the whole run.
  std::optional<BothOutputs> both;
  if (shownOn != nullptr) both.emplace(*shownOn, transcript);
  ScreenOutput& screens = both ? static_cast<ScreenOutput&>(*both) : transcript;
  StandardErrorImageWait wait;
  const PlanRunResult run = runPlanProgram(plan, screens, ImageDestination::File, &wait);
  // What the report's old words do not tell comes before it.
  const int status = reportPlanRun(run);
  reportFailure(run.failure);
  return {statusWith(transcript, status), !run.failure.empty()};
}

}  // namespace kavolt
