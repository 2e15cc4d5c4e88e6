# SPDX-License-Identifier: GPL-3.0-or-later
# 64-bit ARM, under qemu-user.
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(KAVOLT_CROSS_TRIPLE aarch64-linux-gnu)
set(KAVOLT_MULTIARCH aarch64-linux-gnu)
set(KAVOLT_CROSS_EMULATOR qemu-aarch64)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
