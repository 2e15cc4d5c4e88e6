// SPDX-License-Identifier: GPL-3.0-or-later
#include "command/input.hpp"

#include "command/input_file.hpp"

namespace kavolt {

// Reads a file into an Input and decides its kind from bytes, not from the moved-out contents;
// bytes must therefore stay declared before kind.
Input::Input(std::string contents, std::string fileName)
    : name(std::move(fileName)), bytes(std::move(contents)), kind(inputKindOf(bytes)) {}

std::variant<Input, Note> readInput(const std::string& name) {
  InputFile file = readInputFile(name);
  if (!file.contents) return Note{NoteKind::Error, name, 0, 0, file.error};
  return Input(std::move(*file.contents), name);
}

}  // namespace kavolt
