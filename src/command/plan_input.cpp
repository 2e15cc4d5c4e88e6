// SPDX-License-Identifier: GPL-3.0-or-later
#include "command/plan_input.hpp"

#include "command/image_wait_message.hpp"
#include "console/input_lines.hpp"
#include "console/terminal.hpp"
#include "fatal/exit_status.hpp"
#include "flow/program.hpp"

namespace kavolt {
namespace {

// The run's screens are nobody's to see.
class UnseenScreens final : public ScreenOutput {
 public:
  void present(const Screen&) override {}
  void ringBell() override {}
};

}  // namespace

PlanRunResult runPlanText(std::string_view text, ImageDestination destination) {
  // The plan's lines are read as a run reads them from a file, but from
  // memory: no temporary file, which a file-size limit or a full disk would
  // refuse.
  InputLines lines(text);
  UnseenScreens screens;
  // No screen shows a wait for another run's image: standard error does.
  StandardErrorImageWait wait;
  return runPlanProgram(lines, screens, destination, &wait);
}

Notes planRunFailure(const PlanRunResult& run) {
  if (run.exitStatus == ExitRefused)
    return {{NoteKind::Error, "", 0, 0, say("the plan's call sign is the barred one, for which no image is made")}};
  if (!run.failure.empty())
    return {{NoteKind::Error, "", 0, 0, say("the plan's run ends with \"{1}\": it makes no image", {run.failure})}};
  return {};
}

ImageInput imageOfPlanFile(std::string_view text) {
  PlanRunResult run = runPlanText(text, ImageDestination::Memory);
  Notes notes = run.notes;
  if (run.exitStatus == ExitSuccess) return {std::move(run.image), std::move(notes)};
  append(notes, planRunFailure(run));
  return {std::nullopt, std::move(notes)};
}

}  // namespace kavolt
