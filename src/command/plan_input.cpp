// SPDX-License-Identifier: GPL-3.0-or-later
#include "command/plan_input.hpp"

#include <cstdio>
#include <memory>

#include "console/input_lines.hpp"
#include "console/terminal.hpp"
#include "fatal/exit_status.hpp"
#include "flow/program.hpp"

namespace kavolt {
namespace {

constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

// The run's screens are nobody's to see.
class UnseenScreens final : public ScreenOutput {
 public:
  void present(const Screen&) override {}
  void ringBell() override {}
};

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

}  // namespace

bool looksLikePlanText(std::string_view bytes) {
  if (bytes.starts_with(ByteOrderMark)) bytes.remove_prefix(ByteOrderMark.size());
  for (const char c : bytes)
    if ((c < ' ' || c > '~') && c != '\t' && c != '\n' && c != '\r') return false;
  return true;
}

ImageInput imageOfPlanFile(const std::string& name, std::string_view text) {
  // The plan's lines are read as a run reads them, from a file.
  const std::unique_ptr<std::FILE, FileCloser> file(std::tmpfile());
  if (!file || std::fwrite(text.data(), 1, text.size(), file.get()) != text.size() || std::fflush(file.get()) != 0 ||
      std::fseek(file.get(), 0, SEEK_SET) != 0)
    return {std::nullopt, inputMessage(name, "no room to read the plan")};
  InputLines lines(fileno(file.get()));
  UnseenScreens screens;
  std::string image;
  const PlanRunResult run = runPlanProgram(lines, screens, &image);
  std::string messages;
  for (const std::string& message : run.messages) messages += inputMessage(name, message);
  if (run.exitStatus == ExitSuccess) return {std::move(image), messages};
  if (run.exitStatus == ExitRefused)
    messages += inputMessage(name, "the plan's call sign is the barred one, for which no image is made");
  else if (!run.failure.empty())
    messages += inputMessage(name, "the plan's run ends with \"" + run.failure + "\": it makes no image");
  return {std::nullopt, messages};
}

}  // namespace kavolt
