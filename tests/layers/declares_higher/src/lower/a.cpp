// SPDX-License-Identifier: GPL-3.0-or-later
#include "upper/b.hpp"
int lowerValue() { return upperValue(); }
