// SPDX-License-Identifier: GPL-3.0-or-later
#include "command/make_image.hpp"

#include "command/command_options.hpp"
#include "command/input_file.hpp"
#include "command/input_kind.hpp"
#include "command/plan_input.hpp"
#include "command/read_back.hpp"
#include "fatal/exit_status.hpp"

namespace kavolt {

CommandOutput makeImage(const CommandLine& command) {
  const std::string& name = command.file;
  const InputFile input = readInputFile(name);
  if (!input.contents) return failedWith({{NoteKind::Error, name, 0, 0, input.error}});
  const InputKind kind = inputKindOf(*input.contents).kind;
  if (auto idle = settingWithoutEffect(command, {{name, kind}})) return failedWith({std::move(*idle)}, ExitUsage);
  CommandOutput plan;
  if (kind == InputKind::PlanFile) {
    plan.out = *input.contents;
  } else {
    plan = planFromInput(*input.contents, command);
    plan.notes = aboutFile(std::move(plan.notes), name);
    if (plan.status != ExitSuccess) return plan;
  }
  const PlanRunResult run = runPlanText(plan.out, nullptr);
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
