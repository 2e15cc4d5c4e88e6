// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A plan file read for the image it makes: the plan run itself, its lines
// checked and its entries converted as a run from the file does, with the
// image held in memory instead of written to its file.

#include <string>
#include <string_view>

#include "command/image_input.hpp"

namespace kavolt {

// The image; or, in notes about the file `name`, the plan's fault (on its
// plan line), the report of a run that fails ("Overflow", ...), or the
// barred call sign, for which no image is made. The plan's warnings about
// entries off the radio's raster come with the image.
ImageInput imageOfPlanFile(const std::string& name, std::string_view text);

}  // namespace kavolt
