# Runs in the package's staging folder before CPack packs it: the caches that `cmake --install`
# refreshes for the installing machine (desktop database, icon cache) belong to the machine, and
# the system's own triggers rebuild them when the package is installed.
file(GLOB_RECURSE caches
  "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*/mimeinfo.cache"
  "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*/icon-theme.cache")
if(caches)
  file(REMOVE ${caches})
endif()
