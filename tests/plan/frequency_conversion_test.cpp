// SPDX-License-Identifier: GPL-3.0-or-later
#include "plan/frequency_conversion.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "support/console_fixture.hpp"
#include "support/frequency_code.hpp"

namespace kavolt::testing {
namespace {

// 10.7 and 145.538 have no exact binary form, so the binary32 value widened to double differs from
// the binary64 one, and the conversion depends on that difference. 1.25 and 1000 are exact in
// both, so they need no such pair of checks.
TEST(FrequencyConstants, AreBinary32ValuesWidened) {
  EXPECT_EQ(FrequencyOffset, static_cast<double>(10.7f));
  EXPECT_NE(FrequencyOffset, 10.7);
  EXPECT_EQ(UpperBitThreshold, static_cast<double>(145.538f));
  EXPECT_NE(UpperBitThreshold, 145.538);
  EXPECT_EQ(FrequencyDivisor, 1.25);
  EXPECT_EQ(DigitScale, 1000.0f);
}

// One frequency through the chain: every intermediate value, so a fault
// shows at the step that made it.
struct Conversion {
  const char* typed;
  const char* field;  // as the entry screen stores it
  double f = 0;
  float m = 0;
  const char* t = "";
  // Characters 5 and 6 of t, counted from 1 with the sign position included; just one character
  // when t is only five long, as in " 4560".
  const char* pair = "";
  // The pair read as a number, plus 128 when f lies above the threshold.
  int code = 0;
  std::optional<ErrorCode> error;  // instead of a byte
  const char* why = "";
};

// Builds a row that ends in a byte. error stays empty, which sends the test down the path that
// checks every step.
Conversion converts(const char* typed, const char* field, double f, float m, const char* t, const char* pair,
                    int code, const char* why = "") {
  return Conversion{typed, field, f, m, t, pair, code, std::nullopt, why};
}
// Builds a row that ends in an error. The zeros and empty strings only fill the places of the
// intermediate values; the test leaves such a row before it reads them.
Conversion fails(const char* typed, const char* field, ErrorCode error, const char* why = "") {
  return Conversion{typed, field, 0, 0, "", "", 0, error, why};
}

// Take 145.550: (145.55 + 10.7) / 1.25 is 125, times 1000 gives " 125000", characters 5 and 6 are
// "00", and 145.55 is above the threshold, so the byte is 0 + 128 = 128. Shorter or exponent texts
// put other characters in those two places: " 639.9999" yields ".9", which rounds to 1, and "
// 3.2E+38" yields "E+", which counts as 0.
const Conversion Conversions[] = {
    converts("144.300", "144.300 ", 144.3, 124.0f, " 124000", "00", 0),
    converts("145.000", "145.000 ", 145.0, 124.56f, " 124560", "56", 56),
    converts("145.0125", "145.0125", 145.0125, 124.57f, " 124570", "57", 57),
    converts("145.5375", "145.5375", 145.5375, 124.99f, " 124990", "99", 99,
             "the same low digits as 145.538"),
    converts("145.5379", "145.5379", 145.5379, 124.99032f, " 124990.3", "99", 99,
             "differs from 145.538 only in bit 7"),
    converts("145.538", "145.538 ", 145.538, 124.9904f, " 124990.4", "99", 227,
             "above the threshold 145.537994384765625, not above the binary64 145.538"),
    converts("145.550", "145.550 ", 145.55, 125.0f, " 125000", "00", 128),
    converts("146.7875", "146.7875", 146.7875, 125.99f, " 125990", "99", 227),
    converts("145.01250", "145.0125", 145.0125, 124.57f, " 124570", "57", 57, "judged by its first 8 characters"),
    converts("", "        ", 0.0, 8.559999f, " 8559.999", "9.", 9,
             "with the binary64 10.7 as offset m would be 8.5600004 and the byte 0"),
    converts("abc", "abc     ", 0.0, 8.559999f, " 8559.999", "9.", 9),
    converts("1 4 5.5", "1 4 5.5 ", 145.5, 124.96f, " 124960", "96", 96),
    converts("145%", "145%    ", 145.0, 124.56f, " 124560", "56", 56),
    converts("-5", "-5      ", -5.0, 4.56f, " 4560", "0", 0),
    converts("-20", "-20     ", -20.0, -7.44f, "-7440", "0", 0),
    converts("-9.9", "-9.9    ", -9.9, 0.63999987f, " 639.9999", ".9", 1),
    converts("-10.7", "-10.7   ", -10.7, -1.5258789E-07f, "-1.525879E-04", "25", 25),
    converts("1E3", "1E3     ", 1000.0, 808.56f, " 808560", "56", 184),
    converts("4E35", "4E35    ", 4E35, 3.2E35f, " 3.2E+38", "E+", 128),
    fails("145.5%", "145.5%  ", ErrorCode::TypeMismatch),
    fails("1E36", "1E36    ", ErrorCode::Overflow, "m x 1000 exceeds binary32"),
    fails("1E400", "1E400   ", ErrorCode::Overflow, "the text itself overflows"),
    // Around the binding binary32 limit, 4.2535296E+35, in both signs.
    converts("4.253E35", "4.253E35", 4.253E35, 3.4024E35f, " 3.4024E+38", "02", 130),
    fails("4.254E35", "4.254E35", ErrorCode::Overflow),
    converts("-4.25E35", "-4.25E35", -4.25E35, -3.4E35f, "-3.4E+38", "E+", 0),
    fails("-4.26E35", "-4.26E35", ErrorCode::Overflow),
    fails("1E39", "1E39    ", ErrorCode::Overflow, "m itself exceeds binary32"),
    fails("%", "%       ", ErrorCode::TypeMismatch),
    // Where the number text changes shape.
    converts("114.2999", "114.2999", 114.2999, 99.999916f, " 99999.91", "99", 99),
    converts("114.3", "114.3   ", 114.3, 100.0f, " 100000", "00", 0),
    converts("1239.3", "1239.3  ", 1239.3, 1000.0f, " 1000000", "00", 128),
    converts("12493", "12493   ", 12493.0, 10002.96f, " 1.000296E+07", "00", 128),
    converts("1E-400", "1E-400  ", 0.0, 8.559999f, " 8559.999", "9.", 9),
};

TEST(FrequencyConversion, EveryTextGivesItsByteInEveryChannelAndDirection) {
  for (const Conversion& row : Conversions) {
    SCOPED_TRACE(::testing::Message() << "typed \"" << row.typed << "\" " << row.why);
    // The field holds 8 characters: shorter text is padded with spaces, longer text is cut, so
    // 145.01250 is judged as 145.0125.
    FixedField field(8);
    assignToField(row.typed, field);
    ASSERT_EQ(fieldToText(field), row.field);

    ChannelTable table;
    // The same text goes into both directions of every channel, so each one must end with the same
    // byte, or the first one read must raise the row's error.
    for (int k = 1; k <= ChannelCount; ++k) {
      assignToField(row.typed, table.channel(k).txFrequency);
      assignToField(row.typed, table.channel(k).rxFrequency);
    }
    if (row.error) {
      // The single conversion and the whole table must stop with the same error code.
      EXPECT_EQ(fatalCodeOf([&] { frequencyToCode(field); }), *row.error);
      EXPECT_EQ(fatalCodeOf([&] { convertChannelPlan(table); }), *row.error);
      continue;
    }
    const double f = readFrequency(field);
    // These comparisons are exact on purpose. A tolerance would hide a change of precision, and a
    // last-bit difference can move the byte: for the empty entry, from 9 to 0.
    EXPECT_EQ(f, row.f);
    const float m = scaleFrequency(f);
    EXPECT_EQ(m, row.m);
    const Text t = scaledDigits(m);
    EXPECT_EQ(t, row.t);
    EXPECT_EQ(substring(t, 5, 2), row.pair);
    // dataCode needs f as well as the digits, since the digits alone can't settle bit 7: 145.5375
    // and 145.538 both give "99" but the bytes 99 and 227.
    EXPECT_EQ(dataCode(t, f), row.code);
    EXPECT_EQ(frequencyToCode(field), row.code);

    convertChannelPlan(table);
    // The data fields hold the byte as a character, so the expected number is turned into one
    // before comparing.
    const Text byte = charFromCode(static_cast<std::int16_t>(row.code));
    for (int k = 1; k <= ChannelCount; ++k) {
      EXPECT_EQ(fieldToText(table.channel(k).txData), byte) << "channel " << k << " transmit";
      EXPECT_EQ(fieldToText(table.channel(k).rxData), byte) << "channel " << k << " receive";
    }
  }
}

// With the same text everywhere, a mix-up of channels or directions would go unnoticed. Here
// neighbouring channels differ, and so do the two directions of each channel: channel 1 sends on
// 145.000 (byte 56) and receives on 145.538 (byte 227).
TEST(FrequencyConversion, EachChannelGetsTheBytesOfItsOwnTexts) {
  ChannelTable table;
  const char* texts[] = {"144.300", "145.000", "145.0125", "145.5375", "145.538", "145.550", "146.7875", ""};
  // codes[i] is the byte of texts[i], so the two lists must change together. 227 occurs twice, but
  // the shift of 3 between the directions never pairs those two entries.
  const int codes[] = {0, 56, 57, 99, 227, 128, 227, 9};
  constexpr int count = static_cast<int>(std::size(texts));
  for (int k = 1; k <= ChannelCount; ++k) {
    assignToField(texts[k % count], table.channel(k).txFrequency);
    assignToField(texts[(k + 3) % count], table.channel(k).rxFrequency);
  }
  convertChannelPlan(table);
  for (int k = 1; k <= ChannelCount; ++k) {
    EXPECT_EQ(fieldToText(table.channel(k).txData), charFromCode(static_cast<std::int16_t>(codes[k % count])))
        << "channel " << k;
    EXPECT_EQ(fieldToText(table.channel(k).rxData),
              charFromCode(static_cast<std::int16_t>(codes[(k + 3) % count])))
        << "channel " << k;
  }
}

// The first faulty text in the order of the conversion decides the error:
// channel by channel; within one, both texts are read before either is
// scaled, and both scaled before either is multiplied.
TEST(FrequencyConversion, FirstFaultInConversionOrderDecidesTheError) {
  struct Entry {
    int channel;
    bool transmit;
    const char* text;
  };
  // entries lists only the texts that differ from the good ones the test puts everywhere first.
  struct Case {
    const char* name;
    std::vector<Entry> entries;
    ErrorCode expected;
  };
  // In the first case 1E36 can be read and scaled and overflows only when multiplied by 1000,
  // while % already fails on reading. Reading both texts comes first, so the receive side's
  // TypeMismatch wins. Each case pairs faults of different error codes, except the last, which has
  // a single fault in channel 20.
  const Case cases[] = {
      {"receive text read before transmit product", {{1, true, "1E36"}, {1, false, "%"}}, ErrorCode::TypeMismatch},
      {"receive text read before transmit scaling", {{1, true, "1E39"}, {1, false, "145.5%"}}, ErrorCode::TypeMismatch},
      {"transmit text read before receive text", {{1, true, "%"}, {1, false, "1E400"}}, ErrorCode::TypeMismatch},
      {"transmit text read first, overflowing", {{1, true, "1E400"}, {1, false, "%"}}, ErrorCode::Overflow},
      {"channel 1 finished before channel 2", {{1, false, "1E36"}, {2, true, "%"}}, ErrorCode::Overflow},
      {"a lower channel first", {{3, true, "%"}, {2, false, "1E36"}}, ErrorCode::Overflow},
      {"the last text of the table", {{20, false, "12.%"}}, ErrorCode::TypeMismatch},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ChannelTable table;
    // Both texts convert without error, so a fault can come only from the entries written over
    // them next.
    for (int k = 1; k <= ChannelCount; ++k) {
      assignToField("145.000", table.channel(k).txFrequency);
      assignToField("145.600", table.channel(k).rxFrequency);
    }
    for (const Entry& e : c.entries)
      assignToField(e.text, e.transmit ? table.channel(e.channel).txFrequency : table.channel(e.channel).rxFrequency);
    EXPECT_EQ(fatalCodeOf([&] { convertChannelPlan(table); }), c.expected);
  }
}

}  // namespace
}  // namespace kavolt::testing
