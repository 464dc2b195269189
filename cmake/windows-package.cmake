# The Windows zip: the game, its default skin and a readme, all in one folder.
# The readme with Windows line ends, so that Notepad of any Windows version shows its lines.
configure_file(${PROJECT_SOURCE_DIR}/resources/windows-readme.txt ${PROJECT_BINARY_DIR}/readme.txt @ONLY
               NEWLINE_STYLE CRLF)
install(FILES ${PROJECT_BINARY_DIR}/readme.txt DESTINATION ${CMAKE_INSTALL_BINDIR})

set(CPACK_GENERATOR ZIP)
# Only what installs without a component goes into the zip: the player has no use for the skin maker.
set(CPACK_INSTALL_CMAKE_PROJECTS "${PROJECT_BINARY_DIR};${PROJECT_NAME};Unspecified;/")
set(CPACK_PACKAGE_NAME tavrik)
set(CPACK_PACKAGE_VENDOR Kestrova)
set(CPACK_PACKAGE_FILE_NAME "tavrik-${PROJECT_VERSION}-windows-x64")
# The player gets the game without its debug sections, which would more than double its size.
set(CPACK_STRIP_FILES ON)
# The zip unpacks into one folder named like the file.
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
include(CPack)
