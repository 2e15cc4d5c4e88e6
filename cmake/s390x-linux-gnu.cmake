# SPDX-License-Identifier: GPL-3.0-or-later
# IBM Z, big-endian, under qemu-user; its libraries are unpacked by
# scripts/install-deps.sh cross, since they cannot be installed here.
set(CMAKE_SYSTEM_PROCESSOR s390x)
set(KAVOLT_CROSS_TRIPLE s390x-linux-gnu)
set(KAVOLT_MULTIARCH s390x-linux-gnu)
set(KAVOLT_CROSS_EMULATOR qemu-s390x)
set(KAVOLT_UNPACKED_LIBRARIES ${CMAKE_CURRENT_LIST_DIR}/../build-sysroots/s390x-linux-gnu)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
