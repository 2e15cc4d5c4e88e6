// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// An input as a run takes it from its read to its action: its bytes, read
// once, the name its notes give it, and its kind, decided once
// (command/input_kind.hpp). Every option that reads an input, and the page,
// hand this value on instead of asking the kind again.

#include <string>
#include <variant>

#include "command/input_kind.hpp"
#include "textnum/note.hpp"

namespace kavolt {

struct Input {
  // The kind of `contents` is decided here. Bytes alone (an image made in
  // memory) are an input too, without a name.
  Input(std::string contents, std::string fileName = "");  // NOLINT(google-explicit-constructor)

  std::string name;  // as the command line gives it: "-" is standard input
  std::string bytes;
  InputKindFound kind;
};

// The file `name` read whole (command/input_file.hpp), or the note about it
// that says why it cannot be ("No such file or directory").
std::variant<Input, Note> readInput(const std::string& name);

}  // namespace kavolt
