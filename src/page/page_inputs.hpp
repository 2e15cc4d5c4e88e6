// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the page does with the files handed to it: the kinds of file it runs
// in different ways, and the forms it offers an image in.

#include <string_view>

#include "image/image_name.hpp"

namespace kavolt {

// What kavolt_file_kind says a file is: a plan file, run in plain mode; an
// image, read back; a CHIRP list, made into a plan; another CSV file, read
// back as an image is, which refuses it with why.
inline constexpr const char* PageKindPlan = "plan";
inline constexpr const char* PageKindImage = "image";
inline constexpr const char* PageKindCsv = "csv";
inline constexpr const char* PageKindOtherCsv = "othercsv";

// What kavolt_run_plan gives besides the run's exit status: this bit when
// the run ended with its failure report (a fault of the run), where a plan
// that its rules refused ends with the same status.
inline constexpr int PagePlanFaultBit = 0x100;

// A form an image is offered in: its name for the page's words, the option
// that writes it (none for the image's own bytes), the extension of its file.
struct PageImageForm {
  std::string_view name;
  std::string_view option;
  std::string_view extension;
};

inline constexpr PageImageForm PageImageForms[] = {
    {"binary", "", ImageExtension},
    {"hex", "--hex", ".hex"},
    {"srec", "--srec", ".srec"},
};

}  // namespace kavolt
