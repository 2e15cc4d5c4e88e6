// SPDX-License-Identifier: GPL-3.0-or-later
#include "image/image_contents.hpp"

#include <gtest/gtest.h>

#include "support/expected_image.hpp"

namespace kavolt {
namespace {


// Each test overwrites only the bytes it is about, so any other stray offset would come from
// decodeImage itself.
std::string blankImage() { return std::string(EpromSize, '\xFF'); }

TEST(DecodeImage, OnlyA2732ImageHasContents) {
  struct Case {
    std::size_t size;
    const char* why;
  } const cases[] = {
      {4095, "one byte short: a truncated dump"},
      {4097, "one byte over"},
      {2048, "a 2716's image"},
      {8192, "a 2764's image"},
      {0, "an empty file"},
  };
  // The content is all 0xFF, as in the blank image accepted below, so only the length can cause
  // the refusal.
  for (const Case& c : cases) EXPECT_EQ(decodeImage(std::string(c.size, '\xFF')), std::nullopt) << c.why;
  EXPECT_NE(decodeImage(blankImage()), std::nullopt);
}

// Every channel gets a byte of its own, so a mixed-up address shows.
TEST(DecodeImage, ChannelBytesComeFromTheirTwoAddresses) {
  std::string image = blankImage();
  for (int k = 1; k <= ChannelCount; ++k) {
    // Channel 1 gets 1 and 101, channel 2 gets 2 and 102: a swapped pair or a neighbour's address
    // gives a wrong number.
    image[static_cast<std::size_t>(testing::receiveOffset(k))] = static_cast<char>(k);
    image[static_cast<std::size_t>(testing::transmitOffset(k))] = static_cast<char>(100 + k);
  }
  const auto contents = decodeImage(image);
  // Stops here on an empty result, which must not be dereferenced below.
  ASSERT_TRUE(contents);
  for (int k = 1; k <= ChannelCount; ++k) {
    EXPECT_EQ(contents->channels[static_cast<std::size_t>(k - 1)].rx, k) << "channel " << k;
    EXPECT_EQ(contents->channels[static_cast<std::size_t>(k - 1)].tx, 100 + k) << "channel " << k;
  }
  // The channel bytes are no longer 0xFF, yet must not count as fill.
  EXPECT_TRUE(contents->strayOffsets.empty());
}

TEST(DecodeImage, StampIsTheSixBytesBeforeTheLast) {
  std::string image = blankImage();
  // Eight characters replace eight, keeping the size: x lands at 4088, the stamp at 4089 to 4094,
  // y at 4095.
  image.replace(4088, 8, "xPA0XX y");
  const auto contents = decodeImage(image);
  ASSERT_TRUE(contents);
  EXPECT_EQ(contents->stamp, "PA0XX ");
  // 4088 and 4095 belong to the fill and are reported.
  EXPECT_EQ(contents->strayOffsets, (std::vector<int>{4088, 4095}));
}

TEST(DecodeImage, FillBytesOtherThan255AreNamedInOrder) {
  std::string image = blankImage();
  // Set out of order, 3585 first, so the ascending list expected below cannot merely echo the
  // writes.
  for (const int offset : {3585, 0, 127, 129, 2048}) image[static_cast<std::size_t>(offset)] = 0;
  image[128] = 0;  // channel 1 receive: a channel byte, not fill
  const auto contents = decodeImage(image);
  ASSERT_TRUE(contents);
  EXPECT_EQ(contents->strayOffsets, (std::vector<int>{0, 127, 129, 2048, 3585}));
}

}  // namespace
}  // namespace kavolt
