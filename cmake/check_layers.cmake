# SPDX-License-Identifier: GPL-3.0-or-later
# The layer check: every #include "folder/file" of a source under src/ must
# name its own folder or a folder whose library its own declares it uses
# (LAYERS, written by the configure step), <curses.h> belongs to the
# ncurses backend alone, and the data layers declare no use of the console.
#   cmake -DSOURCE_DIR=<src> -DLAYERS=<layers.txt> -P check_layers.cmake
cmake_minimum_required(VERSION 3.25)
file(STRINGS ${LAYERS} lines)
set(folders "")
foreach(line ${lines})
  string(REPLACE " " ";" words "${line}")
  list(GET words 0 folder)
  list(APPEND folders ${folder})
  set(allowed_${folder} ${words})
endforeach()

set(faults 0)

# The channel plan and the image are data: a file is read, converted and
# written by them without a screen, so they may not lean on the console.
set(data_layers plan image)
foreach(folder ${data_layers})
  foreach(used ${allowed_${folder}})
    if(used MATCHES "^console(/|$)")
      message(SEND_ERROR "${folder}/ is a data layer, but declares a use of ${used}/")
      math(EXPR faults "${faults} + 1")
    endif()
  endforeach()
endforeach()

file(GLOB_RECURSE sources RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/*.cpp ${SOURCE_DIR}/*.hpp)
foreach(source ${sources})
  get_filename_component(folder ${source} DIRECTORY)
  if(folder STREQUAL "")
    set(folder ".")
  endif()
  if(NOT folder IN_LIST folders)
    message(SEND_ERROR "${source}: the folder ${folder} belongs to no library")
    math(EXPR faults "${faults} + 1")
    continue()
  endif()
  file(STRINGS ${SOURCE_DIR}/${source} includes REGEX "^[ \t]*#[ \t]*include")
  foreach(include ${includes})
    if(include MATCHES "<n?curses\\.h>" AND NOT folder STREQUAL "console/ncurses")
      message(SEND_ERROR "${source}: only console/ncurses may include curses: ${include}")
      math(EXPR faults "${faults} + 1")
    endif()
    if(include MATCHES "\"([^\"]+)\"")
      get_filename_component(included_folder ${CMAKE_MATCH_1} DIRECTORY)
      if(NOT included_folder IN_LIST allowed_${folder})
        message(SEND_ERROR "${source} includes ${CMAKE_MATCH_1}, but ${folder}/ declares no use of ${included_folder}/")
        math(EXPR faults "${faults} + 1")
      endif()
    endif()
  endforeach()
endforeach()
if(faults GREATER 0)
  message(FATAL_ERROR "${faults} includes cross the declared layers")
endif()
