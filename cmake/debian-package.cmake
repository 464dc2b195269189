# The Debian package: the game, its skin, the desktop's files and the documents Debian asks of every package.
include(${PROJECT_SOURCE_DIR}/cmake/compress.cmake)
set(TAVRIK_DEBIAN_DOCS ${CMAKE_INSTALL_DATADIR}/doc/tavrik)
install(FILES ${PROJECT_SOURCE_DIR}/resources/debian/copyright DESTINATION ${TAVRIK_DEBIAN_DOCS})
configure_file(${PROJECT_SOURCE_DIR}/resources/debian/changelog.in ${PROJECT_BINARY_DIR}/debian/changelog @ONLY)
tavrik_compress(debian_changelog ${PROJECT_BINARY_DIR}/debian/changelog ${PROJECT_BINARY_DIR}/debian/compressed
                changelog)
install(FILES ${changelog} DESTINATION ${TAVRIK_DEBIAN_DOCS})

set(CPACK_GENERATOR DEB)
# Only what installs without a component goes into the package: the player has no use for the skin maker.
set(CPACK_INSTALL_CMAKE_PROJECTS "${PROJECT_BINARY_DIR};${PROJECT_NAME};Unspecified;/")
set(CPACK_PACKAGE_NAME tavrik)
set(CPACK_PACKAGE_CONTACT "The Tavrik! team <tavrik@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "free-angle snake arcade game")
set(CPACK_PACKAGE_DESCRIPTION "\
A snake arcade game without a grid: the snake crawls at a steady pace in any
direction and turns for as long as an arrow key is held. Food makes it longer;
a wall or its own body ends the run, and a good run enters the ten-place
high-score table. Every picture, the font and the snake's colours come from an
exchangeable skin file.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://tavrik.example.org/)
# The libraries the game links are found by dpkg-shlibdeps, which names the packages that hold them.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
# Folders and control files with the modes Debian expects, whatever the umask of the build.
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
    WORLD_READ WORLD_EXECUTE)
include(CPack)
