// What the browser page calls for a file dropped on it or picked: a plan
// file run in plain mode, an image read back as --read shows it, a CHIRP CSV
// export made into a plan as --plan does, which is then run. Each runs in a
// fresh instance of the program; what the command would print goes to
// standard output and standard error, which the page shows.

#include <emscripten.h>
#include <fcntl.h>
#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "command/command_line.hpp"
#include "command/input_file.hpp"
#include "command/run_action.hpp"
#include "console/input_lines.hpp"
#include "console/plain_streams.hpp"
#include "console/web/web_terminal.hpp"
#include "fatal/exit_status.hpp"
#include "flow/program.hpp"
#include "image/eprom_image.hpp"
#include "page/page_folders.hpp"
#include "plan/chirp_csv.hpp"

namespace kavolt {
namespace {

enum class FileKind { Plan = 0, Image = 1, ChirpCsv = 2 };

// A file's name as the command line gives it: "-" would be standard input.
std::string fileArgument(const char* name) {
  const std::string file = name;
  return file == "-" ? "./-" : file;
}

// Whether `name` ends in ".BIN", in any case.
bool namesAnImage(const std::string& name) {
  constexpr std::string_view Extension = ".BIN";
  if (name.size() < Extension.size()) return false;
  for (std::size_t i = 0; i < Extension.size(); ++i)
    if (std::toupper(static_cast<unsigned char>(name[name.size() - Extension.size() + i])) != Extension[i])
      return false;
  return true;
}

// The command line `arguments`, as the program run with them prints it
// (but for the hint to ask for --help, which the page has no place for).
int runCommandLine(const std::vector<std::string>& arguments, std::string* out) {
  const auto parsed = parseCommandLine(arguments);
  if (const auto* error = std::get_if<UsageError>(&parsed)) {
    std::fprintf(stderr, "kavolt: %s\n", error->message.c_str());
    return ExitUsage;
  }
  const CommandOutput output = runAction(std::get<CommandLine>(parsed));
  std::fputs(output.errors.c_str(), stderr);
  if (out) *out = output.out;
  else std::fputs(output.out.c_str(), stdout);
  std::fflush(stdout);
  std::fflush(stderr);
  return output.status;
}

// The plain mode on a plan file: its bytes are the keys, each screen goes
// to standard output as plain text when it is cleared (the page shows that
// transcript), and the grid shows the screens as they pass.
int runPlanFile(const char* planPath) {
  const int plan = ::open(planPath, O_RDONLY);
  if (plan < 0) {
    std::fprintf(stderr, "kavolt: %s: cannot open the plan file\n", planPath);
    return ExitFailure;
  }
  enterImageFolder();
  InputLines lines(plan);
  PlainTranscript transcript(stdout, true);
  WebScreenOutput grid;
  BothOutputs screens(grid, transcript);
  const PlanRunResult run = runPlanProgram(lines, screens);
  ::close(plan);
  // As the plain mode says it once the run is over: the run's report (the
  // transcript is no terminal), then what the plan run has to say.
  if (!run.failure.empty()) std::fprintf(stderr, "kavolt: %s\n", run.failure.c_str());
  for (const std::string& message : run.messages) std::fprintf(stderr, "kavolt: %s\n", message.c_str());
  return run.exitStatus == ExitSuccess && transcript.failed() ? ExitFailure : run.exitStatus;
}

}  // namespace
}  // namespace kavolt

extern "C" {

EMSCRIPTEN_KEEPALIVE int kavolt_run_plan(const char* planPath) { return kavolt::runPlanFile(planPath); }

// What the file `name` in `folder` is: a CHIRP CSV export by its header; an
// image by its size or by the name the program gives images (so that a cut
// one is refused as --read refuses it, not typed as keys); anything else a
// plan file, whose own rules then judge it.
EMSCRIPTEN_KEEPALIVE int kavolt_file_kind(const char* folder, const char* name) {
  using kavolt::FileKind;
  ::chdir(folder);
  const kavolt::InputFile input = kavolt::readInputFile(kavolt::fileArgument(name));
  if (!input.contents) return static_cast<int>(FileKind::Plan);
  if (kavolt::looksLikeChirpCsv(*input.contents)) return static_cast<int>(FileKind::ChirpCsv);
  if (input.contents->size() == static_cast<std::size_t>(kavolt::EpromSize) || kavolt::namesAnImage(name))
    return static_cast<int>(FileKind::Image);
  return static_cast<int>(FileKind::Plan);
}

// kavolt --read NAME, in `folder`.
EMSCRIPTEN_KEEPALIVE int kavolt_read_image(const char* folder, const char* name) {
  ::chdir(folder);
  return kavolt::runCommandLine({"--read=" + kavolt::fileArgument(name)}, nullptr);
}

// kavolt --plan NAME --call CALL in `folder` (without --call for an empty
// call sign), its plan written to `planPath` and run there and then.
EMSCRIPTEN_KEEPALIVE int kavolt_run_chirp_csv(const char* folder, const char* name, const char* callSign,
                                              const char* planPath) {
  ::chdir(folder);
  std::vector<std::string> arguments{"--plan=" + kavolt::fileArgument(name)};
  if (*callSign != '\0') arguments.push_back(std::string("--call=") + callSign);
  std::string plan;
  const int status = kavolt::runCommandLine(arguments, &plan);
  if (status != kavolt::ExitSuccess) return status;
  std::FILE* file = std::fopen(planPath, "wb");
  const bool written = file && std::fwrite(plan.data(), 1, plan.size(), file) == plan.size();
  if (!file || std::fclose(file) != 0 || !written) {
    std::fprintf(stderr, "kavolt: %s: cannot write the plan\n", planPath);
    return kavolt::ExitFailure;
  }
  return kavolt::runPlanFile(planPath);
}

}  // extern "C"
