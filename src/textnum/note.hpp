// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the program has to say on standard error, and the one place that
// writes it.
//
// A result carries its messages as notes, never as finished lines: each
// note says what it is about (the input's name as the user gave it, a line
// of that input, a line of the plan that a run read) and what it has to say
// (`text`, made by `say`). `noteLine` puts them together the one way every
// message of the program is written, for the native program and the page
// alike:
//
//   kavolt: FILE:LINE: plan line N: warning: text
//
// each part there only when the note has it; the name escaped as
// `shownName` escapes it, so that no name reaches a terminal raw. A
// function never puts a name or "kavolt: " in front of a text itself: it
// fills in the note.
//
// Texts are made from a format and its arguments kept apart, by `say`, so
// that the catalog translates the format at this one place (xgettext takes
// every say's format into it): a format names its arguments {1} to {9}, and
// a translation may put them in any order. A choice between two formats is
// two calls of `say`, so that each is a message of its own; but a count of
// things ("{1} row", "{1} rows") is one message with plural forms, said by
// `sayCount`, whose catalog knows the forms its language gives a count.

#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace kavolt {

enum class NoteKind {
  Error,    // why there is no result, or why it is not whole
  Warning,  // the result stands, but not all is as asked ("warning: ")
  Report,   // what a run did ("wrote NAME: ...")
  More,     // the rest of a list of notes, of their kind, that is not named one by one ("and 5 more")
};

struct Note {
  NoteKind kind = NoteKind::Error;
  std::string file;  // the input the note is about, "" for none
  int line = 0;      // its line, 1 the first; 0 for none
  int planLine = 0;  // a line of the plan that the run read ("plan line N: "); 0 for none
  std::string text;
};

using Notes = std::vector<Note>;

// The translation of `format` with each {N} replaced by the Nth of
// `arguments`; "{{" is "{".
std::string say(const char* format, std::initializer_list<std::string_view> arguments = {});
// As `say`, with the format that `count` takes of `singular` and `plural`
// (gettext's ngettext): English's `singular` for 1, `plural` for any other
// count, a catalog's forms by its language's rule. The singular names the
// count as an argument too ("{1} row", not "1 row"), unless it says it in
// words ("its only row"): in many languages the form of 1 is that of other
// counts as well, which its translation then names.
std::string sayCount(std::uint64_t count, const char* singular, const char* plural,
                     std::initializer_list<std::string_view> arguments = {});

// The note as one line, with its line end.
std::string noteLine(const Note& note);

// The notes on `to` (standard error unless told), one line each.
void writeNotes(const Notes& notes, std::FILE* to = stderr);
void writeNote(const Note& note, std::FILE* to = stderr);

// Who hears each note as it is written, its line with it, besides the
// stream: the browser page, which shows a note by its kind, never by its
// words. None natively; one for the whole process.
using NoteListener = void (*)(const Note& note, const std::string& line);
void listenToNotes(NoteListener listener);

// The notes of `more` after those of `notes`.
void append(Notes& notes, const Notes& more);

// Each note of `notes` said of `file` (those that name no file of their
// own, and no report of what a run did, such as the file it wrote): a
// run's messages about the input it read.
Notes aboutFile(Notes notes, const std::string& file);

}  // namespace kavolt
