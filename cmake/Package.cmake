# `make package`: a Debian package of what `make install` installs, under /usr, depending on the
# packages of the libraries its programs link (found by dpkg-shlibdeps).
set(BLOXEN_PACKAGE_MAINTAINER "The BLOXEN developers <bloxen@example.org>"
    CACHE STRING "The package's Maintainer field")

# The changelog that a Debian package carries, one entry for this version.
execute_process(COMMAND date -u -R -d ${BLOXEN_RELEASE_DATE}
                OUTPUT_VARIABLE BLOXEN_RELEASE_DATE_RFC2822 OUTPUT_STRIP_TRAILING_WHITESPACE
                COMMAND_ERROR_IS_FATAL ANY)
configure_file(${PROJECT_SOURCE_DIR}/data/changelog.in ${CMAKE_BINARY_DIR}/data/changelog @ONLY)
add_custom_command(
  OUTPUT ${CMAKE_BINARY_DIR}/data/changelog.gz
  COMMAND gzip -9 -n -k -f ${CMAKE_BINARY_DIR}/data/changelog
  DEPENDS ${CMAKE_BINARY_DIR}/data/changelog)
add_custom_target(changelog ALL DEPENDS ${CMAKE_BINARY_DIR}/data/changelog.gz)
install(FILES ${CMAKE_BINARY_DIR}/data/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME bloxen)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_CONTACT ${BLOXEN_PACKAGE_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "falling-block puzzle game for one to three players at one keyboard")
# Lines of at most 80 characters, as Debian asks.
string(JOIN "\n" CPACK_DEBIAN_PACKAGE_DESCRIPTION
  "A falling-block puzzle game for the PC colour text screen. Each player has a"
  "well of ten columns; pieces of one to five cells fall into it, and every row a"
  "piece completes is removed and scored. Nine modes, wells of 5 to 30 rows, rows"
  "pushed into the other players' wells, and the ten best results of each mode"
  "kept with the players' names."
  "."
  "It plays in a window, drawn as a VGA draws its text screen, or in a terminal.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The programs load libpng only when a key script writes a picture, so shlibdeps cannot see it.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libpng16-16")
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
include(CPack)
