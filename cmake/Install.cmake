# `make install` and the package: the programs in PREFIX/games as Debian's games are, the manual
# page in section 6, the menu entry with its icon, the AppStream data and the documents.
# The folders are cmake/InstallDirs.cmake's.
# The day this version was released, for the AppStream release and the changelog.
set(BLOXEN_RELEASE_DATE 2026-12-25)

install(TARGETS bloxen bloxen-classic RUNTIME DESTINATION ${BLOXEN_INSTALL_GAMESDIR})
if(TARGET bloxen_window)
  install(TARGETS bloxen_window LIBRARY DESTINATION ${BLOXEN_INSTALL_MODULEDIR})
endif()
install(FILES ${BLOXEN_MAN_DIR}/bloxen.6.gz ${BLOXEN_MAN_DIR}/bloxen-classic.6.gz
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
foreach(size ${BLOXEN_ICON_SIZES})
  install(FILES ${BLOXEN_ICON_DIR}/bloxen-${size}.png RENAME bloxen.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()

configure_file(${PROJECT_SOURCE_DIR}/data/bloxen.metainfo.xml.in
               ${CMAKE_BINARY_DIR}/data/bloxen.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/data/bloxen.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES README.md docs/KEY_SCRIPT.md data/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})

# The menu entry runs the program by its full path, which only the install knows (a package is
# installed under another prefix than `make install`); made straight in its place, since two
# installs of one build may run at once.
install(CODE "
  set(BLOXEN_INSTALL_FULL_GAMESDIR \"\${CMAKE_INSTALL_PREFIX}/${BLOXEN_INSTALL_GAMESDIR}\")
  set(entry \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/applications/bloxen.desktop\")
  message(STATUS \"Installing: \${entry}\")
  configure_file(${PROJECT_SOURCE_DIR}/data/bloxen.desktop.in \${entry} @ONLY)
  list(APPEND CMAKE_INSTALL_MANIFEST_FILES \${entry})
")
