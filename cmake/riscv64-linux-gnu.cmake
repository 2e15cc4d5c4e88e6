# SPDX-License-Identifier: GPL-3.0-or-later
# 64-bit RISC-V, under qemu-user.
set(CMAKE_SYSTEM_PROCESSOR riscv64)
set(KAVOLT_CROSS_TRIPLE riscv64-linux-gnu)
set(KAVOLT_MULTIARCH riscv64-linux-gnu)
set(KAVOLT_CROSS_EMULATOR qemu-riscv64)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
