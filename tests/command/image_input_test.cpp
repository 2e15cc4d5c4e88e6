// SPDX-License-Identifier: GPL-3.0-or-later
// Inputs told apart by their content before they are read as an image: a
// record file, a raw image, a plan file (whose call sign may look like the
// start of a record), and what each gives when it gives no whole image.

#include <gtest/gtest.h>

#include "command/image_compare.hpp"
#include "command/read_back.hpp"
#include "image/eprom_image.hpp"
#include "image/intel_hex.hpp"

namespace kavolt {
namespace {

std::string blankImage() { return std::string(EpromSize, '\xFF'); }

std::string planOf(const std::string& callSign) {
  std::string plan = callSign + "\n\n\n\n";
  for (int i = 0; i < 40; ++i) plan += "\n";
  return plan;
}

TEST(ImageInput, WhatEachInputGives) {
  struct Case {
    std::string bytes;
    bool image;
    const char* stamp;     // of the image, when there is one
    const char* messages;  // part of them; "" for none
    const char* why;
  } const cases[] = {
      {blankImage(), true, "\xFF\xFF\xFF\xFF\xFF\xFF", "", "a raw image"},
      {writeIntelHex(blankImage().replace(4089, 6, "PA0XXX")), true, "PA0XXX", "", "Intel HEX"},
      {planOf("S51ABC"), true, "S51ABC", "", "a plan whose call sign starts like an S5 record"},
      {planOf(":pa0x"), false, "", "kavolt: F:1: column 2 holds no hex digit\n",
       "a colon first is Intel HEX: no plan can start so, as its image's name would be refused"},
      {blankImage().substr(1), false, "", "kavolt: F: not a 2732 image: 4095 bytes instead of 4096\n",
       "a binary file one byte short"},
      {":00000001FF\n", true, "\xFF\xFF\xFF\xFF\xFF\xFF",
       "kavolt: F: warning: 4096 bytes are in no record, at 0x000 to 0xFFF; read as 255, as a blank 2732 reads\n",
       "an empty HEX file: a blank chip"},
  };
  CommandLine command;
  command.action = Action::Read;
  for (const Case& c : cases) {
    const ImageInput input = imageOfInput("F", c.bytes, command);
    ASSERT_EQ(input.image.has_value(), c.image) << c.why << ": " << input.messages;
    if (c.image) {
      EXPECT_EQ(input.image->substr(4089, 6), c.stamp) << c.why;
    }
    if (*c.messages == '\0') {
      EXPECT_EQ(input.messages, "") << c.why;
    } else {
      EXPECT_NE(input.messages.find(c.messages), std::string::npos) << c.why << ": " << input.messages;
    }
  }
}

// cmp's statuses: bytes read as 255 across a gap compare as the bytes
// they are, as a blank chip's.
TEST(ImageCompare, StatusesAsCmpGivesThem) {
  const ImageInput blank{blankImage(), ""};
  const ImageInput gapped{blankImage(), "kavolt: B: warning: ...\n"};
  const ImageInput none{std::nullopt, "kavolt: B: not a 2732 image\n"};
  std::string changed = blankImage();
  changed[4095] = 0;
  const ImageInput other{changed, ""};
  struct Case {
    const ImageInput& b;
    int status;
    const char* why;
  } const cases[] = {
      {blank, ExitSuccess, "the same"},
      {other, ExitDifferent, "one fill byte"},
      {gapped, ExitSuccess, "the same bytes, read across a gap"},
      {none, ExitTrouble, "no image at all"},
  };
  for (const Case& c : cases) {
    const CommandOutput output = compareImages("A", blank, "B", c.b);
    EXPECT_EQ(output.status, c.status) << c.why;
    EXPECT_EQ(output.errors, c.b.messages) << c.why;
  }
  EXPECT_NE(compareImages("A", blank, "B", other).out.find("  4095  fill                 255                  0\n"),
            std::string::npos);
}

}  // namespace
}  // namespace kavolt
