// SPDX-License-Identifier: GPL-3.0-or-later
#include "command/make_image.hpp"

#include "command/input_file.hpp"
#include "command/input_kind.hpp"
#include "command/plan_input.hpp"
#include "command/read_back.hpp"
#include "command/run_action.hpp"
#include "fatal/exit_status.hpp"

namespace kavolt {

CommandOutput makeImage(const CommandLine& command) {
  const std::string& name = command.file;
  const InputFile input = readInputFile(name);
  if (!input.contents) return unreadableInput(name, input.error);
  CommandOutput plan;
  if (inputKindOf(*input.contents).kind == InputKind::PlanFile) {
    if (command.callSign || command.skipUnusable || command.pack || command.firstLocation)
      return failedWith({{NoteKind::Error, name, 0, 0,
                          say("--call, --skip-unusable, --pack and --first-location make the plan of a CSV file or "
                              "an image, and this is a plan file")}},
                        ExitUsage);
    plan.out = *input.contents;
  } else {
    plan = planFromInput(name, *input.contents, command);
    if (plan.status != ExitSuccess) return plan;
  }
  const PlanRunResult run = runPlanText(name, plan.out, nullptr);
  CommandOutput made{"", std::move(plan.notes), run.exitStatus};
  // What the run says is about the input, but for the file it wrote, which
  // is the run's own.
  for (Note note : run.notes) {
    if (note.kind != NoteKind::Report && note.file.empty()) note.file = name;
    made.notes.push_back(std::move(note));
  }
  if (run.exitStatus != ExitSuccess && !run.failure.empty())
    made.notes.push_back({NoteKind::Error, "", 0, 0, run.failure});
  else if (run.exitStatus != ExitSuccess) append(made.notes, planRunFailure(name, run));
  return made;
}

}  // namespace kavolt
