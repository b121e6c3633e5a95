# Desktop installation and packages.
#   cmake --install build --prefix P   bin/quillby, share/quillby/{assets,config}, the menu entry
#                                      and the icon
#   (cd build && cpack -G DEB)         a .deb of the same files under /usr
# The installed game finds its assets at bin/../share/quillby/assets (Resources::FindAssetsRoot).
install(TARGETS quillby RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/assets/ DESTINATION ${CMAKE_INSTALL_DATADIR}/quillby/assets
  PATTERN "README.md" EXCLUDE)
install(FILES ${CMAKE_SOURCE_DIR}/config/settings.json DESTINATION ${CMAKE_INSTALL_DATADIR}/quillby/config)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/linux/quillby.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/linux/quillby.svg
  DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
# The same icon at 256 px, rasterized by SDL_image (the game's own picture loader) for menus that
# take no SVG.
install(FILES ${CMAKE_CURRENT_LIST_DIR}/linux/quillby-256.png
  DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps RENAME quillby.png)

set(CPACK_PACKAGE_NAME quillby)
set(CPACK_PACKAGE_VENDOR "Quillby")
set(CPACK_PACKAGE_CONTACT "Quillby developers <support@quillby.example.com>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Quillby, a casual puzzle game: slide and merge rides to grow a park")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The run-time libraries (SDL2 and its satellites, ICU, curl, ...) from the binary's own links.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
include(CPack)
