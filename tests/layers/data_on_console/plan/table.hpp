// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Declared, so no include crosses a layer: only the data rule can name it.
#include "console/screen.hpp"
