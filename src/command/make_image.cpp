// SPDX-License-Identifier: GPL-3.0-or-later
#include "command/make_image.hpp"

#include "command/command_options.hpp"
#include "command/input.hpp"
#include "command/plan_input.hpp"
#include "command/read_back.hpp"
#include "fatal/exit_status.hpp"

namespace kavolt {

CommandOutput makeImage(const CommandLine& command) {
  const auto read = readInput(command.file);
  if (const auto* unreadable = std::get_if<Note>(&read)) return failedWith({*unreadable});
  const Input& input = std::get<Input>(read);
  const std::string& name = input.name;
  if (auto idle = settingWithoutEffect(command, {input})) return failedWith({std::move(*idle)}, ExitUsage);
  CommandOutput plan;
  if (input.kind.kind == InputKind::PlanFile) {
    plan.out = input.bytes;
  } else {
    plan = planFromInput(input, command);
    plan.notes = aboutFile(std::move(plan.notes), name);
    if (plan.status != ExitSuccess) return plan;
  }
  const PlanRunResult run = runPlanText(plan.out, ImageDestination::File);
  CommandOutput made{"", std::move(plan.notes), run.exitStatus};
  // What the run says is about the input, but for the file it wrote, which
  // is the run's own (aboutFile leaves reports as they are).
  append(made.notes, aboutFile(run.notes, name));
  if (run.exitStatus != ExitSuccess && !run.failure.empty())
    made.notes.push_back({NoteKind::Error, "", 0, 0, run.failure});
  else if (run.exitStatus != ExitSuccess) append(made.notes, aboutFile(planRunFailure(run), name));
  return made;
}

}  // namespace kavolt
