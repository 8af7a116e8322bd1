# Manual pages, the Debian documentation files and the Debian package (`make package`, CPack).
# Everything here takes the version from project() and the licence from LICENSE.

set(KESTRIN_PACKAGE kestrin)
set(KESTRIN_MAINTAINER "The Kestrin developers <kestrin@users.noreply.github.com>")
set(KESTRIN_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/${KESTRIN_PACKAGE})
set(KESTRIN_PACKAGING_DIR ${PROJECT_BINARY_DIR}/packaging)

# The copyright file repeats LICENSE in Debian's machine-readable format: its holder line, and its
# text as a field body (each line indented, empty lines as " .").
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/LICENSE)
file(READ ${PROJECT_SOURCE_DIR}/LICENSE licence)
if(NOT licence MATCHES "Copyright \\(c\\) ([^\n]+)\n+(Permission.*)$")
  message(FATAL_ERROR "LICENSE: no copyright line followed by the permission notice")
endif()
set(KESTRIN_COPYRIGHT ${CMAKE_MATCH_1})
string(STRIP "${CMAKE_MATCH_2}" licence)
string(REPLACE "\n\n" "\n.\n" licence "${licence}")
string(REPLACE "\n" "\n " licence "${licence}")
set(KESTRIN_LICENSE_TEXT " ${licence}")
configure_file(${PROJECT_SOURCE_DIR}/resources/debian/copyright.in
               ${KESTRIN_PACKAGING_DIR}/copyright @ONLY)
install(FILES ${KESTRIN_PACKAGING_DIR}/copyright DESTINATION ${KESTRIN_DOC_DIR})

# Compressed as Debian wants them: best compression, no name or time stamp inside.
function(kestrin_gzip source output)
  add_custom_command(OUTPUT ${output}
                     COMMAND gzip -9 -n -c ${source} > ${output}
                     DEPENDS ${source} VERBATIM)
endfunction()

configure_file(${PROJECT_SOURCE_DIR}/resources/debian/changelog.in
               ${KESTRIN_PACKAGING_DIR}/changelog @ONLY)
kestrin_gzip(${KESTRIN_PACKAGING_DIR}/changelog ${KESTRIN_PACKAGING_DIR}/changelog.gz)
install(FILES ${KESTRIN_PACKAGING_DIR}/changelog.gz DESTINATION ${KESTRIN_DOC_DIR})

set(pages)
# A page for each program built.
set(programs kestrin-batch)
if(TARGET Kestrin)
  list(PREPEND programs Kestrin)
endif()
foreach(program IN LISTS programs)
  set(page ${program}.1)
  configure_file(${PROJECT_SOURCE_DIR}/docs/man/${page}.in ${KESTRIN_PACKAGING_DIR}/man/${page} @ONLY)
  kestrin_gzip(${KESTRIN_PACKAGING_DIR}/man/${page} ${KESTRIN_PACKAGING_DIR}/man/${page}.gz)
  list(APPEND pages ${KESTRIN_PACKAGING_DIR}/man/${page}.gz)
  install(FILES ${KESTRIN_PACKAGING_DIR}/man/${page}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endforeach()
add_custom_target(kestrin_docs ALL DEPENDS ${pages} ${KESTRIN_PACKAGING_DIR}/changelog.gz)

# The Debian package: build/kestrin_<version>_<arch>.deb.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ${KESTRIN_PACKAGE})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT ${KESTRIN_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "calculator for volts, watts, ohms and amperes")
set(CPACK_PACKAGE_DESCRIPTION
    "Kestrin derives the two missing electrical quantities from any two of voltage,\n"
    "power, resistance and current (U = R*I, P = U*I). Every calculation is recorded\n"
    "in a result list, which can be copied to the clipboard as tab-separated text\n"
    "for a spreadsheet.\n"
    "\n"
    "The package holds the window, Kestrin, and kestrin-batch, which runs the same\n"
    "calculations on lines of tab-separated text, for scripts and pipelines.")
string(JOIN "" CPACK_PACKAGE_DESCRIPTION ${CPACK_PACKAGE_DESCRIPTION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION math)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# A cross build's package is for its target's Debian architecture (arm64 for aarch64-linux-gnu).
# dpkg-shlibdeps then reads the target's libraries, installed by multiarch, with the target's
# objdump: it learns the architecture from DEB_HOST_ARCH, set while CPack runs.
if(CMAKE_CROSSCOMPILING)
  execute_process(COMMAND dpkg-architecture -t ${CMAKE_LIBRARY_ARCHITECTURE} -qDEB_HOST_ARCH
                  OUTPUT_VARIABLE KESTRIN_DEB_ARCH OUTPUT_STRIP_TRAILING_WHITESPACE
                  ERROR_QUIET COMMAND_ERROR_IS_FATAL ANY)
  set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE ${KESTRIN_DEB_ARCH})
  file(CONFIGURE OUTPUT ${KESTRIN_PACKAGING_DIR}/CPackCrossEnvironment.cmake
       CONTENT "set(ENV{DEB_HOST_ARCH} @KESTRIN_DEB_ARCH@)\n" @ONLY)
  set(CPACK_PROJECT_CONFIG_FILE ${KESTRIN_PACKAGING_DIR}/CPackCrossEnvironment.cmake)
endif()
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS qt6-wayland)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
