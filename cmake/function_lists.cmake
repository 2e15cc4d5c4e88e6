# SPDX-License-Identifier: GPL-3.0-or-later
# A list of function names handed to emcc as a link setting (asyncify's
# ASYNCIFY_REMOVE, ASYNCIFY_ADD, ASYNCIFY_ONLY, or any other that takes
# names by pattern) is written once, here given as patterns, and checked
# after every link against the functions of the linked module: the build
# fails on a pattern that names none (check_function_patterns.cmake), so a
# renamed function cannot leave the list silently.
#
#   kavolt_function_list(<target> <setting> <pattern>...)
#
# adds -s<setting>=['<pattern>',...] to the target's link, and the check as
# the target <target>_<setting>_check, which every build runs.
set(KAVOLT_FUNCTION_PATTERN_CHECK ${CMAKE_CURRENT_LIST_DIR}/check_function_patterns.cmake)

function(kavolt_function_list target setting)
  set(quoted ${ARGN})
  list(TRANSFORM quoted PREPEND "'")
  list(TRANSFORM quoted APPEND "'")
  list(JOIN quoted "," quoted)
  target_link_options(${target} PRIVATE "-s${setting}=[${quoted}]")
  # The module's function names, beside its script.
  get_target_property(mapped ${target} KAVOLT_SYMBOL_MAP)
  if(NOT mapped)
    target_link_options(${target} PRIVATE --emit-symbol-map)
    set_target_properties(${target} PROPERTIES KAVOLT_SYMBOL_MAP ON)
  endif()
  set(stamp ${CMAKE_CURRENT_BINARY_DIR}/${target}.${setting}.checked)
  add_custom_command(OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -E rm -f ${stamp}
    COMMAND ${CMAKE_COMMAND} -DSYMBOLS=$<TARGET_FILE:${target}>.symbols "-DPATTERNS=${ARGN}" -DLIST=${setting}
            -DSTAMP=${stamp} -P ${KAVOLT_FUNCTION_PATTERN_CHECK}
    DEPENDS ${target} $<TARGET_FILE:${target}> ${KAVOLT_FUNCTION_PATTERN_CHECK}
    COMMENT "Checking that every pattern of ${setting} names a function of ${target}"
    VERBATIM)
  add_custom_target(${target}_${setting}_check ALL DEPENDS ${stamp})
endfunction()
