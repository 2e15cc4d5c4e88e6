// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Line ends as text files of every origin have them: LF (Unix), CR LF (DOS
// and Windows) or a bare CR (the old Macintosh, and the "CSV (Macintosh)"
// of spreadsheets). A file's bytes are fed in order, from one buffer or
// from many; each is told as text, as a line end, or as the LF that
// completes a CR LF pair and ends nothing of its own. Plan files and CSV
// files both read their lines through this one rule.

#include <string_view>

namespace kavolt {

// What Windows editors and spreadsheets put at the start of a UTF-8 file.
inline constexpr std::string_view Utf8ByteOrderMark = "\xEF\xBB\xBF";

class LineEnds {
 public:
  enum class Byte { Content, LineEnd, PairedLineFeed };

  Byte take(char byte) {
    const bool paired = afterCarriageReturn_ && byte == '\n';
    afterCarriageReturn_ = byte == '\r';
    if (paired) return Byte::PairedLineFeed;
    return byte == '\n' || byte == '\r' ? Byte::LineEnd : Byte::Content;
  }

 private:
  bool afterCarriageReturn_ = false;
};

}  // namespace kavolt
