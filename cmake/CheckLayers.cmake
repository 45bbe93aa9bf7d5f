# Fails when a source of one src/ folder includes a header of a folder that
# its library does not link: the folders stack in layers, and an include that
# runs up (or sideways) would tie them into a knot again.
#
# Run by the configure step and by the "layers" test (cmake -P):
#   cmake -DSRC_DIR=<src> "-DOXA_LAYERS=platform:;media:platform;..." -P CheckLayers.cmake
# OXA_LAYERS lists each folder with the folders it may include (its links).
if(CMAKE_SCRIPT_MODE_FILE)
  cmake_minimum_required(VERSION 3.20)
endif()

set(offences "")
foreach(entry ${OXA_LAYERS})
  string(REPLACE ":" ";" parts "${entry}")
  list(GET parts 0 folder)
  string(REPLACE ":" ";" allowed "${entry}")
  string(REPLACE "," ";" allowed "${allowed}")
  file(GLOB files ${SRC_DIR}/${folder}/*.h ${SRC_DIR}/${folder}/*.cpp)
  foreach(file ${files})
    file(STRINGS ${file} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"[a-z_]+/")
    foreach(line ${includes})
      string(REGEX REPLACE "^[^\"]*\"([a-z_]+)/.*$" "\\1" target "${line}")
      if(NOT target IN_LIST allowed)
        file(RELATIVE_PATH shown ${SRC_DIR}/.. ${file})
        string(APPEND offences "\n  ${shown}: ${line}  (${folder} may include: ${allowed})")
      endif()
    endforeach()
  endforeach()
endforeach()
if(offences)
  message(FATAL_ERROR "Includes that break the layers of src/:${offences}")
endif()
