# bloxen_test(NAME SOURCES... LIBS ...): one GoogleTest executable, registered with CTest.
function(bloxen_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main GTest::gmock)
  # Tests share helpers such as tests/support/fake_host.h.
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  # Parameterised tests are named by their name generators, never by the bytes of their values.
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES PROPERTIES TIMEOUT 120)
endfunction()

# bloxen_script_test(NAME SECONDS COMMAND ... [PROPERTIES ...]): a test script that starts
# programs of its own (tmux, Xvfb, the game). At ctest's timeout it would die by SIGKILL, which
# runs no exit trap; `timeout` sends it SIGTERM 20 s before, so that it stops what it started and
# removes its files itself.
function(bloxen_script_test name seconds)
  cmake_parse_arguments(ARG "" "" "COMMAND;PROPERTIES" ${ARGN})
  math(EXPR bound "${seconds} - 20")
  add_test(NAME ${name} COMMAND timeout --foreground --kill-after=10 ${bound} ${ARG_COMMAND})
  set_tests_properties(${name} PROPERTIES TIMEOUT ${seconds} ${ARG_PROPERTIES})
endfunction()

# bloxen_real_host_test(NAME SECONDS COMMAND ...): a script test of a real host (tmux, Xvfb),
# alone on the machine, as a player's session would be; status 77 (its tools missing) skips it.
function(bloxen_real_host_test name seconds)
  cmake_parse_arguments(ARG "" "" "COMMAND" ${ARGN})
  bloxen_script_test(${name} ${seconds} COMMAND ${ARG_COMMAND}
    PROPERTIES SKIP_RETURN_CODE 77 RUN_SERIAL TRUE)
endfunction()

# bloxen_library(NAME [DEPS ...] [SOURCES ...] [EXCLUDE ...]): a static library of every .cpp file
# in the calling folder but the EXCLUDE ones (and any SOURCES given), with src/ on the include path.
function(bloxen_library name)
  cmake_parse_arguments(ARG "" "" "DEPS;SOURCES;EXCLUDE" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  foreach(excluded ${ARG_EXCLUDE})
    list(REMOVE_ITEM sources ${CMAKE_CURRENT_SOURCE_DIR}/${excluded})
  endforeach()
  add_library(${name} STATIC ${sources} ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
endfunction()
