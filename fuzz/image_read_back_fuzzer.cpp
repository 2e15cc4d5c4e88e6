// SPDX-License-Identifier: GPL-3.0-or-later
// An image read back from any bytes: the decoder, and every option that
// reads an image (--read, --plan, --csv, --hex, --srec). The first byte
// chooses the length: a digit or a letter of the seeds' names keeps the
// input as it is, any other byte pads or cuts the rest to 4096 bytes, so
// that most inputs are whole images of every byte pattern. Where the decode
// succeeds, its stamp, channel bytes and stray offsets give the image back
// byte for byte; Intel HEX and S-records of an image read back as the same
// image; no option crashes, and each ends with a status the manual names.

#include <cstdint>
#include <string>

#include "command/image_input.hpp"
#include "command/read_back.hpp"
#include "fuzz_input.hpp"
#include "image/image_contents.hpp"
#include "image/intel_hex.hpp"
#include "image/s_records.hpp"
#include "plan/channel_table.hpp"

namespace {

using namespace kavolt;
using namespace kavolt::fuzzing;

// The image that decoded contents stand for: 255 but at the channels, the
// stamp and the stray offsets, which keep the bytes of `original`.
std::string encoded(const ImageContents& contents, const std::string& original) {
  ChannelTable table;
  fillAddressMap(table);
  std::string image(EpromSize, static_cast<char>(UnprogrammedByte));
  image.replace(StampOffset, contents.stamp.size(), contents.stamp);
  for (int k = 1; k <= ChannelCount; ++k) {
    const ChannelBytes& bytes = contents.channels[static_cast<std::size_t>(k - 1)];
    image[static_cast<std::size_t>(table.channel(k).txAddress)] = static_cast<char>(bytes.tx);
    image[static_cast<std::size_t>(table.channel(k).rxAddress)] = static_cast<char>(bytes.rx);
  }
  for (const int offset : contents.strayOffsets)
    image[static_cast<std::size_t>(offset)] = original[static_cast<std::size_t>(offset)];
  return image;
}

void requireKnownStatus(const CommandOutput& output, const char* option) {
  require(output.status >= ExitSuccess && output.status <= ExitUsage,
          [&] { return std::string(option) + " ended with status " + std::to_string(output.status); });
  require(output.status == ExitSuccess || output.out.empty(),
          [&] { return std::string(option) + " failed and still wrote a result"; });
}

bool keepsItsLength(std::uint8_t choice) {
  return (choice >= '0' && choice <= '9') || (choice >= 'a' && choice <= 'z');
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzInput input(data, size);
  const std::uint8_t choice = input.byte();
  std::string bytes = input.rest();
  if (!keepsItsLength(choice)) bytes.resize(EpromSize, static_cast<char>(choice));

  const std::optional<ImageContents> contents = decodeImage(bytes);
  require(contents.has_value() == (bytes.size() == static_cast<std::size_t>(EpromSize)),
          [&] { return "decoded a " + std::to_string(bytes.size()) + "-byte input, or not a 4096-byte one"; });
  if (contents) {
    require(encoded(*contents, bytes) == bytes, [] { return std::string("the decode does not encode back"); });
    const auto hex = readIntelHex(writeIntelHex(bytes));
    require(std::holds_alternative<RecordImage>(hex) && std::get<RecordImage>(hex).bytes == bytes &&
                std::get<RecordImage>(hex).gaps.empty(),
            [] { return std::string("Intel HEX of the image reads back otherwise"); });
    const auto srec = readSRecords(writeSRecords(bytes, contents->stamp));
    require(std::holds_alternative<RecordImage>(srec) && std::get<RecordImage>(srec).bytes == bytes &&
                std::get<RecordImage>(srec).gaps.empty(),
            [] { return std::string("S-records of the image read back otherwise"); });
  }

  // Text that looks like HEX or S-records goes through their readers too.
  const ImageInput read = readImageInput(bytes);
  require(!read.image || read.image->size() == static_cast<std::size_t>(EpromSize),
          [] { return std::string("an image not of 4096 bytes"); });
  CommandLine command;
  command.action = Action::Plan;
  requireKnownStatus(describeImage(bytes, command), "--read");
  requireKnownStatus(planFromInput(bytes, command), "--plan");
  requireKnownStatus(csvFromImage(bytes, 1), "--csv");
  requireKnownStatus(hexFromImage(bytes), "--hex");
  requireKnownStatus(srecFromImage(bytes), "--srec");
  return 0;
}
