// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
inline int upperValue() { return 1; }
