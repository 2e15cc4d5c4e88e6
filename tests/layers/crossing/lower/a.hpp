// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reaches up a layer: the check must name this include.
#include "upper/b.hpp"
