# SPDX-License-Identifier: GPL-3.0-or-later
# Puts the browser page together: TEMPLATE with each of PARTS (.css, .js and
# .b64 files, the last as data the page's scripts read by the file's first
# name) inlined where it says <!-- inline: NAME -->, STYLES (.css files) in
# their order where it says <!-- inline: the page's styles -->, and SCRIPTS
# (.js files) in their order where it says <!-- inline: the page's parts -->;
# written to OUTPUT.
#   cmake -DTEMPLATE=page.html "-DPARTS=a.js;b.b64" "-DSTYLES=c.css" "-DSCRIPTS=d.js;e.js" -DOUTPUT=page.html -P inline_page.cmake
cmake_minimum_required(VERSION 3.25)

function(inlined part result)
  get_filename_component(name ${part} NAME)
  file(READ ${part} content)
  if(name MATCHES "\\.css$")
    set(content "<style>\n${content}</style>")
  elseif(name MATCHES "\\.b64$")
    string(REGEX REPLACE "\\..*" "" id "${name}")
    set(content "<script type=\"application/octet-stream\" id=\"${id}\">${content}</script>")
  else()
    set(content "<script>\n${content}</script>")
  endif()
  set(${result} "${content}" PARENT_SCOPE)
endfunction()

function(put marker content)
  string(FIND "${page}" "${marker}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${TEMPLATE} has no place for ${marker}")
  endif()
  string(REPLACE "${marker}" "${content}" replaced "${page}")
  set(page "${replaced}" PARENT_SCOPE)
endfunction()

file(READ ${TEMPLATE} page)
foreach(part ${PARTS})
  get_filename_component(name ${part} NAME)
  inlined(${part} content)
  put("<!-- inline: ${name} -->" "${content}")
endforeach()
foreach(group STYLES SCRIPTS)
  set(contents "")
  foreach(part ${${group}})
    inlined(${part} content)
    string(APPEND contents "${content}\n")
  endforeach()
  if(group STREQUAL "STYLES")
    put("<!-- inline: the page's styles -->" "${contents}")
  else()
    put("<!-- inline: the page's parts -->" "${contents}")
  endif()
endforeach()
file(WRITE ${OUTPUT} "${page}")
