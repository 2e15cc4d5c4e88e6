// SPDX-License-Identifier: GPL-3.0-or-later
// What the browser page calls for a file dropped on it or picked: a plan
// file run in plain mode, an image read back as --read shows it, a CHIRP CSV
// export made into a plan as --plan does, which the page then runs and
// reads back. Each runs in a fresh instance of the program; what the command
// would print goes to standard output and standard error, which the page
// shows.

#include <emscripten.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <variant>
#include <vector>

#include "command/input.hpp"
#include "command/input_file.hpp"
#include "command/plan_run.hpp"
#include "command/run_arguments.hpp"
#include "console/input_lines.hpp"
#include "console/plain_streams.hpp"
#include "console/web/web_terminal.hpp"
#include "fatal/exit_status.hpp"
#include "page/page_folders.hpp"
#include "page/page_inputs.hpp"
#include "textnum/note.hpp"

namespace kavolt {
namespace {

// A file's name as the command line gives it: "-" would be standard input.
std::string fileArgument(const char* name) {
  const std::string file = name;
  return file == "-" ? "./-" : file;
}

// A CHIRP list's messages on the page name this many rows of a kind before
// "and N more": the page folds a long list itself, and a person can read
// every row of any list one mends by hand.
constexpr std::size_t PageRowNoteLimit = 1000;

// The command line `arguments` in `folder`, printed to `out`, as the
// program run there prints it, but for the hint to ask for --help, which the
// page has no place for.
int runInFolder(const char* folder, const std::vector<std::string>& arguments, std::FILE* out) {
  ::chdir(folder);
  return runArguments(arguments, out, HelpHint::LeftOut, nullptr, PageRowNoteLimit);
}

// The command line `arguments` in `folder`, printed to the file `path` in
// `outputFolder`, as `kavolt ARGUMENTS > PATH` writes it.
// OPTION=NAME with the settings of how a CHIRP list is read, each only
// where it is given.
std::vector<std::string> listArguments(const char* option, const char* name, const char* callSign,
                                       const char* firstLocation, int skipUnusable, int pack) {
  std::vector<std::string> arguments{std::string(option) + "=" + fileArgument(name)};
  if (*callSign != '\0') arguments.push_back(std::string("--call=") + callSign);
  if (*firstLocation != '\0') arguments.push_back(std::string("--first-location=") + firstLocation);
  if (skipUnusable != 0) arguments.push_back("--skip-unusable");
  if (pack != 0) arguments.push_back("--pack");
  return arguments;
}

int runToFile(const char* folder, const std::vector<std::string>& arguments, const char* outputFolder,
              const char* path) {
  ::mkdir(outputFolder, 0777);
  std::FILE* out = std::fopen(path, "wb");
  const int status = out == nullptr ? ExitFailure : runInFolder(folder, arguments, out);
  if (out == nullptr || (std::fclose(out) != 0 && status == ExitSuccess)) {
    writeNote({NoteKind::Error, path, 0, 0, say("cannot be written")});
    return ExitFailure;
  }
  return status;
}

// The plain mode on a plan file: its bytes are the keys, each screen goes
// to standard output as plain text when it is cleared (the page shows that
// transcript), and the grid shows the screens as they pass. The exit status,
// with PagePlanFaultBit when the run ended with its failure report.
int runPlanFile(const char* planPath) {
  const int plan = ::open(planPath, O_RDONLY);
  if (plan < 0) {
    writeNote({NoteKind::Error, planPath, 0, 0, say("cannot open the plan file")});
    return ExitFailure;
  }
  enterImageFolder();
  InputLines lines(plan);
  PlainTranscript transcript(stdout, true);
  WebScreenOutput grid;
  const PlanRunEnd end = runPlanToTranscript(lines, transcript, &grid);
  ::close(plan);
  return end.exitStatus | (end.endedWithReport ? PagePlanFaultBit : 0);
}

}  // namespace
}  // namespace kavolt

extern "C" {

EMSCRIPTEN_KEEPALIVE int kavolt_run_plan(const char* planPath) { return kavolt::runPlanFile(planPath); }

// What the file `name` in the input folder is, as the command decides it
// (command/input_kind.hpp): "csv", a CHIRP CSV export; "othercsv", another
// CSV file, which the page names so as every option does; "image", what is
// taken for an image (so that a cut one is refused as --read refuses it,
// not typed as keys); "plan", a plan file, or a file of no known kind, whose
// lines the plan's own rules then judge.
EMSCRIPTEN_KEEPALIVE const char* kavolt_file_kind(const char* name) {
  ::chdir(kavolt::PageInputFolder);
  const auto read = kavolt::readInput(kavolt::fileArgument(name));
  const auto* input = std::get_if<kavolt::Input>(&read);
  if (input == nullptr) return kavolt::PageKindPlan;
  if (input->kind.kind == kavolt::InputKind::ChirpList) return kavolt::PageKindCsv;
  if (input->kind.kind == kavolt::InputKind::OtherCsv) return kavolt::PageKindOtherCsv;
  if (kavolt::takenForImage(input->kind, name)) return kavolt::PageKindImage;
  return kavolt::PageKindPlan;
}

// A file too large for the program, refused as the command refuses it
// without its contents ever reaching the program.
EMSCRIPTEN_KEEPALIVE int kavolt_refuse_large_file(const char* name) {
  kavolt::writeNote({kavolt::NoteKind::Error, name, 0, 0, kavolt::tooLargeInputReason()});
  std::fflush(stderr);
  return kavolt::ExitFailure;
}

// kavolt --read NAME, in `folder`.
EMSCRIPTEN_KEEPALIVE int kavolt_read_image(const char* folder, const char* name) {
  return kavolt::runInFolder(folder, {"--read=" + kavolt::fileArgument(name)}, stdout);
}

// kavolt --plan NAME --call CALL --first-location N --skip-unusable --pack
// > plan path, in the input folder (without --call for an empty call sign,
// without --first-location for an empty N, --skip-unusable and --pack only
// when asked for).
EMSCRIPTEN_KEEPALIVE int kavolt_make_plan(const char* name, const char* callSign, const char* firstLocation,
                                          int skipUnusable, int pack) {
  return kavolt::runToFile(kavolt::PageInputFolder,
                           kavolt::listArguments("--plan", name, callSign, firstLocation, skipUnusable, pack),
                           kavolt::PagePlanFolder, kavolt::PagePlanPath);
}

// kavolt --card NAME and the list's settings as kavolt_make_plan takes them,
// > the output folder's OUTPUT, in the input folder: a CHIRP list's card,
// with the names and tones that its image does not hold.
EMSCRIPTEN_KEEPALIVE int kavolt_list_card(const char* name, const char* callSign, const char* firstLocation,
                                          int skipUnusable, int pack, const char* output) {
  const std::string path = std::string(kavolt::PageOutputFolder) + "/" + output;
  return kavolt::runToFile(kavolt::PageInputFolder,
                           kavolt::listArguments("--card", name, callSign, firstLocation, skipUnusable, pack),
                           kavolt::PageOutputFolder, path.c_str());
}

// kavolt OPTION=NAME > the output folder's OUTPUT, in `folder`: the image
// NAME in another form (--hex, --srec).
EMSCRIPTEN_KEEPALIVE int kavolt_write_image_as(const char* folder, const char* name, const char* option,
                                               const char* output) {
  const std::string path = std::string(kavolt::PageOutputFolder) + "/" + output;
  return kavolt::runToFile(folder, {std::string(option) + "=" + kavolt::fileArgument(name)}, kavolt::PageOutputFolder,
                           path.c_str());
}

}  // extern "C"
