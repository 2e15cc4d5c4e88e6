// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What an input file is, decided once, from its content alone, for every
// option and for the page: each of them asks here and takes the kinds it
// can use.

#include <string>
#include <string_view>

namespace kavolt {

enum class InputKind {
  RawImage,  // the 4096 bytes of the chip as they are
  IntelHex,  // records, as programmers save an image
  SRecords,
  PlanFile,   // the lines of a plan run
  ChirpList,  // a CHIRP CSV export: its header names Location and Frequency
  OtherCsv,   // a CSV file, but no CHIRP export; `reason` says why
  Unknown,    // none of them; `reason` says why
};

struct InputKindFound {
  InputKind kind = InputKind::Unknown;
  // For OtherCsv and Unknown: the line at fault (0 for the whole file) and what is wrong,
  // as a message says it: "an empty file", "a NUL byte in a record file".
  int line = 0;
  std::string reason;
  // For Unknown: `reason` names the file as text that is no plan (UTF-16,
  // a control byte), which no option adds to.
  bool textNoPlan = false;
};

// In this order: nothing at all is no input of any kind; the first line
// that is not empty opens Intel HEX (':') or S-records ('S' or 's', a type
// digit and hex digits), and then every line must be record text (or the
// file is a raw image of 4096 bytes that starts so); a CHIRP list is a list
// at any size (a header line is no image's), and so is another CSV file,
// which is named so rather than read as a plan or an image; text of
// printable ASCII, tabs and line ends (a UTF-8 byte-order mark first) is a
// plan file whatever its size, since no image of this radio is all text,
// and so is such text followed by DOS's end-of-file mark (Ctrl+Z); any other
// 4096 bytes are a raw image; of other sizes, UTF-16 text and text but for
// a control byte are named so, as the plan they were meant to be.
InputKindFound inputKindOf(std::string_view bytes);

bool isImageKind(InputKind kind);

// Whether a file named `name` is taken for an image where one is read back
// by what it is rather than by the option given (the page): of an image
// kind, or of no known kind with the name the program gives images, a cut
// or damaged image that is refused as an image is, not read as a plan.
bool takenForImage(const InputKindFound& kind, std::string_view name);

// The kind as a message names it: "a 2732 image", "a plan file", "a CHIRP
// CSV export".
std::string kindName(InputKind kind);

}  // namespace kavolt
