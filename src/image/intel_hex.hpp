// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Intel HEX, as EPROM programmers and their software load and save it: one
// record per line, ':' and hex digits (count, address, type, data,
// checksum).

#include <string>
#include <string_view>

#include "image/image_records.hpp"

namespace kavolt {

// The 4096-byte `image` as 16-byte data records from address 0 up and the
// end-of-file record, each line ended by LF.
std::string writeIntelHex(std::string_view image);

// The image that an Intel HEX file gives. Data records (00) and the
// extended segment (02) and linear (04) address records place the bytes;
// start address records (03, 05) are passed over. Every record's checksum
// is checked, and the file must end with its end-of-file record (01).
RecordRead readIntelHex(std::string_view text);

// Whether a file's content is Intel HEX: text whose first character is ':'.
bool looksLikeIntelHex(std::string_view bytes);

}  // namespace kavolt
