// SPDX-License-Identifier: GPL-3.0-or-later
#include "command/image_input.hpp"

#include "command/csv_plan.hpp"
#include "command/plan_input.hpp"
#include "image/eprom_image.hpp"
#include "image/intel_hex.hpp"
#include "image/s_records.hpp"

namespace kavolt {
namespace {

// Brings each kind of input to one form, an ImageInput with either the image or the notes that say
// why there is none. readImageInput takes image kinds only and sends record files through
// fromRecords, which warns of offsets no record gives. imageOfInput takes the other kinds as well:
// a CHIRP list becomes plan text first, and that text takes the same way as a plan file. The kind
// found when the input was read decides the branch.
constexpr std::size_t GapsNamed = 3;

std::string gapRange(const RecordGap& gap) {
  const std::string first = hexOffset(static_cast<std::uint64_t>(gap.first));
  // A gap of one byte has the same first and last offset and is shown as that offset alone.
  return gap.first == gap.last ? first : say("{1} to {2}", {first, hexOffset(static_cast<std::uint64_t>(gap.last))});
}

// The byte count chooses between singular and plural; the number of ranges is only filled in.
std::string severalGapsText(std::uint64_t bytes, std::size_t gaps, const std::string& ranges) {
  // TRANSLATORS: the count is that of the bytes; there are two ranges or
  // more, and so two bytes or more.
  return sayCount(bytes, "{1} byte in {2} ranges is in no record, at {3}; read as 255, as a blank 2732 reads",
                  "{1} bytes in {2} ranges are in no record, at {3}; read as 255, as a blank 2732 reads",
                  {std::to_string(bytes), std::to_string(gaps), ranges});
}

// One note for all the offsets that no record gives, however many ranges
// they make (a file that leaves out every run of 255 has dozens).
std::optional<Note> gapsWarning(const std::vector<RecordGap>& gaps) {
  if (gaps.empty()) return std::nullopt;
  int bytes = 0;
  // Both ends belong to the gap, hence the 1: offsets 16 to 31 are 16 bytes.
  for (const RecordGap& gap : gaps) bytes += gap.last - gap.first + 1;
  std::string ranges;
  // Only the first three ranges are written out, but the byte count above covers them all; five
  // gaps show three ranges and " and 2 more".
  for (std::size_t i = 0; i < gaps.size() && i < GapsNamed; ++i) ranges += (i == 0 ? "" : ", ") + gapRange(gaps[i]);
  if (gaps.size() > GapsNamed) ranges += say(" and {1} more", {std::to_string(gaps.size() - GapsNamed)});
  const auto count = static_cast<std::uint64_t>(bytes);
  const std::string text = gaps.size() == 1
                               ? sayCount(count, "{1} byte is in no record, at {2}; read as 255, as a blank 2732 reads",
                                          "{1} bytes are in no record, at {2}; read as 255, as a blank 2732 reads",
                                          {std::to_string(bytes), ranges})
                               : severalGapsText(count, gaps.size(), ranges);
  return Note{NoteKind::Warning, "", 0, 0, text};
}

ImageInput fromRecords(const RecordRead& read) {
  // A fault gives two notes: one with the line in the record file and the reason, then one without
  // a line that states the outcome.
  if (const auto* fault = std::get_if<RecordFault>(&read))
    return {std::nullopt,
            {{NoteKind::Error, "", fault->line, 0, fault->reason},
             {NoteKind::Error, "", 0, 0, say("refused: the record file gives no image")}}};
  const RecordImage& records = std::get<RecordImage>(read);
  ImageInput input{records.bytes, {}};
  if (auto warning = gapsWarning(records.gaps)) input.notes.push_back(std::move(*warning));
  return input;
}

}  // namespace

std::string notOfTheSize(const Input& input) {
  // The size is tested first. Only an input of exactly the image's size goes on to be told by its
  // kind, since its size explains nothing.
  if (input.bytes.size() != EpromSize)
    return say("not a 2732 image: {1} bytes instead of {2}",
               {std::to_string(input.bytes.size()), std::to_string(EpromSize)});
  return say("not a 2732 image but {1}", {kindName(input.kind.kind)});
}

Note notAnImage(const Input& input) {
  switch (input.kind.kind) {
    case InputKind::ChirpList:
      // A list that happens to have an image's size gets a text without the byte count; any other
      // has the hint added to notOfTheSize.
      return {NoteKind::Error, "", 0, 0,
              input.bytes.size() == EpromSize
                  ? say("not a 2732 image but a CHIRP CSV export, which --plan takes")
                  : say("{1}; it is a CHIRP CSV export, which --plan takes", {notOfTheSize(input)})};
    case InputKind::PlanFile: return {NoteKind::Error, "", 0, 0, notOfTheSize(input)};
    // For the remaining kinds, the line and reason found while the kind was decided say more than
    // the size would.
    default: return {NoteKind::Error, "", input.kind.line, 0, input.kind.reason};
  }
}

ImageInput readImageInput(const Input& input) {
  switch (input.kind.kind) {
    case InputKind::IntelHex: return fromRecords(readIntelHex(input.bytes));
    case InputKind::SRecords: return fromRecords(readSRecords(input.bytes));
    case InputKind::RawImage: return {input.bytes, {}};
    default: return {std::nullopt, {notAnImage(input)}};
  }
}

ImageInput imageOfInput(const Input& input, const CommandLine& command) {
  switch (input.kind.kind) {
    case InputKind::ChirpList: {
      // By way of the plan that --plan makes of it.
      const CommandOutput plan = planFromCsv(input.bytes, command);
      // The status of the refused plan is passed on; without it the default ExitFailure would
      // stand in for a usage error, such as a list without a call sign.
      if (plan.status != ExitSuccess) return {std::nullopt, plan.notes, plan.status};
      ImageInput image = imageOfPlanFile(plan.out);
      // The notes on the list go before those on the plan made from it, in the order the two steps
      // ran.
      Notes notes = plan.notes;
      append(notes, image.notes);
      image.notes = std::move(notes);
      return image;
    }
    case InputKind::PlanFile: return imageOfPlanFile(input.bytes);
    case InputKind::OtherCsv:
    case InputKind::Unknown: return {std::nullopt, {{NoteKind::Error, "", input.kind.line, 0, input.kind.reason}}};
    // What is left are the image kinds, which need nothing from the command.
    default: return readImageInput(input);
  }
}

}  // namespace kavolt
