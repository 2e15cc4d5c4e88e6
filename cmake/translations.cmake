# SPDX-License-Identifier: GPL-3.0-or-later
# The program's messages in other languages, through gettext:
# - the template po/kavolt.pot comes from the sources by xgettext; the build
#   makes it afresh in <build>/po/kavolt.pot, which the test catalog.current
#   compares with the committed one and with every language's .po (the
#   target kavolt_update_po writes it into po/ and merges it into the .po's);
# - each po/LANGUAGE.po is compiled, checked (msgfmt -c), to
#   <build>/locale/LANGUAGE/LC_MESSAGES/kavolt.mo, as it is installed;
# - the browser page has no gettext: it gets the Dutch catalog's bytes built
#   into the program (kavolt_embed_catalog).
include(GNUInstallDirs)
find_program(KAVOLT_XGETTEXT xgettext REQUIRED)
find_program(KAVOLT_MSGFMT msgfmt REQUIRED)
find_program(KAVOLT_MSGMERGE msgmerge REQUIRED)

set(KAVOLT_MESSAGE_DOMAIN kavolt)
set(KAVOLT_LANGUAGES nl)
set(KAVOLT_LOCALE_BUILD_DIR ${CMAKE_BINARY_DIR}/locale)
set(KAVOLT_POT ${CMAKE_BINARY_DIR}/po/${KAVOLT_MESSAGE_DOMAIN}.pot)

# Who gets word of a message that reads wrong: the copyright file's contact.
file(STRINGS ${PROJECT_SOURCE_DIR}/doc/copyright KAVOLT_CONTACT_ADDRESS REGEX "^Upstream-Contact: ")
string(REGEX REPLACE ".*<(.*)>.*" "\\1" KAVOLT_CONTACT_ADDRESS "${KAVOLT_CONTACT_ADDRESS}")
# The functions that mark a message (textnum/translation.hpp, and `say` and
# `sayCount`, which make a message from a format, or a count's two, and its
# arguments).
set(KAVOLT_XGETTEXT_OPTIONS
  --language=C++ --from-code=UTF-8 --keyword=translated --keyword=say --keyword=sayCount:2,3 --keyword=translatedCount:1,2 --keyword=translatable
  --add-comments=TRANSLATORS: --add-location=file "--copyright-holder=kavolt maintainers"
  --package-name=kavolt --package-version=${PROJECT_VERSION}
  --msgid-bugs-address=${KAVOLT_CONTACT_ADDRESS} --no-wrap)

file(GLOB_RECURSE message_sources CONFIGURE_DEPENDS RELATIVE ${PROJECT_SOURCE_DIR}
     ${PROJECT_SOURCE_DIR}/src/*.cpp ${PROJECT_SOURCE_DIR}/src/*.hpp)
list(SORT message_sources)
add_custom_command(OUTPUT ${KAVOLT_POT}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/po
  COMMAND ${KAVOLT_XGETTEXT} ${KAVOLT_XGETTEXT_OPTIONS} --output=${KAVOLT_POT} ${message_sources}
  COMMAND ${CMAKE_COMMAND} -DFILE=${KAVOLT_POT} -P ${PROJECT_SOURCE_DIR}/cmake/steady_template.cmake
  WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
  DEPENDS ${message_sources} ${PROJECT_SOURCE_DIR}/cmake/steady_template.cmake
  COMMENT "Taking the messages of the sources into ${KAVOLT_MESSAGE_DOMAIN}.pot"
  VERBATIM)

set(catalogs)
foreach(language ${KAVOLT_LANGUAGES})
  set(catalog ${KAVOLT_LOCALE_BUILD_DIR}/${language}/LC_MESSAGES/${KAVOLT_MESSAGE_DOMAIN}.mo)
  add_custom_command(OUTPUT ${catalog}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${KAVOLT_LOCALE_BUILD_DIR}/${language}/LC_MESSAGES
    COMMAND ${KAVOLT_MSGFMT} --check --output-file=${catalog} ${PROJECT_SOURCE_DIR}/po/${language}.po
    DEPENDS ${PROJECT_SOURCE_DIR}/po/${language}.po
    COMMENT "Compiling the ${language} messages"
    VERBATIM)
  list(APPEND catalogs ${catalog})
endforeach()
add_custom_target(kavolt_catalogs ALL DEPENDS ${KAVOLT_POT} ${catalogs})

# Writes the template into po/ and brings every language's .po up to it
# (new messages untranslated, changed ones fuzzy, for a translator to mend).
set(update_commands COMMAND ${CMAKE_COMMAND} -E copy ${KAVOLT_POT} ${PROJECT_SOURCE_DIR}/po/${KAVOLT_MESSAGE_DOMAIN}.pot)
foreach(language ${KAVOLT_LANGUAGES})
  list(APPEND update_commands COMMAND ${KAVOLT_MSGMERGE} --quiet --update --backup=none --no-wrap
       ${PROJECT_SOURCE_DIR}/po/${language}.po ${KAVOLT_POT})
endforeach()
add_custom_target(kavolt_update_po ${update_commands} DEPENDS ${KAVOLT_POT} VERBATIM)

# `target`'s sources get KAVOLT_DUTCH_CATALOG, the bytes of the compiled
# Dutch catalog, in a source file made from it.
function(kavolt_embed_catalog target)
  set(catalog ${KAVOLT_LOCALE_BUILD_DIR}/nl/LC_MESSAGES/${KAVOLT_MESSAGE_DOMAIN}.mo)
  set(source ${CMAKE_BINARY_DIR}/generated/dutch_catalog.cpp)
  add_custom_command(OUTPUT ${source}
    COMMAND ${CMAKE_COMMAND} -DCATALOG=${catalog} -DOUTPUT=${source} -P ${PROJECT_SOURCE_DIR}/cmake/embed_catalog.cmake
    DEPENDS ${catalog} ${PROJECT_SOURCE_DIR}/cmake/embed_catalog.cmake
    COMMENT "Building the Dutch messages into the program"
    VERBATIM)
  target_sources(${target} PRIVATE ${source})
endfunction()

if(NOT EMSCRIPTEN)
  foreach(language ${KAVOLT_LANGUAGES})
    install(FILES ${KAVOLT_LOCALE_BUILD_DIR}/${language}/LC_MESSAGES/${KAVOLT_MESSAGE_DOMAIN}.mo
            DESTINATION ${CMAKE_INSTALL_LOCALEDIR}/${language}/LC_MESSAGES)
  endforeach()
endif()
