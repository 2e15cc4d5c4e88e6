// SPDX-License-Identifier: GPL-3.0-or-later
#include "command/csv_plan.hpp"

#include <algorithm>

#include "plan/channel_plan.hpp"
#include "plan/chirp_csv.hpp"

namespace kavolt {
namespace {

// One note for each row, in line order, at most MaxRowNotes of them and
// then how many more of the `count` there are.
Notes rowNotes(std::vector<CsvRowNote> rows, std::size_t count, NoteKind kind) {
  std::stable_sort(rows.begin(), rows.end(), [](const CsvRowNote& a, const CsvRowNote& b) { return a.line < b.line; });
  Notes notes;
  for (std::size_t i = 0; i < rows.size() && i < MaxRowNotes; ++i)
    notes.push_back({kind, "", rows[i].line, 0, rows[i].text});
  if (count > MaxRowNotes)
    notes.push_back({NoteKind::More, "", 0, 0, say("and {1} more", {std::to_string(count - MaxRowNotes)})});
  return notes;
}

}  // namespace

CommandOutput planFromCsv(std::string_view bytes, const CommandLine& command) {
  if (!command.callSign)
    return failedWith({{NoteKind::Error, "", 0, 0, say("a CSV file holds no call sign; give one with --call")}},
                      ExitUsage);
  const auto read = readChirpCsv(bytes, {command.firstLocation, command.pack});
  if (const auto* error = std::get_if<ChirpImportError>(&read))
    return failedWith({{NoteKind::Error, "", error->line, 0, error->reason}});
  const ChirpImport& import = std::get<ChirpImport>(read);
  const auto unusableCount = static_cast<std::size_t>(import.unusableRows);
  if (!import.unusable.empty() && !command.skipUnusable && !command.pack) {
    Notes notes = rowNotes(import.unusable, unusableCount, NoteKind::Error);
    notes.push_back(
        {NoteKind::Error, "", 0, 0, say("no plan is written; --skip-unusable leaves those channels empty instead")});
    return failedWith(std::move(notes));
  }

  // The rows skipped or left out, the losses and the rows read otherwise
  // than a reader might think, in one list in line order.
  std::vector<CsvRowNote> rows = import.unusable;
  const std::string consequence = command.pack ? say("; left out") : say("; skipped");
  for (CsvRowNote& row : rows) row.text += consequence;
  rows.insert(rows.end(), import.losses.begin(), import.losses.end());
  rows.insert(rows.end(), import.warnings.begin(), import.warnings.end());
  CommandOutput output{
      "", rowNotes(rows, unusableCount + static_cast<std::size_t>(import.warningRows) + import.losses.size(),
                   NoteKind::Warning)};
  for (const std::string& warning : import.fileWarnings) output.notes.push_back({NoteKind::Warning, "", 0, 0, warning});
  if (!import.noChannelReason.empty()) {
    output.notes.push_back({NoteKind::Error, "", 0, 0, say("no channel to make: {1}", {import.noChannelReason})});
    return failedWith(std::move(output.notes));
  }
  output.out = planFileText(ChannelPlan{*command.callSign, import.channels});
  return output;
}

}  // namespace kavolt
