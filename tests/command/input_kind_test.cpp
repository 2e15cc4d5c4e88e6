// SPDX-License-Identifier: GPL-3.0-or-later
// Every option and the page ask one decision what an input is. Each row is
// a file whose kind was once decided wrongly or differently by different
// options, and what --read, --compare and --csv then make of it.

#include <gtest/gtest.h>

#include "command/image_compare.hpp"
#include "command/image_input.hpp"
#include "command/input.hpp"
#include "command/input_kind.hpp"
#include "command/read_back.hpp"
#include "image/eprom_image.hpp"
#include "image/intel_hex.hpp"
#include "image/s_records.hpp"
#include "plan/chirp_csv.hpp"
#include "support/note_lines.hpp"

namespace kavolt {
namespace {

std::string blankImage() { return std::string(EpromSize, '\xFF'); }

// A plan of one channel, 145.500 MHz simplex; `receive` is its receive line.
std::string planOf(const std::string& callSign, const std::string& receive = "145.500") {
  std::string plan = callSign + "\n\n\n\n145.500\n" + receive + "\n";
  for (int i = 0; i < 38; ++i) plan += "\n";
  return plan;
}

// The image that planOf("PA0XXX") makes.
std::string planImage() {
  CommandLine command;
  command.action = Action::Read;
  return *imageOfInput(planOf("PA0XXX"), command).image;
}

// CHIRP's export of that image, made exactly 4096 bytes long by comment
// lines, which CHIRP keeps and the import passes over.
std::string chirpListOf4096Bytes() {
  ChannelFrequencyTable channels{};
  channels[0] = {145'500'000, 145'500'000};
  std::string list = writeChirpCsv(channels);
  while (list.size() + 80 < EpromSize) list += "# " + std::string(76, '-') + "\r\n";
  list += "#" + std::string(EpromSize - list.size() - 3, '-') + "\r\n";
  return list;
}

std::string lowerCase(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

std::string withNulInLine3(std::string hex) {
  std::size_t line3 = hex.find('\n', hex.find('\n') + 1) + 1;
  hex.insert(line3 + 9, 1, '\0');
  return hex;
}

// The same records with CR LF line ends, as DOS and Windows tools save them.
std::string withCrLf(const std::string& text) {
  std::string crlf;
  for (const char c : text) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  return crlf;
}

// The text as Notepad saves it as "Unicode" (UTF-16, little-endian, with
// its byte-order mark) or, `marked` false, the same characters big-endian
// without the mark.
std::string utf16Of(const std::string& text, bool marked) {
  std::string wide = marked ? "\xFF\xFE" : "";
  for (const char c : text) wide += marked ? std::string{c, '\0'} : std::string{'\0', c};
  return wide;
}

// Record line 3 (of the records alone) with a letter where its length is.
std::string withBrokenLine3(std::string hex) {
  const std::size_t line3 = hex.find('\n', hex.find('\n') + 1) + 1;
  hex[line3 + 1] = 'x';
  return hex;
}

// An image whose first bytes happen to read as a record line: the rest of
// it is no text.
std::string imageStartingAs(const std::string& image, const std::string& record) {
  std::string bytes = image;
  bytes.replace(0, record.size(), record);
  return bytes;
}

// The notes as the program writes them about the input F.
std::string messages(const Notes& notes) { return noteLines(aboutFile(notes, "F")); }

// A chip dumped raw whose first bytes happen to read as a record line (an
// end record, say) is a raw image: its other bytes are no text, and a file
// of the chip's size is read as the chip.
TEST(InputKind, AChipDumpThatStartsAsARecordIsARawImage) {
  CommandLine read;
  read.action = Action::Read;
  for (const std::string record : {":00000001FF\n", "S9030000FC\r\n", "\r\n:00000001FF\r\n"}) {
    SCOPED_TRACE(record);
    const std::string dump = imageStartingAs(planImage(), record);
    EXPECT_EQ(inputKindOf(dump).kind, InputKind::RawImage);
    const CommandOutput table = describeImage(dump, read);
    EXPECT_EQ(table.status, ExitSuccess) << messages(table.notes);
    EXPECT_TRUE(table.out.starts_with("Call: PA0XXX\n")) << table.out;
  }
}

TEST(InputKind, OneDecisionForEveryOption) {
  const std::string image = planImage();
  struct Case {
    std::string bytes;
    InputKind kind;
    const char* readMessages;  // all that --read says on standard error; the table has Call: PA0XXX if ""
    const char* why;
  } const cases[] = {
      {image, InputKind::RawImage, "", "a raw image"},
      {writeIntelHex(image), InputKind::IntelHex, "", "Intel HEX"},
      {"\n\r\n" + writeIntelHex(image), InputKind::IntelHex, "",
       "records after blank lines, as a programmer's tool may save them, are no plan with an empty call sign"},
      {lowerCase(writeSRecords(image, "PA0XXX")), InputKind::SRecords, "",
       "S-records in lower case, as some tools write them"},
      {planOf("PA0XXX"), InputKind::PlanFile, "", "a plan file"},
      {planOf(":pa0x"), InputKind::IntelHex,
       "kavolt: F:1: column 2 holds no hex digit\nkavolt: F: refused: the record file gives no image\n",
       "a colon first is Intel HEX: no plan can start so, as its image's name would be refused"},
      {chirpListOf4096Bytes(), InputKind::ChirpList, "",
       "a CHIRP list of exactly the size of an image is a list: a header line is no image's"},
      {"", InputKind::Unknown, "kavolt: F: an empty file, which holds no image, plan or channel list\n",
       "an empty file is nothing, not a plan that is empty"},
      {"Output Freq,Input Freq,Offset,Uplink Tone,Call\n145.6000,145.0000,-0.6,88.5,PI3UTR\n", InputKind::OtherCsv,
       "kavolt: F: a CSV file, but no CHIRP export: its first line names no column Frequency\n",
       "a repeater directory's export is a CSV file, named so, not a plan whose call sign holds commas"},
      {planOf("pa,0xx"), InputKind::PlanFile,
       "kavolt: F: plan line 1: \"pa,0xx\" holds a comma, which typed input refuses (\"Redo from start\"); the call "
       "sign was expected\n",
       "a plan whose call sign holds a comma is a plan with a fault, no CSV file of two columns"},
      {withNulInLine3(writeIntelHex(image)), InputKind::Unknown,
       "kavolt: F:3: a NUL byte in a record file, which holds only text\n",
       "a NUL byte in a HEX file names its line, not the file's size"},
      {"\r\n\r\n" + withCrLf(withNulInLine3(writeIntelHex(image))), InputKind::Unknown,
       "kavolt: F:5: a NUL byte in a record file, which holds only text\n",
       "CR LF records after two empty lines: the NUL's line counts each CR LF once, the empty ones too"},
      {"\r\n\r\n" + withCrLf(withBrokenLine3(writeIntelHex(image))), InputKind::IntelHex,
       "kavolt: F:5: column 2 holds no hex digit\nkavolt: F: refused: the record file gives no image\n",
       "a broken record in CR LF records after two empty lines is named at its line of the file"},

      {planOf("PA0XXX", "145\t500"), InputKind::PlanFile,
       "kavolt: F: plan line 6: a tab (byte 0x09) in column 4: a plan is plain text, printable ASCII only; the "
       "receive frequency of channel 1 was expected\n",
       "a plan holding a tab is a plan, refused at the tab's line and column as a plan run refuses it"},
      {image.substr(1), InputKind::Unknown, "kavolt: F: not a 2732 image: 4095 bytes instead of 4096\n",
       "a binary file one byte short"},
      {writeIntelHex(image) + "\x1A", InputKind::IntelHex, "",
       "Intel HEX ending with DOS's end-of-file mark, as DOS programmer software and copy /a write it"},
      {writeSRecords(image, "PA0XXX") + "\x1A\x1A", InputKind::SRecords, "", "S-records with the mark twice"},
      {[&] {
         std::string hex = writeIntelHex(image);
         return hex.insert(hex.find('\n') + 1, "\x1A");
       }(),
       InputKind::Unknown, "kavolt: F:2: the byte 0x1A in a record file, which holds only text\n",
       "the mark anywhere but at the end is no end of the file: what follows could be lost records"},
      {planOf("PA0XXX") + "\x1A", InputKind::PlanFile, "",
       "a plan ending with DOS's end-of-file mark, as copy /a writes it, is a plan as records with it are records"},
      {withCrLf(planOf("PA0XXX")) + "\x1A\x1A", InputKind::PlanFile, "", "a DOS plan with CR LF and the mark twice"},
      {planOf("PA0\aXX"), InputKind::Unknown,
       "kavolt: F: not a 2732 image: 64 bytes instead of 4096, nor a plan file: line 1 holds a control character "
       "(0x07) in column 4\n",
       "text but for one control byte is named as the plan it was meant to be, at the byte, not by its size"},
      {planOf("PA0XXX") + "\x1A\n", InputKind::Unknown,
       "kavolt: F: not a 2732 image: 66 bytes instead of 4096, nor a plan file: line 45 holds a control character "
       "(0x1A) in column 1\n",
       "the mark before a line end is no end of the file"},
      {utf16Of(planOf("PA0XXX"), true), InputKind::Unknown,
       "kavolt: F: not a 2732 image: 130 bytes instead of 4096, but a plan file saved as UTF-16; save it as plain "
       "text\n",
       "Notepad's \"Unicode\": a byte-order mark FF FE, then a NUL after every character"},
      {"\xFE\xFF" + utf16Of(planOf("PA0XXX"), false), InputKind::Unknown,
       "kavolt: F: not a 2732 image: 130 bytes instead of 4096, but a plan file saved as UTF-16; save it as plain "
       "text\n",
       "big-endian UTF-16 with its mark"},
      {utf16Of(planOf("PA0XXX"), false), InputKind::Unknown,
       "kavolt: F: not a 2732 image: 128 bytes instead of 4096, but a plan file saved as UTF-16; save it as plain "
       "text\n",
       "UTF-16 without a mark: a NUL between the characters"},
  };
  // Records that give no byte read as a blank chip: a table, with the warning.
  const std::string emptyHex = ":00000001FF\n";
  EXPECT_EQ(inputKindOf(emptyHex).kind, InputKind::IntelHex);
  CommandLine read;
  read.action = Action::Read;
  read.callSign = "PA0XXX";  // for the CHIRP list
  EXPECT_EQ(inputKindOf(planOf("S51ABC")).kind, InputKind::PlanFile)
      << "a plan whose call sign starts like an S5 record: too short for one";
  const CommandOutput blank = describeImage(emptyHex, read);
  EXPECT_EQ(blank.status, ExitSuccess);
  EXPECT_TRUE(blank.out.starts_with("Call: \\xFF\\xFF\\xFF\\xFF\\xFF\\xFF\n")) << blank.out;
  EXPECT_EQ(messages(blank.notes),
            "kavolt: F: warning: 4096 bytes are in no record, at 0x000 to 0xFFF; read as 255, as a blank 2732 reads\n");
  for (const Case& c : cases) {
    EXPECT_EQ(inputKindOf(c.bytes).kind, c.kind) << c.why;
    const CommandOutput table = describeImage(c.bytes, read);
    EXPECT_EQ(messages(table.notes), c.readMessages) << c.why;
    if (*c.readMessages == '\0') {
      EXPECT_EQ(table.status, ExitSuccess) << c.why;
      EXPECT_TRUE(table.out.starts_with("Call: PA0XXX\n")) << c.why << ": " << table.out;
      // --compare of the input and the image it stands for finds no difference.
      const CommandOutput compared = compareImages("F", imageOfInput(c.bytes, read), "G", imageOfInput(image, read));
      EXPECT_EQ(compared.status, ExitSuccess) << c.why << ": " << messages(compared.notes) << compared.out;
    } else {
      EXPECT_NE(table.status, ExitSuccess) << c.why;
      EXPECT_EQ(table.out, "") << c.why;
      // --compare says the same of it, and that it compared nothing.
      ImageInput input = imageOfInput(c.bytes, read);
      input.notes = aboutFile(std::move(input.notes), "F");
      const CommandOutput compared = compareImages("F", input, "G", imageOfInput(image, read));
      EXPECT_EQ(compared.status, ExitTrouble) << c.why;
      EXPECT_EQ(noteLines(compared.notes), c.readMessages) << c.why;
    }
  }
}

// The options that take images only say why another kind is none.
TEST(InputKind, WhatImageOnlyOptionsSayOfOtherKinds) {
  struct Case {
    std::string bytes;
    const char* message;
    const char* why;
  } const cases[] = {
      {chirpListOf4096Bytes(), "kavolt: F: not a 2732 image but a CHIRP CSV export, which --plan takes\n",
       "a list of an image's size is not called one of the wrong size"},
      {chirpListOf4096Bytes().substr(0, 300),
       "kavolt: F: not a 2732 image: 300 bytes instead of 4096; it is a CHIRP CSV export, which --plan takes\n",
       "a list of another size"},
      {planOf("PA0XXX"), "kavolt: F: not a 2732 image: 64 bytes instead of 4096\n", "a plan file"},
      {"", "kavolt: F: an empty file, which holds no image, plan or channel list\n", "an empty file"},
      {utf16Of(planOf("PA0XXX"), true),
       "kavolt: F: not a 2732 image: 130 bytes instead of 4096, but a plan file saved as UTF-16; save it as plain "
       "text\n",
       "a plan saved as UTF-16 is named so, not by its size alone"},
  };
  for (const Case& c : cases) {
    const CommandOutput csv = csvFromImage(c.bytes, 1);
    EXPECT_EQ(messages(csv.notes), c.message) << c.why;
    EXPECT_EQ(csv.status, ExitFailure) << c.why;
    EXPECT_EQ(messages(hexFromImage(c.bytes).notes), c.message) << c.why;
  }
}

// --plan, and so --make of what is no plan, name text that is no plan as
// every other option does, rather than as a CHIRP list it is not either.
TEST(InputKind, PlanSaysWhatTextThatIsNoPlanIs) {
  CommandLine plan;
  plan.action = Action::Plan;
  const CommandOutput output = planFromInput(Input(withCrLf(planOf("PA0\aXX")) + "\x1A", "F"), plan);
  EXPECT_EQ(output.status, ExitFailure);
  EXPECT_EQ(messages(output.notes),
            "kavolt: F: not a 2732 image: 109 bytes instead of 4096, nor a plan file: line 1 holds a control "
            "character (0x07) in column 4\n");
}

// cmp's statuses.
TEST(ImageCompare, StatusesAsCmpGivesThem) {
  const ImageInput blank{blankImage(), {}};
  const ImageInput warned{blankImage(), {{NoteKind::Warning, "B", 0, 0, "..."}}};
  const ImageInput none{std::nullopt, {{NoteKind::Error, "B", 0, 0, "not a 2732 image"}}};
  std::string changed = blankImage();
  changed[4095] = 0;
  const ImageInput other{changed, {}};
  struct Case {
    const ImageInput& b;
    int status;
    const char* why;
  } const cases[] = {
      {blank, ExitSuccess, "the same"},
      {other, ExitDifferent, "one fill byte"},
      {warned, ExitSuccess, "the same bytes, with a warning of the read"},
      {none, ExitTrouble, "no image at all"},
  };
  for (const Case& c : cases) {
    const CommandOutput output = compareImages("A", blank, "B", c.b);
    EXPECT_EQ(output.status, c.status) << c.why;
    EXPECT_EQ(messages(output.notes), messages(c.b.notes)) << c.why;
  }
  EXPECT_NE(compareImages("A", blank, "B", other).out.find("  4095  fill                 255                  0\n"),
            std::string::npos);
}

// The page reads a dropped file back by what it is; by its name only where
// its content says nothing, so that a cut image is refused as one rather
// than typed into a run as keys.
TEST(InputKind, WhatIsTakenForAnImageByItsName) {
  const std::string cut = blankImage().substr(0, 4000);
  struct Case {
    std::string bytes;
    std::string name;
    bool image;
    const char* why;
  } const cases[] = {
      {blankImage(), "dump.txt", true, "an image is one whatever its name"},
      {writeIntelHex(blankImage()), "dump", true, "records are an image without an extension"},
      {cut, "PA0XXX.BIN", true, "a cut image under the name the program gave it"},
      {cut, "pa0xxx.bin", true, "the name as a FAT volume or a download lower-cased it"},
      {cut, "PA0XXX.BIN.part", false, "the extension must end the name"},
      {cut, "BIN", false, "no extension at all"},
      {cut, "cut", false, "no image's name: the plan's rules judge its lines"},
      {planOf("PA0XXX"), "PA0XXX.BIN", false, "a plan's text is a plan under any name"},
      {chirpListOf4096Bytes(), "list.BIN", false, "a CHIRP list is a list under any name"},
  };
  for (const Case& c : cases) EXPECT_EQ(takenForImage(Input(c.bytes, c.name).kind, c.name), c.image) << c.why;
}

// A name in the table's heading is shown as every message shows it: a
// control sequence in it must not reach the terminal, where it would set
// the window's title or clear the screen.
TEST(ImageCompare, HeadingEscapesTheNames) {
  const ImageInput blank{blankImage(), {}};
  std::string changed = blankImage();
  changed[4095] = 0;
  const ImageInput other{changed, {}};
  const CommandOutput output = compareImages("\x1B]0;owned\x07", blank, "x\x1B[2J", other);
  const std::string heading = output.out.substr(0, output.out.find('\n'));
  EXPECT_EQ(heading.find('\x1B'), std::string::npos) << heading;
  EXPECT_NE(heading.find("\\x1B]0;owned\\x07"), std::string::npos) << heading;
  EXPECT_NE(heading.find("x\\x1B[2J"), std::string::npos) << heading;
}

}  // namespace
}  // namespace kavolt
