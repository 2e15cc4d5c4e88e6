// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The places of one program instance's in-memory file system, and entering
// one of them, made on first use.

#include <sys/stat.h>
#include <unistd.h>

namespace kavolt {

// Where a run writes its image (as on a PC into the current directory),
// where a file handed to the page is put, the plan made of a CHIRP list, and
// where an image written in another form goes.
inline constexpr const char* PageImageFolder = "/image";
inline constexpr const char* PageInputFolder = "/input";
inline constexpr const char* PagePlanFolder = "/plan";
inline constexpr const char* PagePlanPath = "/plan/plan.txt";
inline constexpr const char* PageOutputFolder = "/output";

inline void enterFolder(const char* folder) {
  ::mkdir(folder, 0777);
  ::chdir(folder);
}

// Where a run writes its image; the page offers what it finds there.
inline void enterImageFolder() { enterFolder(PageImageFolder); }

}  // namespace kavolt
