// SPDX-License-Identifier: GPL-3.0-or-later
// Images that are not what the program makes, one fault each, read back by
// --read, --plan and --csv: what each says of the image and what it gives.
// The result is the action's own; the process adds nothing to it (its
// files and streams are tested end to end).

#include <gtest/gtest.h>

#include <functional>

#include "command/image_compare.hpp"
#include "command/image_input.hpp"
#include "command/read_back.hpp"
#include "plan/chirp_csv.hpp"
#include "support/expected_image.hpp"
#include "support/note_lines.hpp"

namespace kavolt {
namespace {

using testing::typicalImage;

// One row runs from a command line to its expected outcome. readBack turns the arguments and the
// image into a CommandOutput, and the loop at the end of the test compares that with the last
// three fields.
struct Faulty {
  const char* why;
  // A function rather than a string, so a row's image is built only when its turn comes. A row may
  // name typicalImage itself or give a lambda that alters a copy of it.
  std::function<std::string()> image;
  // These must form a command line that parses, since readBack takes the parsed command without
  // checking for a failure. IMAGE is just the file argument here; the bytes come from the image
  // field.
  std::vector<std::string> arguments;  // IMAGE stands for the file
  int status;
  const char* errors;  // part of what the notes say; "" for none at all
  // An empty string is found in every output, so "" asks nothing by itself. For a row that fails,
  // the loop separately requires the output to be empty.
  const char* out;     // part of the result
};

// The offset must be inside the image, because operator[] checks no bounds. The byte is given as 0
// to 255 and cast, so 255 becomes the char '\xFF' whether char is signed or not. The length never
// changes, so such a row cannot be refused for its size.
std::string withByte(int offset, int byte) {
  std::string image = typicalImage();
  image[static_cast<std::size_t>(offset)] = static_cast<char>(byte);
  return image;
}

// The action's result for the image, its notes about the file IMAGE.
CommandOutput readBack(const std::vector<std::string>& arguments, const std::string& image) {
  // The parse result is a variant, and std::get throws if it holds anything but a CommandLine,
  // which ends the test on a mistyped row. The command below is a reference into this local, so
  // the local has to stay alive through the switch.
  const auto parsed = parseCommandLine(arguments);
  const CommandLine& command = std::get<CommandLine>(parsed);
  CommandOutput output;
  switch (command.action) {
    case Action::Read: output = describeImage(image, command); break;
    case Action::Plan: output = planFromInput(image, command); break;
    // Any action other than Read and Plan lands here, so a row with, say, --compare would silently
    // be run as CSV. A new action in the table needs its own case first.
    default: output = csvFromImage(image, command.firstLocation.value_or(DefaultFirstLocation)); break;
  }
  // The actions get the bytes without a file name, so the name is put into their notes afterwards.
  // Without this step the expected messages starting "kavolt: IMAGE:" would not match.
  output.notes = aboutFile(std::move(output.notes), "IMAGE");
  return output;
}

// The stamp is the six bytes from offset 4089 to 4094, so each replacement text is exactly six
// characters, padded with blanks where the call sign is shorter, as in "/X    ". A shorter one
// would make the image less than 4096 bytes long, and the row would then meet the size refusal
// instead of the stamp's.
TEST(ReadBackOfImages, ImagesTheProgramDoesNotMake) {
  // clang-format off
  const Faulty cases[] = {
      {"one byte short", [] { return typicalImage().substr(0, 4095); }, {"--read", "IMAGE"}, 1,
       "kavolt: IMAGE: not a 2732 image: 4095 bytes instead of 4096", ""},
      {"one byte over", [] { return typicalImage() + '\xFF'; }, {"--plan", "IMAGE"}, 1,
       "kavolt: IMAGE: not a 2732 image: 4097 bytes instead of 4096", ""},
      {"byte 100 at channel 3's receive address: the table says so", [] { return withByte(32, 100); },
       {"--read", "IMAGE"}, 0, "", "     3    9  144.4125 MHz  100  no channel\n"},
      {"byte 100 at channel 3's receive address: no plan", [] { return withByte(32, 100); }, {"--plan", "IMAGE"}, 1,
       "kavolt: IMAGE: channel 3 receive: byte 100 cannot come from any entry", ""},
      {"byte 228 at channel 12's transmit address: no plan", [] { return withByte(3136, 228); },
       {"--plan", "IMAGE"}, 1, "kavolt: IMAGE: channel 12 transmit: byte 228 cannot come from any entry", ""},
      {"byte 228: no CSV either", [] { return withByte(3136, 228); }, {"--csv", "IMAGE"}, 1,
       "channel 12 transmit: byte 228", ""},
      {"an unprogrammed channel cell", [] { return withByte(1088, 255); }, {"--read", "IMAGE"}, 0, "",
       "     2  255  unprogrammed    9  144.4125 MHz\n"},
      {"fill bytes other than 255", [] { return withByte(0, 0).replace(4000, 1, "A"); }, {"--read", "IMAGE"}, 0,
       "kavolt: IMAGE: warning: 2 bytes outside the channels and the stamp not 255, at offsets 0, 4000",
       "Call: PA0XXX"},
      {"fill bytes other than 255 cannot come back from a plan", [] { return withByte(4095, 0); },
       {"--plan", "IMAGE"}, 0, "kavolt: IMAGE: warning: 1 byte outside the channels and the stamp not 255, at offset "
       "4095; the plan's image has 255 there\n", "PA0XXX\n"},
      {"a stamp of 255s holds no call sign", [] { return typicalImage().replace(4089, 6, 6, '\xFF'); },
       {"--plan", "IMAGE"}, 1, "the stamp \"\\xFF\\xFF\\xFF\\xFF\\xFF\\xFF\" holds no call sign "
       "that a plan can hold; give one with --call", ""},
      {"a stamp in lower case: its plan would stamp PA0XXX", [] { return typicalImage().replace(4089, 6, "pa0xxx"); },
       {"--plan", "IMAGE"}, 1, "the stamp \"pa0xxx\" holds no call sign that a plan can hold", ""},
      {"a comma in the stamp: the call-sign prompt refuses its line",
       [] { return typicalImage().replace(4089, 6, "PA,0XX"); },
       {"--plan", "IMAGE"}, 1, "the stamp \"PA,0XX\" holds no call sign that a plan can hold", ""},
      {"a leading blank in the stamp: the prompt drops it",
       [] { return typicalImage().replace(4089, 6, " PA0XX"); },
       {"--plan", "IMAGE"}, 1, "the stamp \" PA0XX\" holds no call sign that a plan can hold", ""},
      {"a stamp holding a path: its plan would write /X.BIN", [] { return typicalImage().replace(4089, 6, "/X    "); },
       {"--plan", "IMAGE"}, 1, "the stamp \"/X\": names a file outside the current directory; give a call sign "
       "with --call", ""},
      {"a stamp holding a path up", [] { return typicalImage().replace(4089, 6, "../AB "); },
       {"--plan", "IMAGE"}, 1, "the stamp \"../AB\": names a file outside the current directory", ""},
      {"a stamp holding a path up with the other separator", [] { return typicalImage().replace(4089, 6, "..\\AB "); },
       {"--plan", "IMAGE"}, 1, "the stamp \"..\\x5CAB\": names a file outside the current directory", ""},
      {"a stamp whose name the file layer refuses", [] { return typicalImage().replace(4089, 6, "A.B   "); },
       {"--plan", "IMAGE"}, 1, "the stamp \"A.B\": its image file cannot be written (\"Bad file name\")", ""},
      {"a stamp with a colon", [] { return typicalImage().replace(4089, 6, "AB:   "); },
       {"--plan", "IMAGE"}, 1, "(\"Bad file name\"); give a call sign with --call", ""},
      {"the barred call sign stamped", [] { return typicalImage().replace(4089, 6, "N0CALL"); },
       {"--plan", "IMAGE"}, 1, "the stamp \"N0CALL\": the barred call sign", ""},
      {"--call stands in for the stamp", [] { return typicalImage().replace(4089, 6, 6, '\xFF'); },
       {"--plan", "IMAGE", "--call", "PA0YYY"}, 0, "", "PA0YYY\n\n\n\n145.0000\n145.6000\n"},
      {"--call replaces a stamp that holds a call sign", typicalImage, {"--plan", "IMAGE", "--call", "PA0YYY"}, 0, "",
       "PA0YYY\n\n\n\n145.0000\n145.6000\n"},
      {"13 stray fill bytes: twelve named, the rest counted", [] {
         std::string image = typicalImage();
         // Thirteen bytes are replaced by thirteen zeros, so the length stays at 4096. They cover
         // offsets 3000 to 3012: the warning names the twelve up to 3011, which leaves "and 1
         // more".
         image.replace(3000, 13, 13, '\0');
         return image;
       }, {"--read", "IMAGE"}, 0, "kavolt: IMAGE: warning: 13 bytes outside the channels and the stamp not 255, at "
       "offsets 3000, 3001, 3002, 3003, 3004, 3005, 3006, 3007, 3008, 3009, 3010, 3011 and 1 more\n", "Call: PA0XXX"},
      {"a stray fill byte: CSV warns too", [] { return withByte(0, 0); }, {"--csv", "IMAGE"}, 0,
       "kavolt: IMAGE: warning: 1 byte outside the channels and the stamp not 255, at offset 0\n", "Location,"},
      {"an unprogrammed stamp is shown escaped, never as raw bytes",
       [] { return typicalImage().replace(4089, 6, 6, '\xFF'); }, {"--read", "IMAGE"}, 0, "",
       "Call: \\xFF\\xFF\\xFF\\xFF\\xFF\\xFF\n"},
      {"a backslash in the stamp is escaped, so that \\x can only be an escape",
       [] { return typicalImage().replace(4089, 6, "PA\\0XX"); }, {"--read", "IMAGE"}, 0, "", "Call: PA\\x5C0XX\n"},
      {"a stamp's control byte is escaped", [] { return typicalImage().replace(4089, 6, "PA\x1B[2J"); },
       {"--read", "IMAGE"}, 0, "", "Call: PA\\x1B[2J\n"},
  };
  // clang-format on
  for (const Faulty& c : cases) {
    // Every row shares the same expectations, so the trace is what tells which row a failure
    // belongs to.
    SCOPED_TRACE(c.why);
    const CommandOutput output = readBack(c.arguments, c.image());
    const std::string errors = noteLines(output.notes);
    EXPECT_EQ(output.status, c.status) << errors;
    // Searching for "" would succeed whatever the notes say, so a row that expects silence needs
    // an exact comparison.
    if (*c.errors == '\0') {
      EXPECT_EQ(errors, "");
    } else {
      EXPECT_NE(errors.find(c.errors), std::string::npos) << errors;
    }
    EXPECT_NE(output.out.find(c.out), std::string::npos) << output.out;
    // Whatever the image holds, the terminal gets no byte of it raw.
    for (const char byte : output.out)
      EXPECT_TRUE((byte >= ' ' && byte <= '~') || byte == '\n' || byte == '\r') << +byte;
    if (c.status != ExitSuccess) {
      EXPECT_EQ(output.out, "");  // no half plan to pipe on
    }
  }
}

// A plan file's text: the call sign, three empty lines for the pages, then
// the entries given (transmit 1, receive 1, ...) and empty ones to 40.
std::string planText(const std::string& callSign, const std::vector<std::string>& entries) {
  std::string text = callSign + "\n\n\n\n";
  for (std::size_t i = 0; i < 40; ++i) text += (i < entries.size() ? entries[i] : "") + "\n";
  return text;
}

// A plan that makes no image gives none to read: its fault, as its run
// would end; --read fails (1), --compare is in trouble (2).
TEST(ReadBackOfPlans, APlanThatMakesNoImage) {
  struct Case {
    std::string plan;
    const char* errors;
    const char* why;
  } const cases[] = {
      {planText("PA0XXX", {"1E36"}), "kavolt: P: the plan's run ends with \"Overflow in module KAVOLT ",
       "a number too large to convert"},
      {planText("n0call", {}), "kavolt: P: the plan's call sign is the barred one, for which no image is made\n",
       "the barred call sign"},
      {"pa0xxx\nx\n", "kavolt: P: plan line 2: \"x\" where the empty line of guidance page 1 belongs",
       "a line out of place"},
      {planText("PA0XXX", {}) + "\n", "kavolt: P: plan line 45: ", "a line after the plan"},
  };
  CommandLine read;
  read.action = Action::Read;
  for (const Case& c : cases) {
    const CommandOutput table = describeImage(c.plan, read);
    EXPECT_EQ(table.status, ExitFailure) << c.why;
    EXPECT_NE(noteLines(aboutFile(table.notes, "P")).find(c.errors), std::string::npos)
        << c.why << ": " << noteLines(table.notes);
    EXPECT_EQ(table.out, "") << c.why;
    // The same plan goes through the path that --compare uses. It yields no image, but its notes
    // carry the fault.
    ImageInput input = imageOfInput(c.plan, read);
    // The name has to be set before the comparison, because compareImages passes the notes on as
    // they are and the check below prints them without naming a file again.
    input.notes = aboutFile(std::move(input.notes), "P");
    // The faulty input stands on both sides, so no valid image is needed. Although both sides are
    // identical, the result must be trouble and not "the same".
    const CommandOutput compared = compareImages("P", input, "P", input);
    EXPECT_EQ(compared.status, ExitTrouble) << c.why;
    EXPECT_NE(noteLines(compared.notes).find(c.errors), std::string::npos) << c.why;
    EXPECT_EQ(compared.out, "") << c.why;
  }
}

}  // namespace
}  // namespace kavolt
