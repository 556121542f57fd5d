# `cpack -G DEB` in a build folder makes the Debian package of what `cmake --install` installs, its
# dependencies read from the shared libraries the game links (dpkg-shlibdeps); `cpack --config
# CPackSourceConfig.cmake` makes the source tarball.
set(CPACK_PACKAGE_NAME ironvale)
set(CPACK_PACKAGE_VENDOR "The Ironvale developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Ironvale Case Simulator, a case-opening game")
set(CPACK_PACKAGE_DESCRIPTION "Open cases in a sliding roulette, collect, craft, trade and decorate the \
weapon skins of Ironvale, climb the ranks and the battle pass. The coins are the game's own: nothing is \
bought with real money.")
set(CPACK_PACKAGE_HOMEPAGE_URL ${PROJECT_HOMEPAGE_URL})
set(CPACK_PACKAGE_INSTALL_DIRECTORY ironvale)
set(CPACK_PACKAGE_FILE_NAME ironvale-${PROJECT_VERSION})
set(CPACK_STRIP_FILES ON)
set(IV_PACKAGE_MAINTAINER "The Ironvale developers <ironvale@example.org>" CACHE STRING
    "The Maintainer field of the Debian package")

set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${IV_PACKAGE_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The fonts are read from the system; links and notifications go through the desktop's own tools.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils, libnotify-bin")
# The pictures are PNGs already: a fast compression costs little size.
set(CPACK_DEBIAN_COMPRESSION_TYPE gzip)

set(CPACK_SOURCE_GENERATOR TGZ)
set(CPACK_SOURCE_PACKAGE_FILE_NAME ironvale-${PROJECT_VERSION})
set(CPACK_SOURCE_IGNORE_FILES "^${CMAKE_SOURCE_DIR}/build/" "/\\.git/" "/\\.git$" "/\\.cache/"
    "/compile_commands\\.json$" "~$" "\\.swp$")
include(CPack)
