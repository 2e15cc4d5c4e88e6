#pragma once
// The image read back: the --read table, a plan file that remakes the image,
// the channels as CHIRP CSV, and a plan from a CHIRP CSV export. Each takes
// the input's bytes and gives what goes to standard output and standard
// error, and the exit status.

#include <optional>
#include <string>
#include <string_view>

#include "fatal/exit_status.hpp"

namespace kavolt {

struct CommandOutput {
  std::string out;
  std::string errors;  // whole lines, each "kavolt: ..."
  int status = ExitSuccess;
};

// `name` is the input's name in the messages.
CommandOutput describeImage(const std::string& name, std::string_view bytes);
// From an image, or from a CHIRP CSV export, told apart by the content.
// `callSign` replaces the stamp's; a CSV file needs one.
CommandOutput planFromInput(const std::string& name, std::string_view bytes,
                            const std::optional<std::string>& callSign);
CommandOutput csvFromImage(const std::string& name, std::string_view bytes);

}  // namespace kavolt
