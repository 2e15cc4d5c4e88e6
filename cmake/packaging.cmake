# SPDX-License-Identifier: GPL-3.0-or-later
# Installing kavolt into a prefix (bin/, share/man/man1/ and man/nl/man1/,
# share/doc/kavolt/, share/locale/ by translations.cmake)
# and packing the same files as a Debian package with CPack.
include(GNUInstallDirs)

# Debian keeps manual pages and documentation over a few KB compressed,
# reproducibly (no name or time stamp): kavolt_pack_doc(SOURCE NAME.gz). A
# Markdown page's links to the sources are made the installed files' first
# (installed_links.cmake).
find_program(GZIP_PROGRAM gzip REQUIRED)
set(KAVOLT_PACKED_DOCS)
function(kavolt_pack_doc source packed)
  set(page ${source})
  set(commands)
  if(source MATCHES "\\.md$")
    string(REGEX REPLACE "\\.gz$" "" page ${CMAKE_BINARY_DIR}/installed/${packed})
    set(commands COMMAND ${CMAKE_COMMAND} -DSOURCE=${source} -DOUTPUT=${page}
                         -P ${PROJECT_SOURCE_DIR}/cmake/installed_links.cmake)
  endif()
  add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/${packed}
    ${commands}
    COMMAND ${GZIP_PROGRAM} -9 -n -c ${page} > ${CMAKE_BINARY_DIR}/${packed}
    DEPENDS ${source} ${PROJECT_SOURCE_DIR}/cmake/installed_links.cmake
    COMMENT "Compressing ${packed}")
  set(KAVOLT_PACKED_DOCS ${KAVOLT_PACKED_DOCS} ${CMAKE_BINARY_DIR}/${packed} PARENT_SCOPE)
endfunction()
kavolt_pack_doc(${CMAKE_CURRENT_SOURCE_DIR}/doc/kavolt.1 kavolt.1.gz)
# The Dutch manual page, for man -L nl (man/nl/man1/kavolt.1.gz).
kavolt_pack_doc(${CMAKE_CURRENT_SOURCE_DIR}/doc/kavolt.nl.1 kavolt.nl.1.gz)
# The changelog, as Debian keeps a native package's: changelog.gz; the user
# manual and the front page beside it.
kavolt_pack_doc(${CMAKE_CURRENT_SOURCE_DIR}/doc/changelog changelog.gz)
kavolt_pack_doc(${CMAKE_CURRENT_SOURCE_DIR}/doc/manual.md manual.md.gz)
kavolt_pack_doc(${CMAKE_CURRENT_SOURCE_DIR}/README.md README.md.gz)
add_custom_target(kavolt_packed_docs ALL DEPENDS ${KAVOLT_PACKED_DOCS})
# Built with the program, so that cmake --install works after any build of
# it (make run's too).
add_dependencies(kavolt kavolt_packed_docs)

install(TARGETS kavolt RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${CMAKE_BINARY_DIR}/kavolt.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${CMAKE_BINARY_DIR}/kavolt.nl.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/nl/man1 RENAME kavolt.1.gz)
# The wiring drawing beside the manual, which shows it.
install(FILES examples/pa0xxx-plan.txt doc/copyright doc/wiring.svg ${CMAKE_BINARY_DIR}/changelog.gz
              ${CMAKE_BINARY_DIR}/manual.md.gz ${CMAKE_BINARY_DIR}/README.md.gz
        DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kavolt)
set(CPACK_PACKAGE_VENDOR "kavolt")
# The maintainer, as the copyright file names the upstream contact.
file(STRINGS ${CMAKE_CURRENT_SOURCE_DIR}/doc/copyright KAVOLT_CONTACT REGEX "^Upstream-Contact: ")
string(REPLACE "Upstream-Contact: " "" KAVOLT_CONTACT "${KAVOLT_CONTACT}")
set(CPACK_PACKAGE_CONTACT "${KAVOLT_CONTACT}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "EPROM image maker for converted KF161 radios")
set(CPACK_PACKAGE_DESCRIPTION
  "kavolt asks for a call sign and the frequencies of the 20 channels of a\nKF161 radio converted to a 2732 EPROM, and writes the EPROM image. It\nreads images back (raw, Intel HEX or S-records) as a table, a plan file,\nCHIRP CSV, Intel HEX or S-records, compares two, and turns a CHIRP CSV\nexport into a plan.")
set(CPACK_PACKAGE_INSTALL_DIRECTORY kavolt)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)  # kavolt_<version>_<arch>.deb
set(CPACK_DEBIAN_PACKAGE_SECTION hamradio)
# The libraries the program links are looked up by dpkg-shlibdeps, not listed
# by hand.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
include(CPack)
