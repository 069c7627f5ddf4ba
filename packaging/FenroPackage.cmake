# The Debian package: `make package` (cpack -G DEB in build/release). It holds whatever `cmake --install`
# installs, so every file with an install rule comes along by itself (a new target that installs belongs
# in fenro_package_contents below); its dependencies are read from the binaries by dpkg-shlibdeps.
# tests/install/check-package.sh builds it, unpacks it and runs lintian on it.
set(FENRO_PACKAGE_MAINTAINER "Fenro developers <fenro-devel@example.org>"
    CACHE STRING "Maintainer field of the Debian package")

# The documents Debian wants beside every package: the copyright and, for a native package, changelog.gz.
set(fenro_docdir ${CMAKE_INSTALL_DATADIR}/doc/fenro)
configure_file(${CMAKE_CURRENT_LIST_DIR}/changelog.in ${CMAKE_BINARY_DIR}/packaging/changelog @ONLY)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/packaging/changelog.gz
                   COMMAND gzip -9nc ${CMAKE_BINARY_DIR}/packaging/changelog > ${CMAKE_BINARY_DIR}/packaging/changelog.gz
                   DEPENDS ${CMAKE_BINARY_DIR}/packaging/changelog
                   VERBATIM)
add_custom_target(fenro_package_changelog ALL DEPENDS ${CMAKE_BINARY_DIR}/packaging/changelog.gz)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/copyright ${CMAKE_BINARY_DIR}/packaging/changelog.gz
        DESTINATION ${fenro_docdir})

# What the package holds, and nothing else: `make package` builds this target and then runs cpack, which
# builds nothing itself in a Ninja tree (the tests and benchmarks would take far longer than the package).
add_custom_target(fenro_package_contents)
add_dependencies(fenro_package_contents fenro-cli fenro-board-sim fenro_man_pages fenro_package_changelog)
if(FENRO_GUI)
    add_dependencies(fenro_package_contents Fenro fenro-cli-texts)
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME fenro)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT ${FENRO_PACKAGE_MAINTAINER})
# Synopsis, then the long description; CPack indents it and puts " ." between paragraphs.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "ROM programmer: read, burn, compare and blank-check ROM devices
Fenro drives a home-made ROM programmer board on a serial port. It reads a
device into a 64 KiB image buffer, burns a device from that buffer, compares
a device with it, checks that a device is blank, erases an electrically
erasable device and shows the buffer as a hex table. It loads, saves and
compares raw binary, Intel HEX and S-record image files.

The package holds the window (Fenro), the same operations from the command
line (fenro-cli) and a virtual programmer board on a pseudo-terminal
(fenro-board-sim) for trying everything without hardware.")
set(CPACK_DEBIAN_PACKAGE_SECTION electronics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
include(CPack)
