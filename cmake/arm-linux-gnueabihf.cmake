# SPDX-License-Identifier: GPL-3.0-or-later
# 32-bit ARM with hardware floating point (armhf), under qemu-user.
set(CMAKE_SYSTEM_PROCESSOR arm)
set(KAVOLT_CROSS_TRIPLE arm-linux-gnueabihf)
set(KAVOLT_MULTIARCH arm-linux-gnueabihf)
set(KAVOLT_CROSS_EMULATOR qemu-arm)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
