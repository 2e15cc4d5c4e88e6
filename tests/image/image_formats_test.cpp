// SPDX-License-Identifier: GPL-3.0-or-later
// The image as programmers load and save it: the checksums they show, and
// Intel HEX and S-records written and read, checked against Debian's
// srecord (srec_cat, srec_info), the standard tool for these formats.

#include <gtest/gtest.h>

#include <cstdio>
#include <random>

#include "image/eprom_image.hpp"
#include "image/image_checksums.hpp"
#include "image/image_layout.hpp"
#include "image/image_test_support.hpp"
#include "image/intel_hex.hpp"
#include "image/s_records.hpp"

namespace kavolt::testing {
namespace {

using ImageFormats = WorkDirectoryTest;

// Every byte value, at every offset a different one, so that a byte put
// one place off or a record dropped shows.
std::string varedImage() {
  std::string image(EpromSize, '\0');
  // The seed is a constant and the standard fixes what mt19937 yields for it, so each run tests
  // the same image and a failure can be repeated. Masking with 0xFF keeps the low byte of each
  // 32-bit number.
  std::mt19937 random(2732);
  for (char& c : image) c = static_cast<char>(random() & 0xFF);
  return image;
}

// The standard output of a shell command run in the test's directory, and
// whether it exited with 0.
std::pair<std::string, bool> shell(const std::string& command) {
  // The redirection is added at the end of the string, so it covers the last command in it. What
  // that command says on standard error joins `out` and is shown by the assertions that print it.
  std::FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
  std::string out;
  char buffer[4096];
  // fread may give fewer bytes than the buffer holds, so only `got` bytes are added, zero bytes
  // included. The loop reads to the end of the output before pclose waits for the shell; a full
  // pipe can't then hold the command up.
  for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, got);
  return {out, ::pclose(pipe) == 0};
}

// "same", or where the bytes read back first differ from `image`.
std::string comparedWith(const std::string& image, const RecordRead& read) {
  // The checks go from coarse to fine, and the first that fails gives the answer. A refused file
  // holds no image at all, so this one must come before the std::get below, which would throw.
  if (const auto* fault = std::get_if<RecordFault>(&read))
    return "line " + std::to_string(fault->line) + ": " + fault->reason;
  const auto& got = std::get<RecordImage>(read);
  // A gap is reported ahead of the bytes because it reads as 255 and would pass unseen where the
  // image itself holds 255.
  if (!got.gaps.empty()) return "a gap from " + std::to_string(got.gaps[0].first);
  // Equal sizes are needed before the loop, which indexes both strings by the length of `image`.
  if (got.bytes.size() != image.size()) return std::to_string(got.bytes.size()) + " bytes";
  for (std::size_t i = 0; i < image.size(); ++i)
    if (got.bytes[i] != image[i]) return "first difference at offset " + std::to_string(i);
  return "same";
}

TEST(ImageChecksums, AsProgrammersAndCrc32ShowThem) {
  // Two rows can be checked by hand. The digits 1 to 9 are the bytes 49 to 57, which add up to
  // 477, or 0x01DD. 4096 bytes of 255 add up to 0xFF000, of which 16 bits keep 0xF000.
  struct Case {
    std::string bytes;
    std::uint16_t sum;
    std::uint32_t crc;
    const char* why;
  } const cases[] = {
      {"123456789", 0x01DD, 0xCBF43926u, "CRC-32's published check value"},
      {std::string(EpromSize, '\xFF'), 0xF000, 0xF154670Au, "a blank 2732: the sum wraps at 16 bits"},
      {"", 0, 0, "nothing"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(byteSum(c.bytes), c.sum) << c.why;
    EXPECT_EQ(crc32(c.bytes), c.crc) << c.why;
  }
  // Both numbers are upper-case hex here, the sum with its leading zero: 0x1DD is shown as 01DD.
  EXPECT_EQ(checksumText("123456789"), "checksum 01DD, CRC-32 CBF43926");
}

// srec_cat computes both of them over an image into four bytes after it.
TEST_F(ImageFormats, ChecksumsAgreeWithSrecCat) {
  const std::string image = varedImage();
  writeFile("image.bin", image);
  // The filter stores the CRC at 4096 to 4099, just behind the image. The crop keeps those four
  // bytes alone (its end, 4100, is exclusive), the offset moves them down to 0 so that the binary
  // output has no filler ahead of them, and xxd prints them as hex.
  const auto [crc, crcDone] =
      shell("srec_cat image.bin -binary -crc32-b-e 4096 -crop 4096 4100 -offset -4096 -o - -binary | xxd -p");
  ASSERT_TRUE(crcDone) << crc;
  char expected[16];
  // xxd writes lower-case digits and ends the line, so the expected text needs %x and the newline.
  // The big-endian filter stores the high byte first, the order in which %08x prints it.
  std::snprintf(expected, sizeof expected, "%08x\n", crc32(image));
  EXPECT_EQ(crc, expected);
  // The numbers after the filter's name are the address 4096, a result of 2 bytes, and a width of
  // 1, so that single bytes are added and not 16-bit words. The crop ends at 4098 because the sum
  // is two bytes shorter than the CRC.
  const auto [sum, sumDone] = shell(
      "srec_cat image.bin -binary -checksum-positive-big-endian 4096 2 1 -crop 4096 4098 -offset -4096 -o - -binary | "
      "xxd -p");
  ASSERT_TRUE(sumDone) << sum;
  std::snprintf(expected, sizeof expected, "%04x\n", byteSum(image));
  EXPECT_EQ(sum, expected);
}

// Our files, converted by srec_cat to raw binary, give the image byte for
// byte; srec_info finds the call sign in the S0 header.
TEST_F(ImageFormats, SrecCatTakesWhatWeWrite) {
  const std::string image = varedImage();
  writeFile("image.hex", writeIntelHex(image));
  writeFile("image.s19", writeSRecords(image, "PA0XXX"));
  // Each conversion leaves a raw file that is compared after the loop. EXPECT rather than ASSERT
  // lets the second format be tried even if the first one fails.
  for (const char* conversion :
       {"srec_cat image.hex -intel -o hex.bin -binary", "srec_cat image.s19 -motorola -o s19.bin -binary"}) {
    const auto [out, done] = shell(conversion);
    EXPECT_TRUE(done) << conversion << ": " << out;
  }
  EXPECT_EQ(readFile("hex.bin"), image);
  EXPECT_EQ(readFile("s19.bin"), image);
  const auto [info, done] = shell("srec_info image.s19 -motorola");
  EXPECT_TRUE(done) << info;
  EXPECT_NE(info.find("Header: \"PA0XXX\""), std::string::npos) << info;
  // The lowest and highest address of the data: all 4096 offsets are covered and nothing lies
  // beyond them.
  EXPECT_NE(info.find("0000 - 0FFF"), std::string::npos) << info;
}

TEST(RecordFormats, WhatTheWritersLookLike) {
  const std::string hex = writeIntelHex(std::string(EpromSize, '\xFF'));
  // 44 characters: the colon, 2 digits of count, 4 of address, 2 of type, 32 of data, 2 of
  // checksum and the newline. The checksum makes all bytes of a record add up to 0 mod 256: 0x10 +
  // 16 * 0xFF = 0x1000, whose low byte is 00 already.
  EXPECT_EQ(hex.substr(0, 44), ":10000000FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF00\n");
  EXPECT_EQ(hex.substr(hex.size() - 12), ":00000001FF\n");
  // 4096 bytes at 16 a record make 256 records, then the 12 characters of the end record. The
  // exact size leaves no room for an address record or for CR LF line ends.
  EXPECT_EQ(hex.size(), 256 * 44 + 12u);
  const std::string srec = writeSRecords(std::string(EpromSize, '\xFF'), "PA0XXX");
  // The count 09 covers two address bytes, six characters and the checksum. An S-record's checksum
  // is the complement of the low byte of the sum: 09 + 50 + 41 + 30 + 58 + 58 + 58 = 0x1D2, and FF
  // - D2 = 2D.
  EXPECT_EQ(srec.substr(0, srec.find('\n')), "S00900005041305858582D");
  // The header takes 22 characters and a newline, so the first data record starts at 23. Its sum
  // is 0x13 + 16 * 0xFF = 0x1003, which gives the checksum FC.
  EXPECT_EQ(srec.substr(23, 42), "S1130000FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFC");
  EXPECT_EQ(srec.substr(srec.size() - 11), "S9030000FC\n");
}

// Files srec_cat writes from our image, in the shapes other programs give
// them, are read back to the same bytes; each ends on the record its row
// names. An execution start address makes srec_cat end on S7, S8 or S9;
// without one it ends on the count record S5.
TEST_F(ImageFormats, WeReadWhatSrecCatWrites) {
  const std::string image = varedImage();
  writeFile("image.bin", image);
  // Each row varies one property of the file: record length, address width, start address or line
  // ends. 255 is the most that a one-byte count can hold, and 4096 = 585 * 7 + 1, so blocks of 7
  // can't all be full. In ":00012301DB" the address field carries the start address 0x0123: 00 +
  // 01 + 23 + 01 = 0x25, and DB brings that to 0x100.
  struct Case {
    const char* options;
    RecordRead (*reader)(std::string_view);
    const char* lastRecord;  // how the file's last line starts
    const char* why;
  } const cases[] = {
      {"-intel", readIntelHex, ":00000001FF",
       "srec_cat's own Intel HEX: 32-byte records after a linear address record"},
      {"-intel -output_block_size=16", readIntelHex, ":00000001FF", "16-byte records"},
      {"-intel -output_block_size=255", readIntelHex, ":00000001FF", "the longest records"},
      {"-intel -output_block_size=7", readIntelHex, ":00000001FF", "records that do not divide 4096"},
      {"-intel -address-length=2", readIntelHex, ":00000001FF", "without address records"},
      {"-intel -line-termination=crlf", readIntelHex, ":00000001FF", "CR LF line ends"},
      {"-intel -execution-start-address=0x123", readIntelHex, ":00000001FF", "a start linear address record (05)"},
      {"-intel -address-length=3 -execution-start-address=0x123", readIntelHex, ":00000001FF",
       "a start segment address record (03)"},
      {"-intel -address-length=2 -execution-start-address=0x123", readIntelHex, ":00012301DB",
       "the start address in the end-of-file record, as 8-bit Intel HEX gives it"},
      {"-motorola", readSRecords, "S5", "srec_cat's own S-records: a header, S1, ending on the count record"},
      {"-motorola -execution-start-address=0x123", readSRecords, "S9", "S1 records ending on S9"},
      {"-motorola -address-length=3", readSRecords, "S5", "S2 records, 24-bit addresses, ending on S5"},
      {"-motorola -address-length=3 -execution-start-address=0x123", readSRecords, "S8",
       "S2 records ending on S8, whose address is 24 bits"},
      {"-motorola -address-length=4", readSRecords, "S5", "S3 records, 32-bit addresses, ending on S5"},
      {"-motorola -address-length=4 -execution-start-address=0x123", readSRecords, "S7",
       "S3 records ending on S7, whose address is 32 bits"},
      {"-motorola -output_block_size=5", readSRecords, "S5", "short records"},
      {"-motorola -line-termination=crlf", readSRecords, "S5", "CR LF line ends"},
  };
  for (const Case& c : cases) {
    // The options follow the output file's name, where srec_cat applies them to the output. Each
    // row overwrites image.txt, and the ASSERT stops the test before a file left from the row
    // above could be read.
    const auto [out, done] = shell(std::string("srec_cat image.bin -binary -o image.txt ") + c.options);
    ASSERT_TRUE(done) << c.options << ": " << out;
    const std::string text = readFile("image.txt");
    // The search starts at size - 2 to step over the newline that ends the file. In "a\nb\n" it
    // starts at index 2 and finds the newline at 1, so the last line starts at 2. A file of one
    // line gives npos, and npos + 1 wraps to 0.
    const std::size_t lastLine = text.find_last_of('\n', text.size() - 2) + 1;
    // This shows that srec_cat really wrote the shape the row is about; without it a row could
    // pass on some other kind of file.
    EXPECT_EQ(text.substr(lastLine, std::string_view(c.lastRecord).size()), c.lastRecord) << c.why;
    EXPECT_EQ(comparedWith(image, c.reader(text)), "same") << c.why;
  }
  // Records out of address order.
  const auto [out, done] = shell(
      "srec_cat image.bin -binary -crop 2048 4096 -o high.hex -intel && "
      "srec_cat image.bin -binary -crop 0 2048 -o low.hex -intel && "
      "grep -v ':00000001FF' high.hex > shuffled.hex && cat low.hex >> shuffled.hex");
  // The upper half comes first, without its end record, which would otherwise stand in mid-file
  // and be refused. The lower half follows and brings the one end record. To pass, the reader must
  // put bytes where their addresses say and not in the order they come.
  ASSERT_TRUE(done) << out;
  EXPECT_EQ(comparedWith(image, readIntelHex(readFile("shuffled.hex"))), "same");
}

// A dump that leaves bytes out (programmer software that skips blank
// blocks): they read as 255, as a blank chip reads, and each gap is found.
TEST_F(ImageFormats, GapsReadAsABlankChip) {
  const std::string image = varedImage();
  writeFile("image.bin", image);
  // The end of an -exclude range isn't part of it: 0x200 and 0x1000 are one past the last byte
  // left out. The second gap reaches the end of the chip, so no later record closes it.
  const auto [out, done] =
      shell("srec_cat image.bin -binary -exclude 0x100 0x200 -exclude 0xFF0 0x1000 -o gaps.hex -intel");
  ASSERT_TRUE(done) << out;
  const RecordRead read = readIntelHex(readFile("gaps.hex"));
  // If the file is refused, comparedWith gives the fault's line and reason. The ASSERT also keeps
  // std::get below from throwing.
  ASSERT_TRUE(std::holds_alternative<RecordImage>(read)) << comparedWith(image, read);
  const RecordImage& got = std::get<RecordImage>(read);
  std::string expected = image;
  // The arguments are position, length replaced, number of fill characters and the character. The
  // two lengths are equal, so the offsets behind the gap don't move.
  expected.replace(0x100, 0x100, 0x100, '\xFF');
  expected.replace(0xFF0, 0x10, 0x10, '\xFF');
  EXPECT_TRUE(got.bytes == expected);
  // Exactly two: a 255 that a record really gives must not count as a gap.
  ASSERT_EQ(got.gaps.size(), 2u);
  EXPECT_EQ(got.gaps[0].first, 0x100);
  // `last` is the gap's final offset itself, one less than the end given to -exclude.
  EXPECT_EQ(got.gaps[0].last, 0x1FF);
  EXPECT_EQ(got.gaps[1].first, 0xFF0);
  EXPECT_EQ(got.gaps[1].last, 0xFFF);
}

// A 2732 image placed elsewhere by srec_cat, as in a larger chip's dump:
// refused at the first record, with the offsets it really has (a linear
// address record moves what follows by its value times 65536).
TEST_F(ImageFormats, RecordsBeyondA2732AreRefusedAtTheirOffsets) {
  writeFile("image.bin", varedImage());
  struct Case {
    const char* options;
    RecordRead (*reader)(std::string_view);
    int line;
    const char* reason;
    const char* why;
  } const cases[] = {
      {"-offset 0x10000 -o far.txt -intel", readIntelHex, 2, "a record for 0x10000 to 0x1001F lies outside",
       "after a linear address record of 0001"},
      {"-offset 0x1000 -o far.txt -intel", readIntelHex, 2, "a record for 0x1000 to 0x101F lies outside",
       "past the 2732 in the first 64 KiB"},
      {"-offset 0x10000 -o far.txt -motorola", readSRecords, 2, "a record for 0x10000 to 0x1001F lies outside",
       "S2 records at 64 KiB"},
  };
  for (const Case& c : cases) {
    const auto [out, done] = shell(std::string("srec_cat image.bin -binary ") + c.options);
    ASSERT_TRUE(done) << out;
    const RecordRead read = c.reader(readFile("far.txt"));
    ASSERT_TRUE(std::holds_alternative<RecordFault>(read)) << c.why;
    EXPECT_EQ(std::get<RecordFault>(read).line, c.line) << c.why;
    EXPECT_NE(std::get<RecordFault>(read).reason.find(c.reason), std::string::npos)
        << c.why << ": " << std::get<RecordFault>(read).reason;
  }
}

// Small files, one fault each.
TEST(RecordFormats, RecordFaults) {
  // Apart from the checksum rows, complete records carry a valid checksum, so that the fault named
  // is the one met; a new row needs the same. Lines count from 1, blank ones included, and a
  // missing end record is reported at the last line. The least sizes count every byte: Intel HEX
  // needs 5 (count, two of address, type, checksum), S9 needs 4, S8 5 and S7 6.
  struct Case {
    const char* text;
    RecordRead (*reader)(std::string_view);
    int line;
    const char* reason;  // part of it
    const char* why;
  } const cases[] = {
      {":10000000FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF01\n:00000001FF\n", readIntelHex, 1,
       "bad checksum: the record says 01, its bytes give 00", "a damaged byte in transfer"},
      {":10100000FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF0\n:00000001FF\n", readIntelHex, 1,
       "a record for 0x1000 to 0x100F lies outside", "just past the last offset"},
      {":020000021000EC\n:01000000FF00\n:00000001FF\n", readIntelHex, 2, "a record for 0x10000 to 0x10000",
       "a segment address moves the record out"},
      {":10000000FFFFFFFF\n", readIntelHex, 1, "the record is cut short", "a line cut off"},
      {":01000000FF00\n", readIntelHex, 1, "ends without its end-of-file record", "a file cut after a record"},
      {":01000000FF00\n:01000000FF00\n:00000001FF\n", readIntelHex, 2, "offset 0x000 is given again (first on line 1)",
       "two records for one offset"},
      {":00000006FA\n:00000001FF\n", readIntelHex, 1, "record type 06 is none of Intel HEX's",
       "a record type that does not exist"},
      {":01000000FF00\n:00000001FF\n:01000000FF00\n", readIntelHex, 3, "a record after the end-of-file record",
       "two files run together"},
      {":01000000FG00\n:00000001FF\n", readIntelHex, 1, "column 11 holds no hex digit", "a letter that is no digit"},
      {":01000000FF00\n\nS9030000FC\n", readIntelHex, 3, "not an Intel HEX record", "another format's record"},
      {":0100000FF00\n:00000001FF\n", readIntelHex, 1, "an odd number of hex digits", "a digit lost from a line"},
      {":\n:00000001FF\n", readIntelHex, 1, "the record is cut short: 0 bytes where its count asks for 5",
       "a colon alone"},
      {":1\n", readIntelHex, 1, "an odd number of hex digits", "half of a count"},
      {":020000040001F9\n:01000000FF00\n:00000001FF\n", readIntelHex, 2, "a record for 0x10000 to 0x10000",
       "a linear address record moves the record out by 64 KiB"},
      {":01000000FF0000\n:00000001FF\n", readIntelHex, 1, "longer than its count of 1 data bytes",
       "a byte more than the count"},
      {":020000010203F8\n", readIntelHex, 1, "holds 0 bytes, not 2", "an end record with data"},
      {"S1130000FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFEB\nS9030000FC\n", readSRecords, 1,
       "bad checksum: the record says EB, its bytes give FC", "a damaged byte in transfer"},
      {"S1041000FFEC\nS9030000FC\n", readSRecords, 1, "a record for 0x1000 to 0x1000 lies outside",
       "just past the last offset"},
      {"S1130000FFFFFFFF\n", readSRecords, 1, "the record is cut short", "a line cut off"},
      {"S0030000FC\nS1040000FFFC\n", readSRecords, 2, "ends without its end record", "a file cut after a record"},
      {"S1040000FFFC\nS5030001FB\nS1040001FFFB\n", readSRecords, 3, "ends without its end record",
       "a count record is an end only when nothing follows it"},
      {"S4030000FC\nS9030000FC\n", readSRecords, 1, "S4 is a reserved record type", "the reserved record type"},
      {"S1040000FFFC\nS5030002FA\nS9030000FC\n", readSRecords, 2, "the count record says 2 data records",
       "a record lost in transfer"},
      {"S1040000FFFC\nS9030000FC\nS1040000FFFC\n", readSRecords, 3, "a record after the end record",
       "two files run together"},
      {"S1040000FFFC\n:00000001FF\n", readSRecords, 2, "not an S-record", "another format's record"},
      {"S00600004844521B\nS101FE\nS9030000FC\n", readSRecords, 2,
       "the record is cut short: 2 bytes where its count asks for 4",
       "a count that leaves no room for the address, after a header"},
      {"S101FE\n", readSRecords, 1, "the record is cut short", "the same as the first line"},
      {"S9\n", readSRecords, 1, "the record is cut short: 0 bytes where its count asks for 4", "a type alone"},
      {"S8030000FC\n", readSRecords, 1, "the record is cut short: 4 bytes where its count asks for 5",
       "an S8 with a 16-bit address: S8's is 24 bits"},
      {"S704000000FB\n", readSRecords, 1, "the record is cut short: 5 bytes where its count asks for 6",
       "an S7 with a 24-bit address: S7's is 32 bits"},
      {"S1040000FFFC\nS9030000F\n", readSRecords, 2, "an odd number of hex digits", "a digit lost from a line"},
      {"S1040000FFFCFF\nS9030000FC\n", readSRecords, 1, "longer than its count of 4 bytes",
       "a byte more than the count"},
  };
  for (const Case& c : cases) {
    const RecordRead read = c.reader(c.text);
    // A file that is wrongly accepted ends the test here, since there is no fault to take the line
    // and reason from.
    ASSERT_TRUE(std::holds_alternative<RecordFault>(read)) << c.why;
    const RecordFault& fault = std::get<RecordFault>(read);
    EXPECT_EQ(fault.line, c.line) << c.why;
    EXPECT_NE(fault.reason.find(c.reason), std::string::npos) << c.why << ": " << fault.reason;
  }
}

TEST(RecordFormats, FormatsAreToldByTheirContent) {
  // No row expects both answers to be true. The row with a valid S-record before a binary byte
  // shows that a good first line isn't enough, and the call sign row that a leading S and a digit
  // aren't either.
  struct Case {
    std::string bytes;
    bool hex;
    bool srec;
    const char* why;
  } const cases[] = {
      {":00000001FF\n", true, false, "an Intel HEX file"},
      {"S9030000FC\n", false, true, "an S-record file"},
      {"S51ABC\n\n\n\n145.000\n", false, false, "a plan whose call sign looks like a record type"},
      {"S0030000FC\n\xFF", false, false, "a binary byte: no text format"},
      {std::string(EpromSize, '\xFF'), false, false, "a raw image"},
      {":" + std::string(4095, '\xFF'), false, false, "a raw image that starts with a colon"},
      {"", false, false, "an empty file"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(looksLikeIntelHex(c.bytes), c.hex) << c.why;
    EXPECT_EQ(looksLikeSRecords(c.bytes), c.srec) << c.why;
  }
}

// The image held in memory is the file the write makes, byte for byte.
TEST_F(ImageFormats, TheImageInMemoryIsTheFile) {
  const ChannelTable table = channelTable();
  // The call sign is given in small letters, but the file it makes is PA0XX.BIN in the working
  // directory, which the fixture has made fresh for this test.
  writeEpromImage(callSignField("pa0xx"), table);
  EXPECT_EQ(imageBytes(callSignField("pa0xx"), table), readFile("PA0XX.BIN"));
}

}  // namespace
}  // namespace kavolt::testing
