// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Whether a plan file's call sign line makes a run that writes its image:
// the checks the call-sign prompt and the early file-name check make, done
// before the plan is written instead of when it is run.

#include <optional>
#include <string>

namespace kavolt {

// Why a plan with this call sign would not write its image, or nothing:
// not 1 to 6 printable characters, refused by the prompt ("Redo from
// start"), blank, the barred call sign, or a name the file layer refuses
// ("Bad file name", "Path not found", ...).
std::optional<std::string> planCallSignFault(const std::string& callSign);

// Whether the call sign names a file outside the current directory.
bool namesAPath(const std::string& callSign);

}  // namespace kavolt
