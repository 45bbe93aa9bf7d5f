# oxa_module(NAME DEPS...) builds src/<folder> into a static library oxa_NAME
# from every .cpp in the calling folder. A folder without sources yet becomes
# an interface library so that dependants still link.
#
# The folders stack in layers, lowest first, in the order the top-level
# CMakeLists adds them: a module may link only modules added before it, and
# oxa_check_layers() then holds every #include to the modules it links.
function(oxa_module name)
  get_property(below GLOBAL PROPERTY OXA_MODULES)
  set(links "")
  foreach(dep ${ARGN})
    if(dep MATCHES "^oxa_(.+)$")
      if(NOT CMAKE_MATCH_1 IN_LIST below)
        message(FATAL_ERROR "oxa_${name} links ${dep}, which is not a layer below it")
      endif()
      list(APPEND links ${CMAKE_MATCH_1})
    endif()
  endforeach()
  list(JOIN links "," links)
  set_property(GLOBAL APPEND PROPERTY OXA_MODULES ${name})
  set_property(GLOBAL APPEND PROPERTY OXA_LAYERS "${name}:${links}")
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
  if(sources)
    add_library(oxa_${name} STATIC ${sources})
    target_include_directories(oxa_${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(oxa_${name} PUBLIC ${ARGN})
  else()
    add_library(oxa_${name} INTERFACE)
    target_include_directories(oxa_${name} INTERFACE ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(oxa_${name} INTERFACE ${ARGN})
  endif()
endfunction()

# Holds the includes of every src/ folder to the modules it links: at
# configure time, and again as the "layers" test (sources change between
# configures).
function(oxa_check_layers)
  get_property(layers GLOBAL PROPERTY OXA_LAYERS)
  set(SRC_DIR ${PROJECT_SOURCE_DIR}/src)
  set(OXA_LAYERS "${layers}")
  include(${PROJECT_SOURCE_DIR}/cmake/CheckLayers.cmake)
  if(OXA_TESTS)
    add_test(NAME layers COMMAND ${CMAKE_COMMAND} -DSRC_DIR=${SRC_DIR} "-DOXA_LAYERS=${layers}"
                                 -P ${PROJECT_SOURCE_DIR}/cmake/CheckLayers.cmake)
  endif()
endfunction()

# oxa_test(NAME DEPS...) builds tests/<folder>/*.cpp into test_NAME.
function(oxa_test name)
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(test_${name} ${sources})
  target_include_directories(test_${name} PRIVATE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(test_${name} PRIVATE ${ARGN} GTest::gtest GTest::gtest_main)
  target_compile_definitions(test_${name} PRIVATE
    OXA_SOURCE_DIR="${PROJECT_SOURCE_DIR}" OXA_BINARY_DIR="${PROJECT_BINARY_DIR}")
  # Parameterised cases are named by their index: most parameters print as raw bytes.
  gtest_discover_tests(test_${name} DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES
                       PROPERTIES LABELS ${name} TIMEOUT 300)  # a hang fails fast
endfunction()
