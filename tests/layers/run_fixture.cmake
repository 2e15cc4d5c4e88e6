# SPDX-License-Identifier: GPL-3.0-or-later
# Configures and builds a layer fixture project in a fresh tree, as any
# build of the program is made, and prints what each step said; the test's
# pass expression names the message that the step must fail with.
#   cmake -DFIXTURE=<dir> -DTREE=<dir> -DKAVOLT_CMAKE_DIR=<cmake/> -DCXX=<compiler> -P run_fixture.cmake
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE ${TREE})
execute_process(COMMAND ${CMAKE_COMMAND} -S ${FIXTURE} -B ${TREE} -G Ninja -DKAVOLT_CMAKE_DIR=${KAVOLT_CMAKE_DIR}
                        -DCMAKE_CXX_COMPILER=${CXX}
                OUTPUT_VARIABLE out ERROR_VARIABLE out RESULT_VARIABLE configured)
message("configure: ${out}")
if(NOT configured EQUAL 0)
  message(FATAL_ERROR "the configure step failed")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} --build ${TREE}
                OUTPUT_VARIABLE out ERROR_VARIABLE out RESULT_VARIABLE built)
message("build: ${out}")
if(NOT built EQUAL 0)
  message(FATAL_ERROR "the build failed")
endif()
