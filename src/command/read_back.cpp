// SPDX-License-Identifier: GPL-3.0-or-later
#include "command/read_back.hpp"

#include <algorithm>
#include <cstdio>

#include "command/command_line.hpp"
#include "command/image_input.hpp"
#include "command/image_text.hpp"
#include "command/plan_call_sign.hpp"
#include "command/plan_input.hpp"
#include "console/input_item.hpp"
#include "fatal/exit_status.hpp"
#include "image/image_checksums.hpp"
#include "image/image_contents.hpp"
#include "image/intel_hex.hpp"
#include "image/s_records.hpp"
#include "plan/channel_plan.hpp"
#include "plan/chirp_csv.hpp"
#include "plan/raster_frequencies.hpp"
#include "textnum/text.hpp"

namespace kavolt {
namespace {

// Turns an input's bytes into a channel table, a plan, a CSV list, or Intel HEX or S-record text.
// Where a decoded image is needed, readImage gives either a ReadImage or the finished
// CommandOutput that says why there is none, and the caller returns the latter at once. Warnings
// gather in the errors text, ahead of any refusal that follows. A CSV export reaches an image only
// by way of plan text, which imageOfInput then runs.
constexpr std::size_t MaxOffsetsNamed = 12;

std::string message(const std::string& name, const std::string& text) { return inputMessage(name, text); }

CommandOutput failed(const std::string& name, const std::string& text, int status = ExitFailure) {
  return {"", message(name, text), status};
}

// An input's image and what it holds, or the output that says why it has
// none. `messages` are the input's warnings.
struct ReadImage {
  // Kept beside the decoded contents, because the checksum and the HEX and S-record writers work
  // on the bytes themselves.
  std::string bytes;
  ImageContents contents;
  std::string messages;
  int status = ExitSuccess;
};

std::variant<ReadImage, CommandOutput> readImage(ImageInput input) {
  if (!input.image) return CommandOutput{"", input.messages, input.failureStatus};
  // The result is used without a test, so an ImageInput may hold only an image that decodeImage
  // accepts. Decoding comes before the bytes are moved into the result.
  const std::optional<ImageContents> contents = decodeImage(*input.image);
  return ReadImage{std::move(*input.image), *contents, input.messages, ExitSuccess};
}

// `consequence`, if any, follows the list: what the bytes mean for the output.
std::string strayWarning(const std::string& name, const std::vector<int>& offsets,
                         const std::string& consequence = "") {
  // No offsets give an empty text, so callers can append the warning without asking first.
  if (offsets.empty()) return "";
  std::string list;
  for (std::size_t i = 0; i < offsets.size() && i < MaxOffsetsNamed; ++i)
    list += (i == 0 ? "" : ", ") + std::to_string(offsets[i]);
  // With 15 offsets the first 12 are listed and "and 3 more" follows; with exactly 12 nothing is
  // added.
  if (offsets.size() > MaxOffsetsNamed) list += " and " + std::to_string(offsets.size() - MaxOffsetsNamed) + " more";
  return message(name, "warning: " + std::to_string(offsets.size()) + (offsets.size() == 1 ? " byte" : " bytes") +
                           " outside the channels and the stamp not 255, at offset" +
                           (offsets.size() == 1 ? " " : "s ") + list + consequence);
}

// The stamp that a call-sign line gives, taken as the prompt takes it: its
// item, cut or filled to six characters, in upper case. None for a line
// that the prompt refuses.
std::optional<std::string> stampOfCallSignLine(const std::string& line) {
  const std::optional<Text> item = takeInputItem(line);
  if (!item) return std::nullopt;
  FixedField field(static_cast<std::size_t>(CallSignLength));
  assignToField(*item, field);
  return upperCase(fieldToText(field));
}

// The call sign a plan needs from the stamp: blanks at the end are the
// filling of a short call sign. A stamp that no call-sign line gives back
// as it is (unprintable bytes, lower case, a comma, leading blanks) holds
// none: its plan would make another stamp.
std::optional<std::string> stampCallSign(const std::string& stamp) {
  const std::string callSign = withoutTrailingBlanks(stamp);
  if (callSign.empty()) return std::nullopt;
  for (const char c : callSign)
    if (c < ' ' || c > '~') return std::nullopt;
  // The whole stamp is compared, filling included: "AB" and four blanks is cut to "AB" and filled
  // again to the same six characters, while "ab" comes back as "AB" and is refused.
  if (stampOfCallSignLine(callSign) != stamp) return std::nullopt;
  return callSign;
}

// As a repeater channel is described: the transmit frequency's distance
// from the receive one.
std::string shiftText(std::uint8_t tx, std::uint8_t rx) {
  const std::optional<int> txHertz = frequencyOfByte(tx);
  const std::optional<int> rxHertz = frequencyOfByte(rx);
  // A byte without a frequency leaves the shift empty rather than failing, so that describeImage
  // can still show the other columns.
  if (!txHertz || !rxHertz) return "";
  if (*txHertz == *rxHertz) return "simplex";
  // Transmitting on 145,000,000 Hz and receiving on 145,600,000 Hz gives -600,000: the minus sign
  // is written here, and megahertzText gets the positive 600,000.
  const int shift = *txHertz - *rxHertz;
  return (shift > 0 ? "+" : "-") + megahertzText(shift > 0 ? shift : -shift) + " MHz";
}

// Every channel byte's frequency, or one message line for each byte that no
// entry can give (such an image cannot be made again from a plan).
std::variant<ChannelFrequencyTable, std::string> channelFrequencies(const std::string& name,
                                                                    const ImageContents& image) {
  ChannelFrequencyTable table;
  std::string refusals;
  // Channels count from 1 in messages and from 0 in both tables, hence the k - 1.
  for (int k = 1; k <= ChannelCount; ++k) {
    const ChannelBytes& bytes = image.channels[static_cast<std::size_t>(k - 1)];
    ChannelFrequencies& channel = table[static_cast<std::size_t>(k - 1)];
    channel = {frequencyOfByte(bytes.tx), frequencyOfByte(bytes.rx)};
    // Refusals are collected instead of returned at the first one, so a single run names each bad
    // byte in both directions.
    const auto refuse = [&](const char* direction, std::uint8_t byte) {
      refusals += message(name, "channel " + std::to_string(k) + " " + direction + ": byte " + std::to_string(byte) +
                                    " is one no entry can give");
    };
    if (!channel.txHertz) refuse("transmit", bytes.tx);
    if (!channel.rxHertz) refuse("receive", bytes.rx);
  }
  // One refused byte is enough to withhold the table, so a caller that gets a table finds both
  // frequencies set for every channel.
  if (!refusals.empty()) return refusals;
  return table;
}

CommandOutput planFromImage(const std::string& name, std::string_view bytes,
                            const std::optional<std::string>& callSign) {
  const auto read = readImage(readImageInput(name, bytes));
  if (const auto* failure = std::get_if<CommandOutput>(&read)) return *failure;
  const ReadImage& input = std::get<ReadImage>(read);
  const ImageContents* image = &input.contents;
  // The failure returns below start with these errors, so the image's warnings are not lost when
  // the plan is refused.
  CommandOutput output{
      "", input.messages + strayWarning(name, image->strayOffsets, "; the plan's image has 255 there"), input.status};
  const auto frequencies = channelFrequencies(name, *image);
  if (const auto* refusals = std::get_if<std::string>(&frequencies))
    return {"", output.errors + *refusals + message(name, "no plan can make this image"), ExitFailure};
  ChannelPlan plan;
  plan.channels = std::get<ChannelFrequencyTable>(frequencies);
  const std::optional<std::string> stamped = stampCallSign(image->stamp);
  // The stamp has to hold a call sign only when the command gives none; with --call, even an
  // unreadable stamp does not stop the plan.
  if (!callSign && !stamped)
    return {"",
            output.errors + message(name, "the stamp \"" + visibleStamp(image->stamp) +
                                              "\" holds no call sign that a plan gives back; give one with --call"),
            ExitFailure};
  if (!callSign) {
    // A stamp is no call sign that was checked: planted or damaged, it
    // could make a plan that fails, or writes its image somewhere else.
    std::optional<std::string> fault = planCallSignFault(*stamped);
    // Asked only when there is no other fault, so the first reason found is the one reported. A
    // stamp such as "A/B" is stopped here at the latest.
    if (!fault && namesAPath(*stamped)) fault = "names a file outside the current directory";
    if (fault)
      return {"",
              output.errors + message(name, "the stamp \"" + visibleStamp(image->stamp) + "\": " + *fault +
                                                "; give a call sign with --call"),
              ExitFailure};
  }
  plan.callSign = callSign ? *callSign : *stamped;
  output.out = planFileText(plan);
  return output;
}

// One message line for each row, in line order, at most MaxRowNotes of
// them and then how many more of the `count` there are.
std::string rowMessages(const std::string& name, std::vector<CsvRowNote> notes, std::size_t count) {
  // Stable, so notes on the same line keep the order in which the caller joined them.
  std::stable_sort(notes.begin(), notes.end(),
                   [](const CsvRowNote& a, const CsvRowNote& b) { return a.line < b.line; });
  std::string lines;
  for (std::size_t i = 0; i < notes.size() && i < MaxRowNotes; ++i)
    lines += message(name + ":" + std::to_string(notes[i].line), notes[i].text);
  // `count` is passed apart from the list, so the remainder is reckoned from the caller's total
  // and not from the number of notes held.
  if (count > MaxRowNotes) lines += message(name, "and " + std::to_string(count - MaxRowNotes) + " more");
  return lines;
}

std::vector<CsvRowNote> asWarnings(std::vector<CsvRowNote> notes, const std::string& consequence = "") {
  for (CsvRowNote& note : notes) note.text = "warning: " + note.text + consequence;
  return notes;
}

CommandOutput planFromCsv(const std::string& name, std::string_view bytes, const CommandLine& command) {
  // A missing call sign is a fault of the command, not of the file, hence the usage status. The
  // dereference of command.callSign at the end relies on this return.
  if (!command.callSign) return failed(name, "a CSV file holds no call sign; give one with --call", ExitUsage);
  const auto read = readChirpCsv(bytes, {command.firstLocation, command.pack});
  if (const auto* error = std::get_if<ChirpImportError>(&read))
    return failed(name + ":" + std::to_string(error->line), error->reason);
  const ChirpImport& import = std::get<ChirpImport>(read);
  // Either --skip-unusable or --pack accepts unusable rows; without them one such row stops the
  // plan, and only the unusable rows are reported.
  if (!import.unusable.empty() && !command.skipUnusable && !command.pack)
    return {"",
            rowMessages(name, import.unusable, static_cast<std::size_t>(import.unusableRows)) +
                message(name, "no plan is written; --skip-unusable leaves those channels empty instead"),
            ExitFailure};

  // The ending tells what became of the row under the option given; --pack decides the wording if
  // both are set.
  std::vector<CsvRowNote> warnings =
      asWarnings(import.unusable, command.pack ? "; left out" : "; skipped");
  const std::vector<CsvRowNote> losses = asWarnings(import.losses);
  const std::vector<CsvRowNote> readAs = asWarnings(import.warnings);
  warnings.insert(warnings.end(), losses.begin(), losses.end());
  warnings.insert(warnings.end(), readAs.begin(), readAs.end());
  // Unusable rows and rows with warnings are counted by the import's own totals, losses by the
  // length of their list.
  CommandOutput output{"",
                       rowMessages(name, warnings,
                                   static_cast<std::size_t>(import.unusableRows + import.warningRows) + losses.size()),
                       ExitSuccess};
  // These concern the whole file and have no line number, so they follow the row messages and do
  // not count towards their limit.
  for (const std::string& warning : import.fileWarnings) output.errors += message(name, "warning: " + warning);
  // Tested after the warnings are gathered, since they may explain why no channel is left.
  if (!import.noChannelReason.empty())
    return {"", output.errors + message(name, "no channel to make: " + import.noChannelReason), ExitFailure};
  output.out = planFileText(ChannelPlan{*command.callSign, import.channels});
  return output;
}

}  // namespace

ImageInput imageOfInput(const std::string& name, std::string_view bytes, const CommandLine& command) {
  // The order of the tests decides: an image comes first, then a CSV export, which is text as well
  // and so is asked for before plan text. Input that fits none goes to readImageInput too, whose
  // answer then stands.
  if (looksLikeImage(bytes)) return readImageInput(name, bytes);
  if (!whyNotChirpCsv(bytes)) {
    // By way of the plan that --plan makes of it.
    const CommandOutput plan = planFromCsv(name, bytes, command);
    // The status is passed on unchanged, so a CSV file without --call still ends as a usage error.
    if (plan.status != ExitSuccess) return {std::nullopt, plan.errors, plan.status};
    ImageInput input = imageOfPlanFile(name, plan.out);
    // The plan text is run under the CSV file's name, and the messages from reading the rows are
    // put before those of the run.
    input.messages = plan.errors + input.messages;
    return input;
  }
  if (looksLikePlanText(bytes)) return imageOfPlanFile(name, bytes);
  return readImageInput(name, bytes);
}

CommandOutput describeImage(const std::string& name, std::string_view bytes, const CommandLine& command) {
  // A plan file or CSV export is described by the image it would make, so the table below has one
  // source for every kind of input.
  const auto read = readImage(imageOfInput(name, bytes, command));
  if (const auto* failure = std::get_if<CommandOutput>(&read)) return *failure;
  const ReadImage& input = std::get<ReadImage>(read);
  const ImageContents* image = &input.contents;
  CommandOutput output{"Call: " + visibleStamp(image->stamp) + "\nImage: " + checksumText(input.bytes) + "\n",
                       input.messages + strayWarning(name, image->strayOffsets), input.status};
  char header[80];
  // The columns take 6, 17 and 17 characters with two blanks between them; with "shift" and the
  // line end that is 52, well within the buffer.
  std::snprintf(header, sizeof header, "%-6s  %-17s  %-17s  %s\n", "kanaal", "Zenden", "Ontvangen", "shift");
  output.out += header;
  for (int k = 1; k <= ChannelCount; ++k) {
    const ChannelBytes& channel = image->channels[static_cast<std::size_t>(k - 1)];
    char row[120];
    std::snprintf(row, sizeof row, "%6d  %-17s  %-17s  %s", k, byteCell(channel.tx).c_str(),
                  byteCell(channel.rx).c_str(), shiftText(channel.tx, channel.rx).c_str());
    // The padding of an empty last column is cut off here, which is why the row's format has no
    // line end: it is added after the cut.
    output.out += withoutTrailingBlanks(row) + "\n";
  }
  return output;
}

CommandOutput planFromInput(const std::string& name, std::string_view bytes, const CommandLine& command) {
  const std::optional<std::string> notCsv = whyNotChirpCsv(bytes);
  // whyNotChirpCsv gives a reason when the bytes are no CHIRP export, so no reason means that they
  // are one.
  if (!notCsv) return planFromCsv(name, bytes, command);
  if (!looksLikeImage(bytes)) return failed(name, notAnImage(bytes) + ", nor a CHIRP CSV export: " + *notCsv);
  // Options that work on rows are refused for an image instead of being passed over in silence.
  // --call remains allowed, as it replaces the stamp.
  if (command.skipUnusable || command.pack || command.firstLocation)
    return failed(name, "--skip-unusable, --pack and --first-location are for a CSV file, and this is a 2732 image",
                  ExitUsage);
  return planFromImage(name, bytes, command.callSign);
}

CommandOutput csvFromImage(const std::string& name, std::string_view bytes, int firstLocation) {
  const auto read = readImage(readImageInput(name, bytes));
  if (const auto* failure = std::get_if<CommandOutput>(&read)) return *failure;
  const ReadImage& input = std::get<ReadImage>(read);
  const std::string warnings = input.messages + strayWarning(name, input.contents.strayOffsets);
  // A single byte without a frequency stops the whole list; no partial CSV is written. The stamp
  // is not passed to the writer, so the call sign is not carried over.
  const auto frequencies = channelFrequencies(name, input.contents);
  if (const auto* refusals = std::get_if<std::string>(&frequencies))
    return {"", warnings + *refusals + message(name, "these channels have no frequency to write"), ExitFailure};
  return {writeChirpCsv(std::get<ChannelFrequencyTable>(frequencies), firstLocation), warnings, input.status};
}

CommandOutput hexFromImage(const std::string& name, std::string_view bytes) {
  // Reads the input as an image only, without the detour through a plan that imageOfInput offers.
  // There is no warning about stray bytes, as the writer is handed the image's bytes as they are.
  const auto read = readImage(readImageInput(name, bytes));
  if (const auto* failure = std::get_if<CommandOutput>(&read)) return *failure;
  const ReadImage& input = std::get<ReadImage>(read);
  return {writeIntelHex(input.bytes), input.messages, input.status};
}

CommandOutput srecFromImage(const std::string& name, std::string_view bytes) {
  const auto read = readImage(readImageInput(name, bytes));
  if (const auto* failure = std::get_if<CommandOutput>(&read)) return *failure;
  const ReadImage& input = std::get<ReadImage>(read);
  // The stamp goes along without its filling blanks; a stamp of blanks alone is passed as an empty
  // text.
  return {writeSRecords(input.bytes, withoutTrailingBlanks(input.contents.stamp)), input.messages, input.status};
}

}  // namespace kavolt
