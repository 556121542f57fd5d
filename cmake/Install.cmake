# What `cmake --install` puts under the prefix, in the GNU layout: the game in bin/, its authored and baked
# assets in share/ironvale/ (found relative to the game, so the prefix can move), a desktop entry, icons from
# 48 to 512 pixels and a scalable one, AppStream metainfo and the manual page.
set(IV_APP_ID com.ironvale.casesimulator)
set(IV_DATA_DESTINATION ${CMAKE_INSTALL_DATADIR}/ironvale)
install(TARGETS ironvale RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/assets/ DESTINATION ${IV_DATA_DESTINATION}/assets)
# The baker's stamp files only tell the build what is up to date; the desktop icons go to the icon theme.
install(DIRECTORY ${CMAKE_BINARY_DIR}/baked/ DESTINATION ${IV_DATA_DESTINATION}/baked
        PATTERN ".*.stamp" EXCLUDE PATTERN "AppIcon" EXCLUDE)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/ironvale.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
foreach(size 48 64 128 256 512)
  install(FILES ${CMAKE_BINARY_DIR}/baked/AppIcon/${size}x${size}/ironvale.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
install(FILES ${CMAKE_SOURCE_DIR}/packaging/ironvale.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

# The metainfo names this release; its screenshots are published where the distributor says.
set(IV_SCREENSHOT_URL "https://ironvale.example.org/screenshots" CACHE STRING
    "Where the AppStream metainfo's screenshots (packaging/screenshots/) are published")
set(IV_RELEASE_DATE 2027-01-04) # the day PROJECT_VERSION was released; a fixed date keeps builds reproducible
configure_file(${CMAKE_SOURCE_DIR}/packaging/ironvale.metainfo.xml.in ${CMAKE_BINARY_DIR}/${IV_APP_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/${IV_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The manual page is written from the game's own --help, so the two never disagree; a cross build, whose game
# cannot run here, goes without it.
if(NOT CMAKE_CROSSCOMPILING)
  set(iv_man ${CMAKE_BINARY_DIR}/ironvale.6)
  add_custom_command(OUTPUT ${iv_man}
    COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0 ${CMAKE_COMMAND} -DGAME=$<TARGET_FILE:ironvale>
            -DOUT=${iv_man} -DDATE=${IV_RELEASE_DATE} -P ${CMAKE_SOURCE_DIR}/cmake/ManPage.cmake
    DEPENDS ironvale ${CMAKE_SOURCE_DIR}/cmake/ManPage.cmake
    COMMENT "Writing the manual page from --help"
    VERBATIM)
  add_custom_target(iv_man ALL DEPENDS ${iv_man})
  install(FILES ${iv_man} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
endif()
