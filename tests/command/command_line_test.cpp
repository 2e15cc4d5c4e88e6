// SPDX-License-Identifier: GPL-3.0-or-later
#include "command/command_line.hpp"

#include <gtest/gtest.h>

namespace kavolt {
namespace {

// Checks what parseCommandLine makes of whole argument lists, with no file opened or action run by
// the tests themselves. The parser returns either a CommandLine or a UsageError, and each test
// asks for the one it expects and stops if it holds the other. The cases stand in tables: one of
// accepted forms, one for making and packing, and one of refusals. Accepted cases are compared
// field by field, refusals by a part of their message. Each case carries a reason that is printed
// when it fails, so a new case is a new row with its own reason.
struct Accepted {
  std::vector<std::string> arguments;
  Action action;
  std::string file;
  // Compared as the parser stores it: --call=pa0xx must give "pa0xx", with its letters unchanged.
  std::optional<std::string> callSign;
  const char* why;
  // From here on the fields have defaults, so most cases can end at the reason. The values are
  // positional: a case that sets a later field must also spell out those before it.
  bool skipUnusable = false;
  // Absent and 0 are different results, because 0 is a valid location.
  std::optional<int> firstLocation = std::nullopt;
  std::string otherFile = "";  // --compare's second image
};

// Covers the ways to give a value, abbreviations, options in different orders, and where --help
// and --version end the reading.
TEST(CommandLine, AcceptedForms) {
  // An option that needs a value takes the next argument even if it starts with dashes, so "--read
  // --odd.BIN" names a file. Reading goes from left to right: --version hides a bad option after
  // it, while an operand out of place before --help is still refused, as the table of usage errors
  // shows.
  const Accepted cases[] = {
      {{}, Action::Dialogue, "", std::nullopt, "no arguments: the dialogue"},
      {{"--read", "A.BIN"}, Action::Read, "A.BIN", std::nullopt, "value as the next argument"},
      {{"--read=A.BIN"}, Action::Read, "A.BIN", std::nullopt, "value after ="},
      {{"--plan", "c.csv", "--call", "PA0XXX"}, Action::Plan, "c.csv", "PA0XXX", "plan with a call sign"},
      {{"--call=pa0xx", "--plan=A.BIN"}, Action::Plan, "A.BIN", "pa0xx", "options in any order"},
      {{"--csv", "-"}, Action::Csv, "-", std::nullopt, "- is standard input"},
      {{"--read", "--odd.BIN"}, Action::Read, "--odd.BIN", std::nullopt, "a value may start with dashes"},
      {{"--ver"}, Action::Version, "", std::nullopt, "an unambiguous abbreviation"},
      {{"--re", "A.BIN"}, Action::Read, "A.BIN", std::nullopt, "an abbreviation taking a value"},
      {{"--help"}, Action::Help, "", std::nullopt, "help"},
      {{"--read", "A.BIN", "--help"}, Action::Help, "", std::nullopt, "help wins where it stands"},
      {{"--version", "--bogus"}, Action::Version, "", std::nullopt, "what follows --version is not looked at"},
      {{"--plan", "c.csv", "--call", "PA0XXX", "--skip-unusable", "--first-location", "0"},
       Action::Plan,
       "c.csv",
       "PA0XXX",
       "a CSV file's settings",
       true,
       0},
      {{"--first-location=9999", "--csv", "A.BIN"},
       Action::Csv,
       "A.BIN",
       std::nullopt,
       "--csv numbers from N",
       false,
       9999},
      {{"--plan", "c.csv", "--call", "PA0XXX", "--sk", "--fi", "007"},
       Action::Plan,
       "c.csv",
       "PA0XXX",
       "abbreviations, and leading zeros",
       true,
       7},
      {{"--hex", "A.BIN"}, Action::Hex, "A.BIN", std::nullopt, "Intel HEX"},
      {{"--read", "c.csv", "--call", "PA0XXX"}, Action::Read, "c.csv", "PA0XXX", "the image a CSV file would make"},
      {{"--srec=A.BIN"}, Action::Srec, "A.BIN", std::nullopt, "S-records"},
      {{"--compare", "A.BIN", "B.hex"},
       Action::Compare,
       "A.BIN",
       std::nullopt,
       "two images",
       false,
       std::nullopt,
       "B.hex"},
      {{"B.hex", "--compare=A.BIN"},
       Action::Compare,
       "A.BIN",
       std::nullopt,
       "the operand before the option",
       false,
       std::nullopt,
       "B.hex"},
      {{"--compare", "A.BIN", "-"},
       Action::Compare,
       "A.BIN",
       std::nullopt,
       "the second from standard input",
       false,
       std::nullopt,
       "-"},
      {{"--compare", "A.BIN", "--", "-B.BIN"},
       Action::Compare,
       "A.BIN",
       std::nullopt,
       "-- before a dash",
       false,
       std::nullopt,
       "-B.BIN"},
      {{"--compare", "A", "B", "--help"}, Action::Help, "", std::nullopt, "help after a whole --compare"},
  };
  for (const Accepted& c : cases) {
    // The pointer taken next points into this result, so the result must be a named variable that
    // lives to the end of the loop body.
    const auto parsed = parseCommandLine(c.arguments);
    const auto* command = std::get_if<CommandLine>(&parsed);
    // The streamed message is evaluated only when the assertion fails. On success the result holds
    // no UsageError, and std::get would throw.
    ASSERT_NE(command, nullptr) << c.why << ": " << std::get<UsageError>(parsed).message;
    EXPECT_EQ(command->action, c.action) << c.why;
    EXPECT_EQ(command->file, c.file) << c.why;
    EXPECT_EQ(command->callSign, c.callSign) << c.why;
    EXPECT_EQ(command->skipUnusable, c.skipUnusable) << c.why;
    EXPECT_EQ(command->firstLocation, c.firstLocation) << c.why;
    // Empty for every action here but --compare, so a stray operand stored as a second image would
    // show.
    EXPECT_EQ(command->otherFile, c.otherFile) << c.why;
  }
}

// --make and --pack take the CSV settings as --plan does; abbreviations
// tell --plan and --pack apart from their second letter on.
TEST(CommandLine, MakeAndPackForms) {
  // Only the action, packing and first location are compared here; the file names and call signs
  // are there to make the command lines complete.
  struct Case {
    std::vector<std::string> arguments;
    Action action;
    // Must be false for the plain "--ma plan.txt", which shows that packing is not implied by
    // --make.
    bool pack;
    std::optional<int> firstLocation;
    const char* why;
  } const cases[] = {
      {{"--make", "c.csv", "--call", "PA0XXX", "--pack"}, Action::Make, true, std::nullopt, "a list packed"},
      {{"--make=c.csv", "--call=PA0XXX", "--first-location=61", "--pa"},
       Action::Make,
       true,
       61,
       "packed from a first location, --pa for --pack"},
      {{"--ma", "plan.txt"}, Action::Make, false, std::nullopt, "a plan file, --ma for --make"},
      {{"--pl", "c.csv", "--call", "PA0XXX", "--pack"}, Action::Plan, true, std::nullopt, "--pl for --plan"},
      {{"--compare", "c.csv", "A.BIN", "--call", "PA0XXX", "--pack"},
       Action::Compare,
       true,
       std::nullopt,
       "a list packed, compared"},
  };
  // A wrong field is reported and the loop goes on, but a refused command line ends the test,
  // because there would be no command to look at.
  for (const Case& c : cases) {
    const auto parsed = parseCommandLine(c.arguments);
    const auto* command = std::get_if<CommandLine>(&parsed);
    ASSERT_NE(command, nullptr) << c.why << ": " << std::get<UsageError>(parsed).message;
    EXPECT_EQ(command->action, c.action) << c.why;
    EXPECT_EQ(command->pack, c.pack) << c.why;
    EXPECT_EQ(command->firstLocation, c.firstLocation) << c.why;
  }
}

// One argument list that must be refused, and how the refusal must read.
struct Refused {
  std::vector<std::string> arguments;
  // A part of the message, not all of it. Several cases can share one sentence: seven characters,
  // no characters and a line end all give the rule of 1 to 6 printable characters.
  const char* message;
  const char* why;
};

// Covers errors in the form of the options, options that do not go together, and values out of
// range.
TEST(CommandLine, UsageErrors) {
  // Limits are tested on both sides with the accepted table: location 9999 is taken and 10000
  // refused, six characters make a call sign and seven do not. The twenty-digit location must give
  // the same sentence as 10000, not wrap round to a number that passes. For an ambiguous
  // abbreviation the order of the possibilities is part of the text compared, so reordering the
  // options can break these cases.
  const Refused cases[] = {
      {{"--bogus"}, "unrecognized option '--bogus'", "unknown option"},
      {{"--bogus=1"}, "unrecognized option '--bogus'", "unknown option with a value"},
      {{"-x"}, "invalid option -- 'x'", "no short options"},
      {{"--c", "x"},
       "option '--c' is ambiguous; possibilities: '--csv' '--compare' '--card' '--call'",
       "ambiguous abbreviation"},
      {{"--read"}, "option '--read' requires an argument", "a value is missing"},
      {{"--help=yes"}, "option '--help' doesn't allow an argument", "a value where none belongs"},
      {{"A.BIN"}, "extra operand 'A.BIN'", "an operand without an option"},
      {{"--read", "A.BIN", "B.BIN"}, "extra operand 'B.BIN'", "too many arguments"},
      {{"--read", "A.BIN", "--", "B.BIN"}, "extra operand 'B.BIN'", "-- ends the options, not the count"},
      {{"--read", "A.BIN", "--csv", "A.BIN"},
       "--read and --csv are two actions: give only one",
       "two actions"},
      {{"--compare", "A.BIN"}, "--compare needs a second image", "one image to compare"},
      {{"--compare", "A.BIN", "B.BIN", "C.BIN"}, "extra operand 'C.BIN'", "three images to compare"},
      {{"--compare", "A.BIN", ""}, "--compare needs a file name for its second image", "an empty second name"},
      {{"--compare", "-", "-"}, "only one of its images from standard input", "standard input read twice"},
      {{"--s", "A.BIN"},
       "option '--s' is ambiguous; possibilities: '--srec' '--skip-unusable'",
       "two options begin alike"},
      {{"--p", "A.BIN"},
       "option '--p' is ambiguous; possibilities: '--plan' '--pack'",
       "--plan is no longer the only option on --p"},
      {{"--hex", "A.BIN", "B.BIN"}, "extra operand 'B.BIN'", "an operand that only --compare takes"},
      {{"A.BIN", "--help"}, "extra operand 'A.BIN'", "what comes before --help must be right"},
      {{"--srec", "A.BIN", "--call", "PA0XXX"},
       "--call does not go with --srec",
       "a call sign with --srec"},
      {{"--csv", "A.BIN", "--call", "PA0XXX"},
       "--call does not go with --csv",
       "a call sign with --csv"},
      {{"--call", "PA0XXX"}, "--call goes with an action, and none is given", "a call sign alone"},
      {{"--plan", "A", "--call", "PA0XXXX"}, "a call sign is 1 to 6 printable characters", "seven characters"},
      {{"--plan", "A", "--call", ""}, "a call sign is 1 to 6 printable characters", "an empty call sign"},
      {{"--plan", "A", "--call", "PA\n0X"}, "a call sign is 1 to 6 printable characters", "a line end"},
      {{"--plan", "A", "--call", "PA,0X"}, "the call-sign prompt refuses a comma", "a plan that stops at line 1"},
      {{"--plan", "A", "--call", "A.B"}, "its image file cannot be written (\"Bad file name\")", "a dot"},
      {{"--plan", "A", "--call", "AB:"}, "its image file cannot be written (\"Bad file name\")", "a colon"},
      {{"--plan", "A", "--call", " "}, "a blank call sign names no image file", "a blank: the name .BIN"},
      {{"--plan", "A", "--call", "n0call"}, "the barred call sign", "its plan shows the refusal page"},
      {{"--plan", "A", "--call", "nod/a"}, "cannot be written (\"Path not found\")", "no directory NOD here"},
      {{"--plan", "A", "--call", "PA0XX", "--call", "PA0YY"}, "--call is given twice", "two call signs"},
      {{"--read="}, "option '--read' needs a file name", "an empty file name"},
      {{"--hex", "A", "--skip-unusable"},
       "--skip-unusable does not go with --hex",
       "--hex converts an image, no CSV"},
      {{"--csv", "A", "--skip-unusable"},
       "--skip-unusable does not go with --csv",
       "nothing to skip in an image"},
      {{"--csv", "A", "--pack"},
       "--pack does not go with --csv",
       "no list to pack in an image"},
      {{"--srec", "A", "--first-location", "0"},
       "--first-location does not go with --srec",
       "no CSV"},
      {{"--first-location", "0"},
       "--first-location goes with an action, and none is given",
       "alone"},
      {{"--plan", "A", "--first-location", "-1"}, "a location is a whole number from 0 to 9999", "negative"},
      {{"--plan", "A", "--first-location", "10000"}, "a location is a whole number from 0 to 9999", "too large"},
      {{"--plan", "A", "--first-location", "99999999999999999999"}, "a location is a whole number", "no overflow"},
      {{"--plan", "A", "--first-location", "1x"}, "a location is a whole number", "not a number"},
      {{"--plan", "A", "--first-location="}, "a location is a whole number", "empty"},
      {{"--plan", "A", "--first-location=0", "--first-location=1"}, "--first-location is given twice", "twice"},
      {{"--plan", "A", "--skip-unusable=yes"}, "option '--skip-unusable' doesn't allow an argument", "no value"},
  };
  // Each command line is parsed on its own, so the order of the cases does not matter.
  for (const Refused& c : cases) {
    const auto parsed = parseCommandLine(c.arguments);
    const auto* error = std::get_if<UsageError>(&parsed);
    // A command line that is wrongly accepted ends the test here, before the null pointer is used;
    // the cases after it are then not run.
    ASSERT_NE(error, nullptr) << c.why;
    // find gives npos when the part is missing. The full message is printed with the failure, so a
    // changed wording can be compared at once.
    EXPECT_NE(error->message.find(c.message), std::string::npos) << c.why << ": " << error->message;
  }
}

}  // namespace
}  // namespace kavolt
