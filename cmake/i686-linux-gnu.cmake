# SPDX-License-Identifier: GPL-3.0-or-later
# 32-bit x86, run directly: the kernel runs i386 programs. GCC's default for
# this target evaluates float and double on the x87 stack with excess
# precision, which the value type's rounding per store must stand up to: no
# -mfpmath=sse or -msse2 here.
set(CMAKE_SYSTEM_PROCESSOR i686)
set(KAVOLT_CROSS_TRIPLE i686-linux-gnu)
set(KAVOLT_MULTIARCH i386-linux-gnu)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
