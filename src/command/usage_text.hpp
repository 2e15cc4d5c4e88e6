// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What --help and --version print, and the hint after a usage error.

#include <string>

namespace kavolt {

std::string helpText();
std::string versionText();
// "Try 'kavolt --help' for more information."
std::string usageHint();

}  // namespace kavolt
