# Installing Karvo like any other application (cmake --install) and its
# Debian package (cpack -G DEB).
include(GNUInstallDirs)

set(KARVO_VERSION 0.1.0)
set(KARVO_INSTALL_DATA ${CMAKE_INSTALL_DATADIR}/karvo)
# The installed program looks for its data at this path from its own folder.
file(RELATIVE_PATH KARVO_DATA_FROM_PROGRAM /prefix/${CMAKE_INSTALL_BINDIR} /prefix/${KARVO_INSTALL_DATA})
target_compile_definitions(karvo PRIVATE KARVO_DATA_FROM_PROGRAM="${KARVO_DATA_FROM_PROGRAM}")

# The manual page and the changelog are installed compressed, without a
# time stamp, so that the package is the same from one build to the next.
set(KARVO_PACKAGING ${CMAKE_SOURCE_DIR}/packaging)
set(KARVO_PACKAGING_OUT ${CMAKE_BINARY_DIR}/packaging)
add_custom_command(
  OUTPUT ${KARVO_PACKAGING_OUT}/karvo.1.gz ${KARVO_PACKAGING_OUT}/changelog.gz
  COMMAND ${CMAKE_COMMAND} -E make_directory ${KARVO_PACKAGING_OUT}
  COMMAND gzip -9n -c ${KARVO_PACKAGING}/karvo.1 > ${KARVO_PACKAGING_OUT}/karvo.1.gz
  COMMAND gzip -9n -c ${KARVO_PACKAGING}/changelog > ${KARVO_PACKAGING_OUT}/changelog.gz
  DEPENDS ${KARVO_PACKAGING}/karvo.1 ${KARVO_PACKAGING}/changelog
  VERBATIM)
add_custom_target(karvo_packaging_files ALL DEPENDS ${KARVO_PACKAGING_OUT}/karvo.1.gz ${KARVO_PACKAGING_OUT}/changelog.gz)

install(TARGETS karvo RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# What a new device gets; the ".keep" files only make git keep empty folders.
install(DIRECTORY ${CMAKE_SOURCE_DIR}/data/ DESTINATION ${KARVO_INSTALL_DATA}
        PATTERN ".keep" EXCLUDE PATTERN "*.py" EXCLUDE)
install(FILES ${KARVO_PACKAGING}/karvo.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${KARVO_PACKAGING}/karvo.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${KARVO_PACKAGING}/karvo.png DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/48x48/apps)
install(FILES ${KARVO_PACKAGING_OUT}/karvo.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${KARVO_PACKAGING_OUT}/changelog.gz ${KARVO_PACKAGING}/copyright
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/karvo)
install(FILES ${KARVO_PACKAGING}/lintian-overrides DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides
        RENAME karvo)

set(CPACK_PACKAGE_NAME karvo)
set(CPACK_PACKAGE_VERSION ${KARVO_VERSION})
set(CPACK_PACKAGE_VENDOR "Karvo developers")
set(CPACK_PACKAGE_CONTACT "Karvo developers <karvo@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "two-pane file manager for stylus-operated handhelds")
set(CPACK_PACKAGE_INSTALL_DIRECTORY karvo)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Karvo developers <karvo@example.org>")
# CPack writes the summary as the synopsis and indents these lines itself.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Karvo shows two panes of files on a small handheld screen and works them
with the stylus: views, sort orders, marking by tap, drag and mask, copy
and move with progress and overwrite questions, delete, rename, find,
bookmarks and colour schemes.
.
It runs in an emulated handheld, in a window on the desktop, and shows
the home folder and the removable media as the device's storage cards.")
# The libraries the program links, as dpkg-shlibdeps finds them, and the
# fonts it falls back to.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation2, fonts-dejavu-core, fonts-wqy-microhei")
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
include(CPack)

# The package installed and removed in a clean chroot (root and debootstrap
# needed; skipped elsewhere). The sanitizer build is not packaged.
if(KARVO_TESTS AND NOT KARVO_SANITIZE)
  add_test(NAME packaging/DebPackage.InstallsRunsAndRemovesInACleanChroot
           COMMAND ${CMAKE_SOURCE_DIR}/tests/packaging/deb_package_test.sh ${CMAKE_BINARY_DIR})
  set_tests_properties(packaging/DebPackage.InstallsRunsAndRemovesInACleanChroot PROPERTIES SKIP_RETURN_CODE 77
                       TIMEOUT 900)
endif()
