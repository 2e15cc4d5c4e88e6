# SPDX-License-Identifier: GPL-3.0-or-later
# Every pattern of a list of function names given to the linker (such as
# the functions left out of asyncify's unwinding) names at least one
# function of the linked module: a function renamed or gone would leave its
# pattern silently matching nothing. The module's names are read from the
# symbol map that emcc writes (--emit-symbol-map): one "index:name" a line,
# the name as the WebAssembly name section holds it, with a character
# outside a plain name written \xx. A pattern matches a whole name; "*"
# stands for any run of characters.
#   cmake -DSYMBOLS=<module.js.symbols> "-DPATTERNS=<pattern;...>" -DLIST=<the list's name>
#         [-DSTAMP=<file touched when every pattern matches>] -P check_function_patterns.cmake
cmake_minimum_required(VERSION 3.25)
file(READ ${SYMBOLS} names)
string(REGEX REPLACE "(^|\n)[0-9]+:" "\\1" names "${names}")
# The escapes written back as the characters they stand for, a backslash
# last, so that none is read twice.
string(REGEX MATCHALL "\\\\[0-9a-f][0-9a-f]" escapes "${names}")
list(REMOVE_DUPLICATES escapes)
list(REMOVE_ITEM escapes "\\5c")
list(APPEND escapes "\\5c")
foreach(escape ${escapes})
  string(SUBSTRING "${escape}" 1 2 hex)
  math(EXPR code "0x${hex}")
  string(ASCII ${code} character)
  string(REPLACE "${escape}" "${character}" names "${names}")
endforeach()
set(names "\n${names}\n")

set(unmatched "")
foreach(pattern ${PATTERNS})
  string(REGEX REPLACE "([][.^$+?|()\\\\])" "\\\\\\1" expression "${pattern}")
  string(REPLACE "*" "[^\n]*" expression "${expression}")
  if(NOT names MATCHES "\n${expression}\n")
    list(APPEND unmatched "${pattern}")
  endif()
endforeach()
if(unmatched)
  list(JOIN unmatched "\n  " unmatched)
  message(FATAL_ERROR "${LIST}: these patterns match no function of the linked module (${SYMBOLS}); "
                      "a function was renamed or is gone, and the list must follow it:\n  ${unmatched}")
endif()
if(STAMP)
  file(TOUCH ${STAMP})
endif()
