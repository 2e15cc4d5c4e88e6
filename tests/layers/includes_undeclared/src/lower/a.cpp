// SPDX-License-Identifier: GPL-3.0-or-later
int lowerCount() { return 3; }
