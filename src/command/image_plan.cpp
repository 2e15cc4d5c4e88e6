// SPDX-License-Identifier: GPL-3.0-or-later
// --plan: the plan file that makes an image again, of an image or of a
// CHIRP CSV export.

#include "command/csv_plan.hpp"
#include "command/decoded_image.hpp"
#include "command/input.hpp"
#include "command/read_back.hpp"
#include "command/stamp_rules.hpp"
#include "plan/channel_plan.hpp"
#include "plan/chirp_csv.hpp"

namespace kavolt {
namespace {

// Makes plan text from whatever the input is. planFromInput sends a CHIRP list to the CSV import,
// refuses what is no image with the most telling reason, and passes the rest to planFromImage.
// There the image is decoded, its bytes become frequencies and its stamp a call sign; failing any
// of these steps ends in a refusal that keeps the notes gathered so far.
CommandOutput planFromImage(ImageInput image, const std::optional<std::string>& callSign) {
  auto read = decodeInput(std::move(image));
  if (auto* failure = std::get_if<CommandOutput>(&read)) return std::move(*failure);
  DecodedImage& input = std::get<DecodedImage>(read);
  Notes notes = std::move(input.notes);
  // A plan has no place for stray bytes, so they are lost; the text added to the warning says what
  // the new image will hold there.
  if (auto stray = strayWarning(input.contents.strayOffsets, say("; the plan's image has 255 there")))
    notes.push_back(std::move(*stray));
  auto frequencies = channelFrequencies(input.contents);
  if (auto* refusals = std::get_if<Notes>(&frequencies)) {
    append(notes, *refusals);
    notes.push_back({NoteKind::Error, "", 0, 0, say("no plan can make this image")});
    return failedWith(std::move(notes));
  }
  // The stamp and the command's call sign are weighed together; the result is either the plan's
  // call sign or the reason for refusing it.
  auto planned = planCallSign(input.contents.stamp, callSign);
  if (auto* refusal = std::get_if<StampRefusal>(&planned)) {
    notes.push_back({NoteKind::Error, "", 0, 0, refusal->reason});
    return failedWith(std::move(notes));
  }
  return {planFileText(ChannelPlan{std::get<std::string>(planned), std::get<ChannelFrequencyTable>(frequencies)}),
          std::move(notes)};
}

}  // namespace

CommandOutput planFromInput(const Input& input, const CommandLine& command) {
  const InputKindFound& kind = input.kind;
  if (kind.kind == InputKind::ChirpList) return planFromCsv(input.bytes, command);
  if (!isImageKind(kind.kind)) {
    // These inputs already have a reason of their own, with a line if one is known, so it is
    // passed on unchanged.
    if ((kind.kind == InputKind::Unknown && (kind.line > 0 || kind.textNoPlan)) || kind.kind == InputKind::OtherCsv)
      return failedWith({{NoteKind::Error, "", kind.line, 0, kind.reason}});
    // The rest, plan files among them, are told both why they are no image and why they are no
    // list. The reason is read without a test, which relies on real lists having returned above.
    return failedWith({{NoteKind::Error, "", 0, 0,
                        say("{1}, nor a CHIRP CSV export: {2}", {notOfTheSize(input), *whyNotChirpCsv(input.bytes)})}});
  }
  return planFromImage(readImageInput(input), command.callSign);
}

}  // namespace kavolt
