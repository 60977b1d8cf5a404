# Read by cpack before it installs: the changelog is signed by the maintainer
# cpack packs for, also when given on its command line.
if(CPACK_GENERATOR STREQUAL "DEB")
  set(CHANGELOG_MAINTAINER "${CPACK_DEBIAN_PACKAGE_MAINTAINER}")
  set(CHANGELOG_SOURCE "${CPACK_SOLBECK_CHANGELOG_SOURCE}")
  set(CHANGELOG_OUT "${CPACK_SOLBECK_CHANGELOG}")
  include(${CMAKE_CURRENT_LIST_DIR}/Changelog.cmake)
endif()
