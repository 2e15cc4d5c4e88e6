#include "command/run_command.hpp"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "command/standard_streams.hpp"
#include "command/usage_text.hpp"
#include "fatal/exit_status.hpp"

namespace kavolt {
namespace {

// Whatever standard output is (a full disk, a closed pipe reader), a result
// that did not get there must not end with success.
bool writeAll(std::FILE* stream, const std::string& text) {
  if (!text.empty() && std::fwrite(text.data(), 1, text.size(), stream) != text.size()) return false;
  return std::fflush(stream) == 0;
}

int emit(const CommandOutput& output) {
  std::fputs(output.errors.c_str(), stderr);
  if (!writeAll(stdout, output.out)) {
    std::fprintf(stderr, "kavolt: write error: %s\n", std::strerror(errno));
    return ExitFailure;
  }
  return output.status;
}

}  // namespace

int runCommand(int argc, char** argv) {
  const std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
  const auto parsed = parseCommandLine(arguments);
  if (const auto* error = std::get_if<UsageError>(&parsed)) {
    std::fprintf(stderr, "kavolt: %s\n%s", error->message.c_str(), usageHint().c_str());
    return ExitUsage;
  }
  const CommandLine& command = std::get<CommandLine>(parsed);
  if (command.action == Action::Dialogue) return runOnStandardStreams();
  return emit(runAction(command));
}

}  // namespace kavolt
