// SPDX-License-Identifier: GPL-3.0-or-later
#include "textnum/note.hpp"

#include "textnum/text.hpp"
#include "textnum/translation.hpp"

namespace kavolt {
namespace {

constexpr std::string_view Prefix = "kavolt: ";

// Shared by the whole process and set without a lock; while it is null, notes go to the stream
// alone.
NoteListener noteListener = nullptr;

// `format` with its {N} filled in.
std::string filledIn(std::string_view format, std::initializer_list<std::string_view> arguments) {
  std::string text;
  text.reserve(format.size());
  for (std::size_t i = 0; i < format.size(); ++i) {
    const char c = format[i];
    // Tested before the placeholder, so that "{{1}" comes out as the literal "{1}" and not as an
    // argument.
    if (c == '{' && i + 1 < format.size() && format[i + 1] == '{') {
      text += '{';
      ++i;
      continue;
    }
    // Exactly one digit from 1 to 9 between braces: "{0}" and "{10}" are copied as they stand.
    if (c == '{' && i + 2 < format.size() && format[i + 1] >= '1' && format[i + 1] <= '9' && format[i + 2] == '}') {
      const auto index = static_cast<std::size_t>(format[i + 1] - '1');
      // A number past the arguments leaves nothing: "{3}" with two arguments vanishes. Inserted
      // text is not scanned again, so braces within an argument stay as they are.
      if (index < arguments.size()) text += *(arguments.begin() + index);
      i += 2;
      continue;
    }
    text += c;
  }
  return text;
}

}  // namespace

std::string say(const char* format, std::initializer_list<std::string_view> arguments) {
  return filledIn(translated(format), arguments);
}

std::string sayCount(std::uint64_t count, const char* singular, const char* plural,
                     std::initializer_list<std::string_view> arguments) {
  return filledIn(translatedCount(singular, plural, count), arguments);
}

std::string noteLine(const Note& note) {
  std::string line(Prefix);
  if (!note.file.empty()) {
    line += shownName(note.file);
    // The line number is shown only with a file name; without one it is dropped.
    if (note.line > 0) line += ":" + std::to_string(note.line);
    line += ": ";
  }
  if (note.planLine > 0) line += say("plan line {1}: ", {std::to_string(note.planLine)});
  if (note.kind == NoteKind::Warning) line += say("warning: ");
  return line + note.text + "\n";
}

void writeNote(const Note& note, std::FILE* to) {
  const std::string line = noteLine(note);
  std::fputs(line.c_str(), to);
  if (noteListener != nullptr) noteListener(note, line);
}

void listenToNotes(NoteListener listener) { noteListener = listener; }

void writeNotes(const Notes& notes, std::FILE* to) {
  for (const Note& note : notes) writeNote(note, to);
}

// `more` must be another list than `notes`, since a vector's insert may not take a range of its
// own elements.
void append(Notes& notes, const Notes& more) { notes.insert(notes.end(), more.begin(), more.end()); }

// Works on its own copy. A name already set stays, so with nested calls the first one to name a
// file wins.
Notes aboutFile(Notes notes, const std::string& file) {
  for (Note& note : notes)
    if (note.file.empty() && note.kind != NoteKind::Report) note.file = file;
  return notes;
}

}  // namespace kavolt
