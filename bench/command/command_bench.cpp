// SPDX-License-Identifier: GPL-3.0-or-later
// Command benchmarks: each option that reads an image, run on a typical
// image as raw binary, Intel HEX and S-records, measured against xxd on the
// same file (both files for --compare), run the same way in the same run:
// a process started with its output to /dev/null. The goal is within twice
// xxd's time. Prints the median wall time of each and the ratio (the
// median of the ratios of blocks of runs, with their 10th to 90th
// percentile), and marks a ratio above 2; asserts nothing.

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "e2e/temporary_directory.hpp"
#include "figures.hpp"
#include "paired_ratio.hpp"

extern char** environ;

namespace kavolt::testing {
namespace {

using Clock = std::chrono::steady_clock;

constexpr int Repeats = 200;
constexpr int RunsPerBlock = 10;
constexpr double Goal = 2.0;

using kavolt::bench::median;

// The wall time of one run of `arguments`, in milliseconds; ends the
// benchmark if the program fails.
double timedRun(const std::vector<std::string>& arguments, const std::string& directory) {
  std::vector<char*> argv;
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addchdir_np(&actions, directory.c_str());
  const Clock::time_point start = Clock::now();
  pid_t child = 0;
  const int spawned = posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ);
  int status = 0;
  if (spawned == 0) ::waitpid(child, &status, 0);
  const Clock::time_point end = Clock::now();
  posix_spawn_file_actions_destroy(&actions);
  // --compare of two different images ends with 1 on purpose.
  if (spawned != 0 || !WIFEXITED(status) || WEXITSTATUS(status) > 1) {
    std::fprintf(stderr, "command bench: %s failed\n", arguments[0].c_str());
    std::exit(1);
  }
  return std::chrono::duration<double, std::milli>(end - start).count();
}

void writeFile(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

// The image of the typical plan: channel 1 on 145.000 / 145.600, the rest
// empty.
void makeImages(const std::string& directory) {
  std::string plan = "pa0xxx\n\n\n\n145.000\n145.600\n";
  for (int i = 0; i < 38; ++i) plan += "\n";
  writeFile(directory + "/plan.txt", plan);
  const std::string kavolt = KAVOLT_BINARY;
  const std::string script = "cd '" + directory + "' && '" + kavolt + "' < plan.txt > /dev/null && '" + kavolt +
                             "' --hex PA0XXX.BIN > PA0XXX.hex && '" + kavolt + "' --srec PA0XXX.BIN > PA0XXX.s19";
  if (std::system(script.c_str()) != 0) {
    std::fprintf(stderr, "command bench: the images could not be made\n");
    std::exit(1);
  }
}

struct Case {
  std::vector<std::string> options;  // the files are the last ones
  int files;
};

}  // namespace
}  // namespace kavolt::testing

int main() {
  using namespace kavolt::testing;
  TemporaryDirectory directory;
  const std::string where = directory.path().string();
  makeImages(where);
  const Case cases[] = {
      {{"--read", "PA0XXX.BIN"}, 1}, {{"--read", "PA0XXX.hex"}, 1}, {{"--read", "PA0XXX.s19"}, 1},
      {{"--plan", "PA0XXX.BIN"}, 1}, {{"--csv", "PA0XXX.BIN"}, 1},  {{"--hex", "PA0XXX.BIN"}, 1},
      {{"--srec", "PA0XXX.BIN"}, 1}, {{"--hex", "PA0XXX.s19"}, 1},  {{"--compare", "PA0XXX.BIN", "PA0XXX.hex"}, 2},
  };
  std::printf("%-36s %10s %10s %7s\n", "option", "kavolt ms", "xxd ms", "ratio");
  kavolt::bench::FiguresSection figures(
      "Options that read an image",
      kavolt::bench::formatted("`kavolt_command_bench`: each option, the program stripped, in turn with `xxd` on the "
                               "same file, %d times; blocks of %d runs",
                               Repeats, RunsPerBlock),
      {"option", "kavolt", "`xxd`", "ratio", "goal: within 2"});
  for (const Case& c : cases) {
    std::vector<std::string> kavolt{KAVOLT_BINARY};
    kavolt.insert(kavolt.end(), c.options.begin(), c.options.end());
    std::vector<double> ours;
    std::vector<double> theirs;
    // In turn, so that the machine's load falls on both alike.
    for (int i = 0; i < Repeats; ++i) {
      ours.push_back(timedRun(kavolt, where));
      double xxdTime = 0;
      // xxd takes one file: for two files, both in turn.
      for (int f = 0; f < c.files; ++f)
        xxdTime += timedRun({"xxd", c.options[c.options.size() - static_cast<std::size_t>(c.files - f)]}, where);
      theirs.push_back(xxdTime);
    }
    std::string name;
    for (const std::string& option : c.options) name += option + " ";
    const kavolt::bench::RatioSpread ratio = kavolt::bench::blockRatios(ours, theirs, RunsPerBlock);
    std::printf("%-36s %10.3f %10.3f %s%s\n", name.c_str(), median(ours), median(theirs),
                kavolt::bench::ratioText(ratio).c_str(), ratio.median > Goal ? "  above the goal of 2" : "");
    name.pop_back();
    figures.row({"`" + name + "`", kavolt::bench::formatted("%.2f ms", median(ours)),
                 kavolt::bench::formatted("%.2f ms", median(theirs)), kavolt::bench::ratioText(ratio),
                 ratio.median > Goal ? "**missed**" : "met"});
  }
  figures.write();
  return 0;
}
