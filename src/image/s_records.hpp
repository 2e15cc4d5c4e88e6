// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Motorola S-records, as EPROM programmers and their software load and save
// them: one record per line, 'S', its type digit and hex digits (count,
// address, data, checksum).

#include <string>
#include <string_view>

#include "image/image_records.hpp"

namespace kavolt {

// The 4096-byte `image` as an S0 header holding `header` (the call sign),
// 16-byte S1 data records from address 0 up and the S9 end record, each line
// ended by LF.
std::string writeSRecords(std::string_view image, std::string_view header);

// The image that an S-record file gives. S1, S2 and S3 records place the
// bytes; the S0 header is passed over, and an S5 or S6 count must match the
// data records before it. Every record's checksum is checked, and the file
// must end with its end record (S7, S8 or S9), or with a count record as
// srec_cat ends a file that has no start address.
RecordRead readSRecords(std::string_view text);

// Whether a file's content is S-records: text whose first line starts with
// 'S' (or 's', as some tools write them), a type digit and at least the eight hex digits of the shortest
// record (a plan's call sign such as S51ABC has fewer).
bool looksLikeSRecords(std::string_view bytes);

}  // namespace kavolt
