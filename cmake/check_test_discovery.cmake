# SPDX-License-Identifier: GPL-3.0-or-later
# The check that ctest runs every case of the GoogleTest programs in a built
# tree: for each program, the cases ctest holds for it must be as many as
# the program lists. gtest_discover_tests cannot carry every name (one that
# ends in a backslash swallows the next case), and a case that never runs
# passes unseen.
#   cmake -DBUILD_DIR=<tree> -DCTEST=<ctest> -P check_test_discovery.cmake
cmake_minimum_required(VERSION 3.25)
execute_process(COMMAND ${CTEST} --show-only=json-v1 WORKING_DIRECTORY ${BUILD_DIR}
                OUTPUT_VARIABLE json RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "ctest could not list the tests of ${BUILD_DIR}")
endif()
string(JSON tests GET "${json}" tests)
string(JSON count LENGTH "${tests}")

# The cases ctest holds, by program: a discovered case runs its program
# with --gtest_filter.
set(programs "")
math(EXPR last "${count} - 1")
foreach(i RANGE ${last})
  string(JSON command ERROR_VARIABLE none GET "${tests}" ${i} command)
  if(none)
    continue()
  endif()
  string(JSON arguments LENGTH "${command}")
  if(arguments LESS 2)
    continue()
  endif()
  string(JSON filter GET "${command}" 1)
  if(NOT filter MATCHES "^--gtest_filter=")
    continue()
  endif()
  string(JSON program GET "${command}" 0)
  string(MAKE_C_IDENTIFIER "${program}" id)
  if(NOT DEFINED held_${id})
    list(APPEND programs "${program}")
    set(held_${id} 0)
  endif()
  math(EXPR held_${id} "${held_${id}} + 1")
endforeach()
if(NOT programs)
  message(FATAL_ERROR "no GoogleTest case in ${BUILD_DIR}")
endif()

# The cases each program lists: an indented line under its suite's.
set(faults 0)
foreach(program ${programs})
  execute_process(COMMAND ${program} --gtest_list_tests OUTPUT_VARIABLE listing RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(SEND_ERROR "${program} --gtest_list_tests failed")
    math(EXPR faults "${faults} + 1")
    continue()
  endif()
  # Only the line starts are counted: a case's line may hold a list's ";".
  string(REGEX MATCHALL "\n  " cases "\n${listing}")
  list(LENGTH cases listed)
  string(MAKE_C_IDENTIFIER "${program}" id)
  if(NOT listed EQUAL held_${id})
    message(SEND_ERROR "${program} lists ${listed} cases, but ctest runs ${held_${id}} of them: "
                       "a case name that gtest_discover_tests cannot carry (a trailing backslash?)")
    math(EXPR faults "${faults} + 1")
  endif()
endforeach()
if(faults GREATER 0)
  message(FATAL_ERROR "ctest does not run every case of ${faults} test programs")
endif()
