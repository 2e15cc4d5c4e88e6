// SPDX-License-Identifier: GPL-3.0-or-later
#include "picture/channel_card.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <string>
#include <vector>

#include "picture/svg_shapes.hpp"
#include "support/svg_texts.hpp"

namespace kavolt::testing {
namespace {

ChannelCard sampleCard() {
  ChannelCard card;
  card.callSign = "PA0XXX";
  for (int k = 1; k <= ChannelCount; ++k) {
    CardChannel& channel = card.channels[static_cast<std::size_t>(k - 1)];
    channel.transmit = "145." + std::to_string(1000 + k) + " MHz";
    channel.receive = "145." + std::to_string(2000 + k) + " MHz";
    channel.shift = "-0." + std::to_string(3000 + k) + " MHz";
  }
  return card;
}

TEST(ChannelCard, EveryPositionInOrderWithItsThreeCells) {
  const std::vector<std::string> found = svgTexts(channelCardDrawing(sampleCard()));
  auto at = std::find(found.begin(), found.end(), "shift");
  ASSERT_NE(at, found.end());
  for (int k = 1; k <= ChannelCount; ++k) {
    ASSERT_GE(found.end() - at, 5) << "position " << k;
    EXPECT_EQ(*++at, std::to_string(k));
    EXPECT_EQ(*++at, "145." + std::to_string(1000 + k) + " MHz");
    EXPECT_EQ(*++at, "145." + std::to_string(2000 + k) + " MHz");
    EXPECT_EQ(*++at, "-0." + std::to_string(3000 + k) + " MHz");
  }
}

// An empty position is no silent one: the radio tunes, and transmits on,
// the empty entry's frequency there.
TEST(ChannelCard, AnEmptyChannelIsMarkedWithTheFrequencyItTunes) {
  ChannelCard card = sampleCard();
  card.channels[4] = {true, "144.4125 MHz", "144.4125 MHz", "", "", ""};
  const std::string svg = channelCardDrawing(card);
  const std::vector<std::string> found = svgTexts(svg);
  const auto five = std::find(found.begin(), found.end(), "5");
  ASSERT_GE(found.end() - five, 5);
  EXPECT_EQ(*(five + 1), "144.4125 MHz");
  EXPECT_EQ(*(five + 2), "144.4125 MHz");
  EXPECT_EQ(*(five + 3), "empty");
  EXPECT_EQ(*(five + 4), "6");
  // In the grey of an empty position, which a programmed one never has.
  EXPECT_NE(svg.find("fill=\"#888\" xml:space=\"preserve\">144.4125 MHz</text>"), std::string::npos) << svg;
  EXPECT_EQ(svg.find("fill=\"#888\">145."), std::string::npos) << svg;
}

// What a channel list knows of a memory and the EPROM does not: its name,
// and the tone its repeater wants, said not to be sent by this radio. A
// card of an image has neither, and nothing in their place.
TEST(ChannelCard, ANameAndAToneAreShownWhereTheListGivesThem) {
  ChannelCard card = sampleCard();
  card.channels[0].name = "PI3UTR";
  card.channels[0].tone = "CTCSS 88.5 Hz";
  card.channels[1].name = "SIMPLEX";
  card.channels[2].tone = "DCS 023";
  const std::vector<std::string> found = svgTexts(channelCardDrawing(card));
  auto at = std::find(found.begin(), found.end(), "1");
  ASSERT_GE(found.end() - at, 15);
  const std::vector<std::string> expected = {"1", "145.1001 MHz", "145.2001 MHz", "-0.3001 MHz", "PI3UTR",
                                             "CTCSS 88.5 Hz, not sent by this radio", "2", "145.1002 MHz",
                                             "145.2002 MHz", "-0.3002 MHz", "SIMPLEX", "3", "145.1003 MHz",
                                             "145.2003 MHz", "-0.3003 MHz", "DCS 023, not sent by this radio", "4"};
  EXPECT_EQ(std::vector<std::string>(at, at + static_cast<long>(expected.size())), expected);
  EXPECT_EQ(svgTexts(channelCardDrawing(sampleCard())).size(), 5 + 4 * ChannelCount) << "no name or tone: nothing more";
}

// A stamp is whatever bytes the chip holds; the card must stay a document.
TEST(ChannelCard, TheCallSignIsEscaped) {
  ChannelCard card = sampleCard();
  card.callSign = "<&\">";
  const std::string svg = channelCardDrawing(card);
  EXPECT_NE(svg.find(">&lt;&amp;&quot;&gt;</text>"), std::string::npos);
  EXPECT_NE(svg.find("<title>Channel card &lt;&amp;&quot;&gt;</title>"), std::string::npos);
}

TEST(ChannelCard, PrintsOnA6) {
  const std::string svg = channelCardDrawing(sampleCard());
  EXPECT_NE(svg.find("width=\"105.0mm\" height=\"148.0mm\" viewBox=\"0 0 1050 1480\""), std::string::npos);
}

// Position k's row: its number (right-aligned, the only texts that are a
// bare number) and the cells written after it up to the next position.
struct Row {
  SvgTextShape number;
  std::vector<SvgTextShape> cells;
};

std::vector<Row> rowsOf(const SvgShapes& shapes) {
  static const std::regex Position(R"([0-9]+)");
  std::vector<Row> rows;
  for (const SvgTextShape& text : shapes.texts) {
    if (text.anchor == "end" && std::regex_match(text.text, Position)) rows.push_back({text, {}});
    else if (!rows.empty()) rows.back().cells.push_back(text);
  }
  return rows;
}

// The rules drawn across the table (at least three quarters of the card's
// width), top down.
std::vector<int> rulesOf(const SvgShapes& shapes) {
  const SvgRectShape& page = shapes.rects.front();
  std::vector<int> rules;
  for (const SvgLineShape& line : shapes.lines)
    if (line.y1 == line.y2 && 4 * std::abs(line.x2 - line.x1) >= 3 * page.width) rules.push_back(line.y1);
  std::sort(rules.begin(), rules.end());
  return rules;
}

// Above the text of a row and below its baseline: where a rule between two
// rows must stand so that it parts them.
int textTop(const SvgTextShape& text) { return text.y - text.size; }

TEST(ChannelCardGeometry, EachPositionHasARowOfItsOwnInOrder) {
  const std::vector<Row> rows = rowsOf(shapesOf(channelCardDrawing(sampleCard())));
  ASSERT_EQ(rows.size(), static_cast<std::size_t>(ChannelCount));
  for (int k = 1; k <= ChannelCount; ++k) {
    const Row& row = rows[static_cast<std::size_t>(k - 1)];
    EXPECT_EQ(row.number.text, std::to_string(k));
    EXPECT_EQ(row.cells.size(), 3u) << "position " << k;
    for (const SvgTextShape& cell : row.cells) {
      EXPECT_EQ(cell.y, row.number.y) << "position " << k << ": " << cell.text << " off its row";
      EXPECT_GT(cell.x, row.number.x) << "position " << k << ": " << cell.text << " over its number";
    }
    if (k == 1) continue;
    const Row& above = rows[static_cast<std::size_t>(k - 2)];
    EXPECT_EQ(row.number.x, above.number.x) << "position " << k << " out of the number column";
    EXPECT_EQ(row.number.y - above.number.y, rows[1].number.y - rows[0].number.y)
        << "position " << k << " not one row below " << k - 1;
    EXPECT_GT(textTop(row.number), above.number.y) << "position " << k << " overlaps " << k - 1;
  }
}

// The table's head ruled off, the switch's halves parted (positions 11 to
// 20 raise A11), the table ended; no rule through a row.
TEST(ChannelCardGeometry, RulesPartTheHeadTheHalvesAndTheEnd) {
  const SvgShapes shapes = shapesOf(channelCardDrawing(sampleCard()));
  const std::vector<Row> rows = rowsOf(shapes);
  ASSERT_EQ(rows.size(), static_cast<std::size_t>(ChannelCount));
  const auto header = std::find_if(shapes.texts.begin(), shapes.texts.end(),
                                   [](const SvgTextShape& text) { return text.text == "transmit"; });
  ASSERT_NE(header, shapes.texts.end());
  const SvgRectShape& page = shapes.rects.front();
  struct Gap {
    const char* why;
    int below;  // the baseline the rule stands under
    int above;  // the top of the text it stands over
  };
  const Gap gaps[] = {
      {"between the head and position 1", header->y, textTop(rows.front().number)},
      {"between positions 10 and 11", rows[9].number.y, textTop(rows[10].number)},
      {"below position 20", rows.back().number.y, page.height},
  };
  const std::vector<int> rules = rulesOf(shapes);
  EXPECT_EQ(rules.size(), std::size(gaps));
  for (const Gap& gap : gaps) {
    const auto in = [&](int y) { return y > gap.below && y < gap.above; };
    EXPECT_EQ(std::count_if(rules.begin(), rules.end(), in), 1) << gap.why;
  }
}

// Every other row shaded from edge to edge of its text, so that the eye
// keeps to its row across the card.
TEST(ChannelCardGeometry, EveryOtherRowIsShadedWholly) {
  const SvgShapes shapes = shapesOf(channelCardDrawing(sampleCard()));
  const std::vector<Row> rows = rowsOf(shapes);
  ASSERT_EQ(rows.size(), static_cast<std::size_t>(ChannelCount));
  std::vector<SvgRectShape> shades;
  for (const SvgRectShape& rect : shapes.rects)
    if (!rect.stroked && rect.fill != "none" && rect.fill != "#fff") shades.push_back(rect);
  EXPECT_EQ(shades.size(), static_cast<std::size_t>(ChannelCount / 2));
  for (int k = 1; k <= ChannelCount; ++k) {
    const SvgTextShape& number = rows[static_cast<std::size_t>(k - 1)].number;
    const auto holds = [&](const SvgRectShape& shade) {
      return shade.y <= textTop(number) && number.y <= shade.y + shade.height && shade.x < number.x - number.size;
    };
    EXPECT_EQ(std::count_if(shades.begin(), shades.end(), holds), k % 2 == 0 ? 1 : 0) << "position " << k;
  }
}

// Nothing outside the frame that the card is cut along.
TEST(ChannelCardGeometry, EverythingStandsInsideTheFrame) {
  const SvgShapes shapes = shapesOf(channelCardDrawing(sampleCard()));
  const auto frame = std::find_if(shapes.rects.begin(), shapes.rects.end(),
                                  [](const SvgRectShape& rect) { return rect.stroked && rect.fill == "none"; });
  ASSERT_NE(frame, shapes.rects.end());
  const auto inside = [&](int x, int y) {
    return x > frame->x && x < frame->x + frame->width && y > frame->y && y < frame->y + frame->height;
  };
  for (const SvgTextShape& text : shapes.texts) EXPECT_TRUE(inside(text.x, text.y)) << text.text;
  for (const SvgLineShape& line : shapes.lines) {
    EXPECT_TRUE(inside(line.x1, line.y1)) << line.y1;
    EXPECT_TRUE(inside(line.x2, line.y2)) << line.y2;
  }
}

}  // namespace
}  // namespace kavolt::testing
