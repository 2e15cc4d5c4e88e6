# SPDX-License-Identifier: GPL-3.0-or-later
# One static library per folder of src/. A folder's library names the
# libraries it uses, and its sources may include headers of its own folder
# and of those libraries' folders only: the layer check (tests/layers)
# compares every #include with what is declared here, so the layers stay as
# drawn.
#
#   kavolt_library(<target> [USES <kavolt target>...] [LINKS <other library>...]
#                  [LEAVING_OUT <file.cpp>...])
#
# The library takes every .cpp of the calling folder but those left out.
function(kavolt_library target)
  cmake_parse_arguments(ARG "" "" "USES;LINKS;LEAVING_OUT" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  foreach(left_out ${ARG_LEAVING_OUT})
    list(REMOVE_ITEM sources ${CMAKE_CURRENT_SOURCE_DIR}/${left_out})
  endforeach()
  add_library(${target} STATIC ${sources})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${target} PUBLIC ${ARG_USES} ${ARG_LINKS})
  kavolt_declare_layer(${target} ${ARG_USES})
endfunction()

# Records a target's folder and the targets it uses for the layer check.
function(kavolt_declare_layer target)
  file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR}/src ${CMAKE_CURRENT_SOURCE_DIR})
  if(folder STREQUAL "")
    set(folder ".")
  endif()
  set_property(GLOBAL APPEND PROPERTY KAVOLT_LAYER_TARGETS ${target})
  set_property(GLOBAL PROPERTY KAVOLT_LAYER_FOLDER_${target} ${folder})
  set_property(GLOBAL PROPERTY KAVOLT_LAYER_USES_${target} ${ARGN})
endfunction()

# Writes <file>: one line per folder, the folder first, then every folder
# its sources may include from.
function(kavolt_write_layers file)
  get_property(targets GLOBAL PROPERTY KAVOLT_LAYER_TARGETS)
  set(text "")
  foreach(target ${targets})
    get_property(folder GLOBAL PROPERTY KAVOLT_LAYER_FOLDER_${target})
    get_property(uses GLOBAL PROPERTY KAVOLT_LAYER_USES_${target})
    set(line "${folder}")
    foreach(used ${uses})
      get_property(used_folder GLOBAL PROPERTY KAVOLT_LAYER_FOLDER_${used})
      if(NOT used_folder)
        message(FATAL_ERROR "${target} uses ${used}, which is no kavolt library")
      endif()
      string(APPEND line " ${used_folder}")
    endforeach()
    string(APPEND text "${line}\n")
  endforeach()
  file(WRITE ${file} "${text}")
endfunction()
