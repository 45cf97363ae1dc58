# Shared helpers for the folders of the suite.

set(MIRAV_WARNINGS -Wall -Wextra -Wshadow -Wsuggest-override -Werror=return-type)

# mirav_library(NAME <target> [QT] SOURCES ... DEPS ...)
# One static library per folder. QT turns on a precompiled header of the common Qt headers.
function(mirav_library name)
  cmake_parse_arguments(ARG "QT" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  target_compile_options(${name} PRIVATE ${MIRAV_WARNINGS})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  if(ARG_QT)
    target_precompile_headers(${name} PRIVATE <QtCore> <QtGui> <QtWidgets>)
  endif()
endfunction()

# mirav_test(NAME <target> SOURCES ... DEPS ... [LABELS ...])
# One GoogleTest executable per folder; every test runs offscreen.
function(mirav_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;LABELS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_compile_options(${name} PRIVATE ${MIRAV_WARNINGS})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock)
  gtest_discover_tests(${name}
    DISCOVERY_TIMEOUT 60
    # One value per property: a list value would be split by the discovery script.
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
               ENVIRONMENT_MODIFICATION "MIRAV_TEST_OUTPUT=set:${CMAKE_BINARY_DIR}/test-output"
               LABELS "${ARG_LABELS}")
endfunction()
