# What `cmake --install` puts under the prefix: the game in bin/, its authored and baked assets in
# share/ironvale/ (where the game looks first, relative to itself), a desktop entry and an icon.
install(TARGETS ironvale RUNTIME DESTINATION bin)
install(DIRECTORY ${CMAKE_SOURCE_DIR}/assets/ DESTINATION share/ironvale/assets)
# The baker's stamp files only tell the build what is up to date.
install(DIRECTORY ${CMAKE_BINARY_DIR}/baked/ DESTINATION share/ironvale/baked PATTERN ".*.stamp" EXCLUDE)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/ironvale.desktop DESTINATION share/applications)
install(FILES ${CMAKE_BINARY_DIR}/baked/Sprites/UI/iconGift.png DESTINATION share/icons/hicolor/256x256/apps
        RENAME ironvale.png)
