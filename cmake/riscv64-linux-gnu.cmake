# SPDX-License-Identifier: GPL-3.0-or-later
# 64-bit RISC-V, under qemu-user. Debian 12 builds the compiler, the C and
# C++ libraries and qemu for it, but no other library: those come from
# Debian 13 and are unpacked by scripts/install-deps.sh cross, and the
# programs run on that release's C and C++ libraries, which they need.
set(CMAKE_SYSTEM_PROCESSOR riscv64)
set(KAVOLT_CROSS_TRIPLE riscv64-linux-gnu)
set(KAVOLT_MULTIARCH riscv64-linux-gnu)
set(KAVOLT_CROSS_EMULATOR qemu-riscv64)
set(KAVOLT_UNPACKED_LIBRARIES ${CMAKE_CURRENT_LIST_DIR}/../build-sysroots/riscv64-linux-gnu)
set(KAVOLT_UNPACKED_RUNTIME ON)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
