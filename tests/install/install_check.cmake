# Run by ctest: installs BUILD_DIR into PREFIX, lists what arrived, checks
# the files a user needs and plays the installed game headless.
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX}
                RESULT_VARIABLE status OUTPUT_QUIET)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${status}")
endif()

file(GLOB_RECURSE installed RELATIVE ${PREFIX} ${PREFIX}/*)
list(SORT installed)
list(JOIN installed "\n  " listing)
message(STATUS "installed:\n  ${listing}")

set(expected
    bin/oxaplay bin/oxftool bin/asdbtool
    share/man/man6/oxaplay.6
    share/applications/oxaplay.desktop
    share/icons/hicolor/scalable/apps/oxaplay.svg
    share/doc/oxaplay/LICENSE
    share/games/oxaplay/hello/hello.oxf)
if(EXISTS ${BUILD_DIR}/fontbake)
  list(APPEND expected bin/fontbake)
endif()
if(EXISTS ${BUILD_DIR}/games/demo/demo.oxf)
  list(APPEND expected share/games/oxaplay/demo/demo.oxf share/games/oxaplay/demo/demo.asdb
       share/games/oxaplay/demo/eng.lng share/games/oxaplay/demo/settings.ini)
endif()
foreach(file ${expected})
  if(NOT EXISTS ${PREFIX}/${file})
    message(FATAL_ERROR "not installed: ${file}")
  endif()
endforeach()
foreach(staging archive wav)
  if(EXISTS ${PREFIX}/share/games/oxaplay/demo/${staging})
    message(FATAL_ERROR "build staging folder installed: demo/${staging}")
  endif()
endforeach()

# The desktop entry starts the installed player on the installed game.
file(READ ${PREFIX}/share/applications/oxaplay.desktop desktop)
if(NOT desktop MATCHES "Exec=${PREFIX}/bin/oxaplay ${PREFIX}/share/games/oxaplay/demo/demo.oxf")
  message(FATAL_ERROR "desktop entry does not start the installed game:\n${desktop}")
endif()

set(game ${PREFIX}/share/games/oxaplay/hello/hello.oxf)
if(EXISTS ${PREFIX}/share/games/oxaplay/demo/demo.oxf)
  set(game ${PREFIX}/share/games/oxaplay/demo/demo.oxf)
endif()
execute_process(COMMAND ${PREFIX}/bin/oxaplay --headless --quiet --ticks 40 ${game}
                RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the installed player did not play ${game}: ${status}")
endif()
