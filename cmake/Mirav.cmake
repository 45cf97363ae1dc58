# Shared helpers for the folders of the suite.

set(MIRAV_WARNINGS -Wall -Wextra -Wshadow -Wsuggest-override -Werror=return-type)

include(cmake/BuildSpeed.cmake)

# mirav_library(NAME <target> [QT|GUI] SOURCES ... DEPS ...)
# One static library per folder. QT marks a library whose sources use the widgets, GUI one that
# paints without widgets: each shares the precompiled headers of its kind (Qt Core by default).
function(mirav_library name)
  cmake_parse_arguments(ARG "QT;GUI" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  target_compile_options(${name} PRIVATE ${MIRAV_WARNINGS})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  if(ARG_QT)
    mirav_build_speed(${name} PCH widgets)
  elseif(ARG_GUI)
    mirav_build_speed(${name} PCH gui)
  else()
    mirav_build_speed(${name} PCH core)
  endif()
endfunction()

# mirav_test(NAME <target> SOURCES ... DEPS ... [LABELS ...])
# One GoogleTest executable per folder; every test runs offscreen.
function(mirav_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;LABELS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_compile_options(${name} PRIVATE ${MIRAV_WARNINGS})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock)
  target_compile_definitions(${name} PRIVATE MIRAV_TEST_FONTCONFIG="${CMAKE_SOURCE_DIR}/tests/support/fonts.conf")
  mirav_build_speed(${name} TEST)
  gtest_discover_tests(${name}
    DISCOVERY_TIMEOUT 60
    # Listing the tests when ctest starts, not after every link: a build that is not tested pays
    # nothing for it.
    DISCOVERY_MODE PRE_TEST
    # One value per property: a list value would be split by the discovery script.
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
               ENVIRONMENT_MODIFICATION "MIRAV_TEST_OUTPUT=set:${CMAKE_BINARY_DIR}/test-output"
               LABELS "${ARG_LABELS}")
endfunction()

# mirav_mariadb_tests(<target>): the tests of <target> need the private MariaDB server of
# scripts/mariadbserver (loopback, TLS only, the loyalty points database and two installation
# accounts), which CTest starts before the first of them and stops after the last; its folder
# reaches the tests in MIRAV_TEST_MARIADB. They run one at a time, as they share its database.
function(mirav_mariadb_tests name)
  set(dir "${CMAKE_BINARY_DIR}/test-mariadb")
  get_property(defined GLOBAL PROPERTY MIRAV_MARIADB_FIXTURE)
  if(NOT defined)
    set_property(GLOBAL PROPERTY MIRAV_MARIADB_FIXTURE ON)
    add_test(NAME mariadb_start COMMAND bash "${CMAKE_SOURCE_DIR}/scripts/mariadbserver" start "${dir}")
    add_test(NAME mariadb_stop COMMAND bash "${CMAKE_SOURCE_DIR}/scripts/mariadbserver" stop "${dir}")
    set_tests_properties(mariadb_start PROPERTIES FIXTURES_SETUP mariadb)
    set_tests_properties(mariadb_stop PROPERTIES FIXTURES_CLEANUP mariadb)
  endif()
  gtest_discover_tests(${name}
    DISCOVERY_TIMEOUT 60
    DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
               ENVIRONMENT_MODIFICATION "MIRAV_TEST_MARIADB=set:${dir}"
               FIXTURES_REQUIRED mariadb
               RESOURCE_LOCK mariadb_database)
endfunction()
