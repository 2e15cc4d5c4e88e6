// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A plan file read for the image it makes: the plan run itself, its lines
// checked and its entries converted as a run from the file does, with the
// image held in memory instead of written to its file.

#include <string>
#include <string_view>

#include "command/image_input.hpp"
#include "flow/program.hpp"

namespace kavolt {

// The run of the plan `text` with no screen to see, its image to
// `destination`: in memory, into the result; or into its file as every plan
// run writes it.
PlanRunResult runPlanText(std::string_view text, ImageDestination destination);

// The notes of a plan run that failed that say why, when the run has none
// of its own: the barred call sign, or the report it ended with.
Notes planRunFailure(const PlanRunResult& run);

// The image; or, in notes about the input, the plan's fault (on its plan
// line), the report of a run that fails ("Overflow", ...), or the
// barred call sign, for which no image is made. The plan's warnings about
// entries off the radio's raster come with the image.
ImageInput imageOfPlanFile(std::string_view text);

}  // namespace kavolt
