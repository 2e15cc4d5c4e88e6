// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The fault: a header of the lower layer includes one of the upper.
#include "upper/b.hpp"
inline int lowerValue() { return upperValue(); }
