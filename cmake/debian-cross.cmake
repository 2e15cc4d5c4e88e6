# SPDX-License-Identifier: GPL-3.0-or-later
# A cross build with Debian's cross compiler for KAVOLT_CROSS_TRIPLE, its
# libraries from Debian's multiarch archive (the folder KAVOLT_MULTIARCH
# names); the test programs run under KAVOLT_CROSS_EMULATOR (qemu-user), or
# directly where this machine's kernel runs them. Each
# cmake/<triple>.cmake sets those three and includes this file.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_C_COMPILER ${KAVOLT_CROSS_TRIPLE}-gcc)
set(CMAKE_CXX_COMPILER ${KAVOLT_CROSS_TRIPLE}-g++)
set(CMAKE_LIBRARY_ARCHITECTURE ${KAVOLT_MULTIARCH})
set(CMAKE_FIND_ROOT_PATH /usr/${KAVOLT_CROSS_TRIPLE} /usr/lib/${KAVOLT_MULTIARCH})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY BOTH)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE BOTH)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE BOTH)
if(KAVOLT_CROSS_EMULATOR)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${KAVOLT_CROSS_EMULATOR};-L;/usr/${KAVOLT_CROSS_TRIPLE})
endif()
set(ENV{PKG_CONFIG_LIBDIR} /usr/lib/${KAVOLT_MULTIARCH}/pkgconfig:/usr/share/pkgconfig)
