# SPDX-License-Identifier: GPL-3.0-or-later
# Takes the time of making out of the template FILE that xgettext wrote, so
# that po/ changes only when a message does.
#   cmake -DFILE=kavolt.pot -P steady_template.cmake
cmake_minimum_required(VERSION 3.25)
file(READ ${FILE} template)
string(REGEX REPLACE "\"POT-Creation-Date: [^\"]*\"\n" "" template "${template}")
file(WRITE ${FILE} "${template}")
