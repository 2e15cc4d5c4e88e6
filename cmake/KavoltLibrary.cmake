# SPDX-License-Identifier: GPL-3.0-or-later
# One static library per folder of src/. A folder's library names the
# libraries it uses, and its sources may include headers of its own folder
# and of those libraries' folders only. Two checks keep the layers as drawn,
# both in every build (with or without the tests):
# - the configure step refuses a folder that declares a use of a folder of
#   its own or a higher layer (kavolt_layer_order names the layers, lowest
#   first; a sub-folder, console/web, may use its own layer's top folder);
# - the build compares every #include with what is declared
#   (kavolt_check_layers, cmake/check_layers.cmake) and fails on a crossing.
#
#   kavolt_library(<target> [USES <kavolt target>...] [LINKS <other library>...]
#                  [LEAVING_OUT <file.cpp>...])
#
# The library takes every .cpp of the calling folder but those left out.
# The include check, beside this file.
set(KAVOLT_LAYER_CHECK ${CMAKE_CURRENT_LIST_DIR}/check_layers.cmake)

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

# The layers, lowest first, each the first part of a folder's path under
# src/ ("." is the folder of main.cpp): kavolt_layer_order(fatal textnum ...).
function(kavolt_layer_order)
  set_property(GLOBAL PROPERTY KAVOLT_LAYER_ORDER ${ARGN})
endfunction()

# The rank of `folder` in the layer order, into `out`; a configure error for
# a folder of no layer.
function(kavolt_layer_rank folder out)
  get_property(order GLOBAL PROPERTY KAVOLT_LAYER_ORDER)
  string(REGEX REPLACE "/.*" "" layer "${folder}")
  list(FIND order "${layer}" rank)
  if(rank LESS 0)
    message(FATAL_ERROR "src/${folder} is in no layer of the order: ${order}")
  endif()
  set(${out} ${rank} PARENT_SCOPE)
endfunction()

# A use runs down the order, or from a sub-folder to its layer's top folder.
function(kavolt_check_use target folder used_folder)
  kavolt_layer_rank("${folder}" rank)
  kavolt_layer_rank("${used_folder}" used_rank)
  if(used_rank LESS rank)
    return()
  endif()
  string(REGEX REPLACE "/.*" "" layer "${folder}")
  if(used_folder STREQUAL layer AND NOT folder STREQUAL layer)
    return()
  endif()
  get_property(order GLOBAL PROPERTY KAVOLT_LAYER_ORDER)
  string(REPLACE ";" " " order "${order}")
  message(FATAL_ERROR "${target}: ${folder}/ declares a use of ${used_folder}/, which is not below it "
                      "in the layer order (lowest first: ${order})")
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
      kavolt_check_use(${target} "${folder}" "${used_folder}")
      string(APPEND line " ${used_folder}")
    endforeach()
    string(APPEND text "${line}\n")
  endforeach()
  file(WRITE ${file} "${text}")
endfunction()

# Checks every #include under <source dir> against <layers file> as part of
# the build: the target kavolt_layer_check, which every build runs, fails on
# an include that crosses the declared layers.
function(kavolt_check_layers source_dir layers_file)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${source_dir}/*.cpp ${source_dir}/*.hpp)
  set(stamp ${CMAKE_BINARY_DIR}/layers.checked)
  add_custom_command(OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${source_dir} -DLAYERS=${layers_file}
            -P ${KAVOLT_LAYER_CHECK}
    COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
    DEPENDS ${sources} ${layers_file} ${KAVOLT_LAYER_CHECK}
    COMMENT "Checking that every #include stays within its layer"
    VERBATIM)
  add_custom_target(kavolt_layer_check ALL DEPENDS ${stamp})
endfunction()
