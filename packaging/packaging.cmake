# The Debian package (`scripts/package`, or `cpack` in the build folder): what `cmake --install`
# puts into /usr, with the documentation Debian asks for. Its dependencies are computed from the
# installed programs and modules (dpkg-shlibdeps).
include(GNUInstallDirs)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quillmar)
set(CPACK_PACKAGE_VENDOR "The Quillmar developers")
set(CPACK_PACKAGE_CONTACT "Quillmar developers <packages@quillmar.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "workspace launcher for the desktop")
set(CPACK_PACKAGE_DESCRIPTION
  "Quillmar gathers the applications, websites and folders that belong to one
kind of work into a named workspace and opens all of them with one click:
from its window, from the desktop's search (GNOME Shell and KRunner), from a
pinned entry or from the command line.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# dpkg-shlibdeps finds the private modules' libraries too: they are looked up in the folder
# the program loads them from.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${CMAKE_BINARY_DIR}/bin)
# Found at run time rather than linked: the web process sandbox and the system's opener.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "bubblewrap, xdg-dbus-proxy, procps")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils")
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/without_machine_caches.cmake)

set(doc_dir ${CMAKE_INSTALL_DATADIR}/doc/quillmar)
configure_file(${CMAKE_CURRENT_LIST_DIR}/changelog.Debian.in ${CMAKE_BINARY_DIR}/packaging/changelog.Debian @ONLY)
execute_process(COMMAND gzip -9nf ${CMAKE_BINARY_DIR}/packaging/changelog.Debian)
install(FILES ${CMAKE_BINARY_DIR}/packaging/changelog.Debian.gz DESTINATION ${doc_dir})
install(FILES ${CMAKE_CURRENT_LIST_DIR}/copyright DESTINATION ${doc_dir})

include(CPack)
