// SPDX-License-Identifier: GPL-3.0-or-later
#include "command/csv_plan.hpp"

#include <algorithm>

#include "plan/channel_plan.hpp"
#include "plan/chirp_csv.hpp"

namespace kavolt {
namespace {

// One note for each row, in line order, at most `limit` of them and
// then how many more of the `count` there are, said by `more` ("and 58
// more rows left out"): each kind of note has its own rest, so that rows
// left out never fold away what was lost of the channels made.
Notes rowNotes(std::vector<CsvRowNote> rows, std::size_t count, NoteKind kind,
               std::string (*more)(std::size_t count), std::size_t limit) {
  std::stable_sort(rows.begin(), rows.end(), [](const CsvRowNote& a, const CsvRowNote& b) { return a.line < b.line; });
  Notes notes;
  for (std::size_t i = 0; i < rows.size() && i < limit; ++i)
    notes.push_back({kind, "", rows[i].line, 0, rows[i].text});
  if (count > limit) notes.push_back({NoteKind::More, "", 0, 0, more(count - limit)});
  return notes;
}

std::string moreRefused(std::size_t count) {
  return sayCount(count, "and {1} more row that cannot be a channel", "and {1} more rows that cannot be a channel",
                  {std::to_string(count)});
}
std::string moreSkipped(std::size_t count) {
  return sayCount(count, "and {1} more row skipped", "and {1} more rows skipped", {std::to_string(count)});
}
std::string moreLeftOut(std::size_t count) {
  return sayCount(count, "and {1} more row left out", "and {1} more rows left out", {std::to_string(count)});
}
std::string moreLosses(std::size_t count) {
  return sayCount(count, "and {1} more channel that gets its frequencies only",
                  "and {1} more channels that get their frequencies only", {std::to_string(count)});
}
std::string moreReadings(std::size_t count) {
  return sayCount(count, "and {1} more row read as CHIRP reads it", "and {1} more rows read as CHIRP reads them",
                  {std::to_string(count)});
}

}  // namespace

ChirpSelection chirpSelection(const CommandLine& command) {
  return {command.firstLocation, command.pack, command.skipUnusable, command.rowNoteLimit};
}

CommandOutput planFromCsv(std::string_view bytes, const CommandLine& command) {
  if (!command.callSign)
    return failedWith({{NoteKind::Error, "", 0, 0, say("a CSV file holds no call sign; give one with --call")}},
                      ExitUsage);
  const std::size_t limit = command.rowNoteLimit;
  const auto read = readChirpCsv(bytes, chirpSelection(command));
  if (const auto* error = std::get_if<ChirpImportError>(&read))
    return failedWith({{NoteKind::Error, "", error->line, 0, error->reason}});
  const ChirpImport& import = std::get<ChirpImport>(read);
  const auto unusableCount = static_cast<std::size_t>(import.unusableRows);
  if (!import.unusable.empty() && !command.skipUnusable && !command.pack) {
    Notes notes = rowNotes(import.unusable, unusableCount, NoteKind::Error, moreRefused, limit);
    // Where no row taken can be a channel, leaving them empty makes no
    // plan either: the reason names what takes the list's usable rows.
    notes.push_back(
        import.noChannelReason.empty()
            ? Note{NoteKind::Error, "", 0, 0,
                   say("the list is refused; --skip-unusable leaves those channels empty instead")}
            : Note{NoteKind::Error, "", 0, 0, say("no channel to make: {1}", {import.noChannelReason})});
    return failedWith(std::move(notes));
  }

  // What was lost of the channels made first, then the rows read otherwise
  // than a reader might think, then the rows skipped or left out.
  std::vector<CsvRowNote> rows = import.unusable;
  const std::string consequence = command.pack ? say("; left out") : say("; skipped");
  for (CsvRowNote& row : rows) row.text += consequence;
  CommandOutput output{"", rowNotes(import.losses, import.losses.size(), NoteKind::Warning, moreLosses, limit)};
  append(output.notes, rowNotes(import.warnings, static_cast<std::size_t>(import.warningRows), NoteKind::Warning,
                                moreReadings, limit));
  append(output.notes,
         rowNotes(rows, unusableCount, NoteKind::Warning, command.pack ? moreLeftOut : moreSkipped, limit));
  for (const std::string& warning : import.fileWarnings) output.notes.push_back({NoteKind::Warning, "", 0, 0, warning});
  if (!import.noChannelReason.empty()) {
    output.notes.push_back({NoteKind::Error, "", 0, 0, say("no channel to make: {1}", {import.noChannelReason})});
    return failedWith(std::move(output.notes));
  }
  output.out = planFileText(ChannelPlan{*command.callSign, import.channels});
  return output;
}

}  // namespace kavolt
