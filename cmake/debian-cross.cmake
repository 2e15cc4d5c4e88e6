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
if(NOT KAVOLT_UNPACKED_LIBRARIES)
  if(NOT EXISTS /usr/lib/${KAVOLT_MULTIARCH}/pkgconfig/mpfr.pc)
    message(FATAL_ERROR "no ${KAVOLT_MULTIARCH} libraries are installed (MPFR, GoogleTest, ncurses); "
                        "run scripts/install-deps.sh cross")
  endif()
  if(KAVOLT_CROSS_EMULATOR)
    set(CMAKE_CROSSCOMPILING_EMULATOR ${KAVOLT_CROSS_EMULATOR};-L;/usr/${KAVOLT_CROSS_TRIPLE})
  endif()
  set(ENV{PKG_CONFIG_LIBDIR} /usr/lib/${KAVOLT_MULTIARCH}/pkgconfig:/usr/share/pkgconfig)
  return()
endif()

# A target whose libraries cannot be installed beside this machine's has
# them unpacked into a folder of their own (KAVOLT_UNPACKED_LIBRARIES, laid
# out as /): the compiler, the linker, pkg-config and the emulator's loader
# are pointed there.
set(unpacked ${KAVOLT_UNPACKED_LIBRARIES})
if(NOT EXISTS ${unpacked}/usr/lib/${KAVOLT_MULTIARCH})
  message(FATAL_ERROR "${unpacked} holds no ${KAVOLT_MULTIARCH} libraries; run scripts/install-deps.sh cross")
endif()
set(unpacked_lib_dirs ${unpacked}/usr/lib/${KAVOLT_MULTIARCH} ${unpacked}/lib/${KAVOLT_MULTIARCH})
list(JOIN unpacked_lib_dirs ":" unpacked_lib_path)
list(APPEND CMAKE_FIND_ROOT_PATH ${unpacked})
set(CMAKE_CXX_FLAGS_INIT "-isystem ${unpacked}/usr/include -isystem ${unpacked}/usr/include/${KAVOLT_MULTIARCH}")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-L${unpacked}/usr/lib/${KAVOLT_MULTIARCH} -L${unpacked}/lib/${KAVOLT_MULTIARCH} -Wl,-rpath-link,${unpacked_lib_path}")
# The programs run on the cross compiler's C and C++ libraries, or on the
# folder's own where it has them (KAVOLT_UNPACKED_RUNTIME), which the
# folder's other libraries may need.
if(KAVOLT_UNPACKED_RUNTIME)
  set(runtime_root ${unpacked})
  # Those libraries name symbol versions of that newer C library, which the
  # link against the cross compiler's leaves to the loader.
  string(APPEND CMAKE_EXE_LINKER_FLAGS_INIT " -Wl,--allow-shlib-undefined")
else()
  set(runtime_root /usr/${KAVOLT_CROSS_TRIPLE})
endif()
set(CMAKE_CROSSCOMPILING_EMULATOR
    ${KAVOLT_CROSS_EMULATOR};-L;${runtime_root};-E;LD_LIBRARY_PATH=${unpacked_lib_path})
set(ENV{PKG_CONFIG_LIBDIR} ${unpacked}/usr/lib/${KAVOLT_MULTIARCH}/pkgconfig)
set(ENV{PKG_CONFIG_SYSROOT_DIR} ${unpacked})
