# SPDX-License-Identifier: GPL-3.0-or-later
# A page of the sources as it is installed into share/doc/kavolt/: its links
# to other files of the sources name the files installed beside it instead
# (compressed, or under their installed names).
#   cmake -DSOURCE=<page.md> -DOUTPUT=<page.md> -P installed_links.cmake
cmake_minimum_required(VERSION 3.25)
file(READ ${SOURCE} text)
# The link targets of the sources, and what each is installed as.
set(links
  "doc/manual.md" "manual.md.gz"
  "../README.md" "README.md.gz"
  "doc/wiring.svg" "wiring.svg"
  "COPYING" "copyright")
while(links)
  list(POP_FRONT links source installed)
  string(REPLACE "](${source})" "](${installed})" text "${text}")
  string(REPLACE "](${source}#" "](${installed}#" text "${text}")
endwhile()
file(WRITE ${OUTPUT} "${text}")
