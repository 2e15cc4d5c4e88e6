// SPDX-License-Identifier: GPL-3.0-or-later
// The one way the program writes a message: each part of a note in its
// place, the name escaped, the arguments where the format puts them.

#include <gtest/gtest.h>

#include "textnum/note.hpp"

namespace kavolt {
namespace {

// Checks the text of a note and the filling of its format, each against whole expected strings.
// The first test feeds notes of several kinds to noteLine, the second gives say formats with
// numbered places.
TEST(Note, EachPartInItsPlace) {
  struct Case {
    // Filled in the order of kind, file name, line in the file, line in the plan and text. An
    // empty name or a zero line leaves its part out of the result.
    Note note;
    const char* line;
    const char* why;
  } const cases[] = {
      {{NoteKind::Error, "", 0, 0, "write error"}, "kavolt: write error\n", "about no file"},
      {{NoteKind::Error, "F", 0, 0, "gone"}, "kavolt: F: gone\n", "about a file"},
      {{NoteKind::Error, "F", 3, 0, "bad"}, "kavolt: F:3: bad\n", "about a file's line, as compilers say it"},
      {{NoteKind::Warning, "F", 3, 0, "odd"}, "kavolt: F:3: warning: odd\n", "a warning says so after the place"},
      {{NoteKind::Warning, "F", 0, 6, "odd"},
       "kavolt: F: plan line 6: warning: odd\n",
       "the line of a plan made of the file, which is not the file's own line"},
      {{NoteKind::Warning, "", 0, 6, "odd"}, "kavolt: plan line 6: warning: odd\n", "a plan from standard input"},
      {{NoteKind::More, "F", 0, 0, "and 3 more"}, "kavolt: F: and 3 more\n", "the rest of a list has no kind word"},
      {{NoteKind::Report, "", 0, 0, "wrote X.BIN"}, "kavolt: wrote X.BIN\n", "a report"},
      {{NoteKind::Error, "a\x1B[2Jb", 1, 0, "x"},
       "kavolt: a\\x1B[2Jb:1: x\n",
       "a name holding a control sequence reaches no terminal raw"},
  };
  for (const Case& c : cases) EXPECT_EQ(noteLine(c.note), c.line) << c.why;
}

// Places count from 1 and may come in any order or repeat.
TEST(Note, SayPutsTheArgumentsWhereTheFormatNamesThem) {
  EXPECT_EQ(say("{1} to {2}", {"a", "b"}), "a to b");
  EXPECT_EQ(say("{2} after {1}", {"a", "b"}), "b after a") << "a translation may reorder them";
  // "{{" yields one brace, "1} is " then passes as plain text, and only the last {1} becomes x.
  EXPECT_EQ(say("{{1} is {1}", {"x"}), "{1} is x") << "a brace of its own";
  // The inserted "{2}" stays as it is; a second pass over the result would give "yy".
  EXPECT_EQ(say("{1}{1}", {"{2}", "y"}), "{2}{2}") << "an argument is not read as a format again";
}

}  // namespace
}  // namespace kavolt
