# cmake --install: the player and the tools, the bundled games (what their
# build produced, without the staging folders), a man page, a desktop entry
# and an icon. Installed games are read-only for players: the player then
# keeps settings and saves in the per-user data folder.
include(GNUInstallDirs)

set(OXA_GAMES_DIR ${CMAKE_INSTALL_DATADIR}/games/oxaplay)

install(TARGETS oxaplay oxftool asdbtool RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
if(TARGET fontbake)
  install(TARGETS fontbake RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()

foreach(game hello demo)
  if(TARGET game_${game})
    install(DIRECTORY ${PROJECT_BINARY_DIR}/games/${game}/ DESTINATION ${OXA_GAMES_DIR}/${game}
            PATTERN archive EXCLUDE
            PATTERN wav EXCLUDE
            PATTERN fonts EXCLUDE
            PATTERN "oxa.err" EXCLUDE
            PATTERN "temp.an" EXCLUDE
            PATTERN "screenshot-*" EXCLUDE)
  endif()
endforeach()

# The man page and the desktop entry name installed paths: they are filled
# in at install time, so that "cmake --install --prefix DIR" gets them right.
install(CODE "
  set(OXA_BIN \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}\")
  set(OXA_GAMES \"\${CMAKE_INSTALL_PREFIX}/${OXA_GAMES_DIR}\")
  configure_file(${PROJECT_SOURCE_DIR}/dist/oxaplay.desktop.in ${PROJECT_BINARY_DIR}/oxaplay.desktop @ONLY)
  configure_file(${PROJECT_SOURCE_DIR}/dist/oxaplay.6 ${PROJECT_BINARY_DIR}/oxaplay.6 @ONLY)
")
install(FILES ${PROJECT_BINARY_DIR}/oxaplay.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${PROJECT_BINARY_DIR}/oxaplay.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/dist/oxaplay.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION ${CMAKE_INSTALL_DOCDIR})
