# SPDX-License-Identifier: GPL-3.0-or-later
# Puts the browser page together: TEMPLATE with each of PARTS (.css, .js and
# .b64 files, the last as data the page's scripts read by the file's first
# name) inlined where it says <!-- inline: NAME -->, written to OUTPUT.
#   cmake -DTEMPLATE=page.html "-DPARTS=a.css;b.js" -DOUTPUT=shell.html -P inline_page.cmake
cmake_minimum_required(VERSION 3.25)
file(READ ${TEMPLATE} page)
foreach(part ${PARTS})
  get_filename_component(name ${part} NAME)
  set(marker "<!-- inline: ${name} -->")
  string(FIND "${page}" "${marker}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${TEMPLATE} has no place for ${name}")
  endif()
  file(READ ${part} content)
  if(name MATCHES "\\.css$")
    set(content "<style>\n${content}</style>")
  elseif(name MATCHES "\\.b64$")
    string(REGEX REPLACE "\\..*" "" id "${name}")
    set(content "<script type=\"application/octet-stream\" id=\"${id}\">${content}</script>")
  else()
    set(content "<script>\n${content}</script>")
  endif()
  string(REPLACE "${marker}" "${content}" page "${page}")
endforeach()
file(WRITE ${OUTPUT} "${page}")
