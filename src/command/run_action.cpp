#include "command/run_action.hpp"

#include "command/input_file.hpp"
#include "command/usage_text.hpp"
#include "fatal/exit_status.hpp"
#include "plan/chirp_csv.hpp"

namespace kavolt {

CommandOutput runAction(const CommandLine& command) {
  switch (command.action) {
    case Action::Help: return {helpText(), "", ExitSuccess};
    case Action::Version: return {versionText(), "", ExitSuccess};
    case Action::Dialogue: break;
    case Action::Read:
    case Action::Plan:
    case Action::Csv: {
      const InputFile input = readInputFile(command.file);
      if (!input.contents) return {"", "kavolt: " + command.file + ": " + input.error + "\n", ExitFailure};
      if (command.action == Action::Read) return describeImage(command.file, *input.contents);
      if (command.action == Action::Csv)
        return csvFromImage(command.file, *input.contents, command.firstLocation.value_or(DefaultFirstLocation));
      return planFromInput(command.file, *input.contents, command);
    }
  }
  return {"", "kavolt: no action\n", ExitUsage};
}

}  // namespace kavolt
