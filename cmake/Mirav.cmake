# Shared helpers for the folders of the suite.

# Warnings that point at real faults fail the build, on every target (add_compile_options) as
# well as in MIRAV_WARNINGS: an unsequenced i++, a value read before it is set, an else that
# binds to another if, an index past an array, a format that does not match its arguments, a
# function that ends without its value. GCC's maybe-uninitialized is not among them: GCC 12 at
# -O2 raises it on sound code (std::optional, std::regex: GCC bugs 80635 and 105562),
# so it stays a warning there; clang's sometimes-uninitialized, its sound counterpart, is an error.
set(MIRAV_FAULT_WARNINGS
    -Werror=sequence-point -Werror=uninitialized -Werror=dangling-else -Werror=array-bounds -Werror=format
    -Werror=return-type $<$<CXX_COMPILER_ID:Clang>:-Werror=sometimes-uninitialized>)
set(MIRAV_WARNINGS -Wall -Wextra -Wshadow -Wsuggest-override ${MIRAV_FAULT_WARNINGS})
add_compile_options(${MIRAV_FAULT_WARNINGS})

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
  set_property(GLOBAL APPEND PROPERTY MIRAV_CHECKED_TARGETS ${name})
  if(ARG_QT)
    mirav_build_speed(${name} PCH widgets)
  elseif(ARG_GUI)
    mirav_build_speed(${name} PCH gui)
  else()
    mirav_build_speed(${name} PCH core)
  endif()
endfunction()

# MIRAV_TEST_ENTRIES in the environment of ctest overrides it for one run (the entries are made
# when ctest starts), so the modes can be compared on one build.
set(MIRAV_TEST_ENTRIES "part" CACHE STRING
    "CTest entries of a GoogleTest program: part (parts of MIRAV_TEST_PART_SIZE tests), suite (one per test suite), test (one per test) or program")
set_property(CACHE MIRAV_TEST_ENTRIES PROPERTY STRINGS part suite test program)
set(MIRAV_TEST_PART_SIZE "60" CACHE STRING "Most tests in one CTest entry with MIRAV_TEST_ENTRIES=part")

# Every CTest entry runs through scripts/test-entry, which keeps its whole output in a file of its
# own under MIRAV_TEST_LOG_DIR (mirav_test_log_file) besides handing it to CTest.
set(MIRAV_TEST_LAUNCH "${CMAKE_SOURCE_DIR}/scripts/test-entry")
set(MIRAV_TEST_LOG_DIR "${CMAKE_BINARY_DIR}/test-output/log")
include(${CMAKE_SOURCE_DIR}/cmake/GTestSuites.cmake)

# CTest orders the entries by how deep a chain of entries depends on them first, and by COST
# only among those of one depth: an entry a fixture's cleanup waits for goes before every entry
# none waits for. The journeys' result entries are waited for by fbserver_stop; alone there, they
# would start before the plain entries and hold the slots while their journeys run in the
# background. So every other entry requires the fixture "mirav_entries", whose cleanup
# mirav_entries_done does nothing: all share one depth, the longest first and the result entries
# (COST -1) last. A fixture's own cleanup must not require it: that would put the entries it
# waits for a level deeper again.
function(mirav_entries_fixture)
  get_property(defined GLOBAL PROPERTY MIRAV_ENTRIES_FIXTURE)
  if(NOT defined)
    set_property(GLOBAL PROPERTY MIRAV_ENTRIES_FIXTURE ON)
    add_test(NAME mirav_entries_done COMMAND ${CMAKE_COMMAND} -E true)
    set_tests_properties(mirav_entries_done PROPERTIES FIXTURES_CLEANUP mirav_entries)
  endif()
endfunction()

# The test <name> of this folder requires mirav_entries unless it is a fixture's setup or cleanup;
# called once the folder is read, when its properties are all set.
function(_mirav_entry_requires name)
  get_test_property(${name} FIXTURES_SETUP setup)
  get_test_property(${name} FIXTURES_CLEANUP cleanup)
  if(NOT setup AND NOT cleanup)
    set_property(TEST ${name} APPEND PROPERTY FIXTURES_REQUIRED mirav_entries)
  endif()
endfunction()

# mirav_add_test(NAME <name> COMMAND <command> [arg...]): add_test through scripts/test-entry.
function(mirav_add_test)
  cmake_parse_arguments(ARG "" "NAME" "COMMAND" ${ARGN})
  mirav_test_log_file(log "${MIRAV_TEST_LOG_DIR}" "${ARG_NAME}")
  add_test(NAME ${ARG_NAME} COMMAND bash "${MIRAV_TEST_LAUNCH}" "${log}" ${ARG_COMMAND})
  mirav_entries_fixture()
  cmake_language(EVAL CODE "cmake_language(DEFER CALL _mirav_entry_requires [[${ARG_NAME}]])")
endfunction()

# The environment of every test program that CTest runs: one entry per variable.
set(MIRAV_TEST_ENVIRONMENT
    "QT_QPA_PLATFORM=offscreen"
    "MIRAV_TEST_OUTPUT=${CMAKE_BINARY_DIR}/test-output"
    # Scratch databases of a schema that a schema update keeps between runs (db/Schema.cpp).
    "MIRAV_SCHEMA_CACHE=${CMAKE_BINARY_DIR}/test-schema-cache")

# mirav_gtest_suites(<target> [ENVIRONMENT VAR=value ...] [PROPERTIES name value ...]
#                    [LONG_SUITES suite ...])
# CTest entries for the GoogleTest program <target>, found when ctest starts: by default parts of
# at most MIRAV_TEST_PART_SIZE tests, <target>:part<k>, each one process (one engine and Qt start);
# each test still makes its own database. The tests of LONG_SUITES (fresh database files, lock
# waits) get an entry each, <target>:<Suite.Test>. The tests of the suites the target's property
# MIRAV_SIDE_BY_SIDE_SUITES names run side by side in the background, started by the entry
# <target>:side-by-side, and each shows its result in an entry of its own that runs after all the
# others (cmake/GTestSuites.cmake). ENVIRONMENT is added to
# MIRAV_TEST_ENVIRONMENT; PROPERTIES go to every entry (fixtures, resource locks, labels).
function(mirav_gtest_suites name)
  cmake_parse_arguments(PARSE_ARGV 1 ARG "" "" "ENVIRONMENT;PROPERTIES;LONG_SUITES")
  list(JOIN ARG_LONG_SUITES "," long)
  set(env ${MIRAV_TEST_ENVIRONMENT} ${ARG_ENVIRONMENT})
  # props: of every entry; entry_props: the same with the fixture mirav_entries required too
  # (mirav_entries_fixture), of every entry but the journeys' result entries.
  set(props "")
  set(entry_props "")
  set(required "mirav_entries")
  set(key "")
  foreach(item IN LISTS ARG_PROPERTIES)
    if(key STREQUAL "")
      set(key "${item}")
    else()
      string(APPEND props " ${key} [=[${item}]=]")
      if(key STREQUAL "FIXTURES_REQUIRED")
        list(APPEND required ${item})
      else()
        string(APPEND entry_props " ${key} [=[${item}]=]")
      endif()
      set(key "")
    endif()
  endforeach()
  string(APPEND entry_props " FIXTURES_REQUIRED [=[${required}]=]")
  mirav_entries_fixture()
  set(base "${CMAKE_CURRENT_BINARY_DIR}/${name}_suites")
  string(CONCAT content
    "set(_mirav_mode [==[${MIRAV_TEST_ENTRIES}]==])\n"
    "if(DEFINED ENV{MIRAV_TEST_ENTRIES})\n"
    "  set(_mirav_mode \"\$ENV{MIRAV_TEST_ENTRIES}\")\n"
    "endif()\n"
    "set(_mirav_entries \"${base}-\${_mirav_mode}.cmake\")\n"
    "if(EXISTS [==[$<TARGET_FILE:${name}>]==])\n"
    "  if(NOT EXISTS \"\${_mirav_entries}\" OR\n"
    "     NOT \"\${_mirav_entries}\" IS_NEWER_THAN [==[$<TARGET_FILE:${name}>]==] OR\n"
    "     NOT \"\${_mirav_entries}\" IS_NEWER_THAN \"\${CMAKE_CURRENT_LIST_FILE}\" OR\n"
    "     NOT \"\${_mirav_entries}\" IS_NEWER_THAN [==[${CMAKE_SOURCE_DIR}/cmake/GTestSuites.cmake]==])\n"
    "    include([==[${CMAKE_SOURCE_DIR}/cmake/GTestSuites.cmake]==])\n"
    "    mirav_gtest_suites_impl(PROGRAM [==[${name}]==] EXE [==[$<TARGET_FILE:${name}>]==]\n"
    "      CTEST_FILE \"\${_mirav_entries}\" LIST_FILE [==[${base}.txt]==] TIMEOUT 60\n"
    "      MODE \"\${_mirav_mode}\" PART_SIZE [==[${MIRAV_TEST_PART_SIZE}]==] LONG [==[${long}]==]\n"
    "      SIDE [==[$<JOIN:$<TARGET_PROPERTY:${name},MIRAV_SIDE_BY_SIDE_SUITES>,,>]==]\n"
    "      SIDE_RUNNER [==[${CMAKE_SOURCE_DIR}/scripts/side-by-side]==]\n"
    "      SIDE_DIR [==[${CMAKE_BINARY_DIR}/test-output/side-by-side/${name}]==]\n"
    "      ENV [==[${env}]==] PROPS [==[${props}]==] ENTRY_PROPS [==[${entry_props}]==]\n"
    "      LAUNCH [==[${MIRAV_TEST_LAUNCH}]==] LOGDIR [==[${MIRAV_TEST_LOG_DIR}]==])\n"
    "  endif()\n"
    "  include(\"\${_mirav_entries}\")\n"
    "else()\n"
    "  add_test([==[${name}:NOT_BUILT]==] bash [==[${MIRAV_TEST_LAUNCH}]==]\n"
    "           [==[${MIRAV_TEST_LOG_DIR}/${name}:NOT_BUILT.log]==] [==[${name}_NOT_BUILT]==])\n"
    "endif()\n")
  file(GENERATE OUTPUT "${base}_include.cmake" CONTENT "${content}")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${base}_include.cmake")
endfunction()

# mirav_test(NAME <target> SOURCES ... DEPS ... [LABELS ...] [LONG_SUITES ...] [ENVIRONMENT ...]
#            [PROPERTIES ...])
# One GoogleTest executable per folder; every test runs offscreen. ENVIRONMENT and PROPERTIES go to
# every entry, as in mirav_gtest_suites.
function(mirav_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;LABELS;LONG_SUITES;ENVIRONMENT;PROPERTIES" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_compile_options(${name} PRIVATE ${MIRAV_WARNINGS})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock)
  set_property(GLOBAL APPEND PROPERTY MIRAV_CHECKED_TARGETS ${name})
  target_compile_definitions(${name} PRIVATE MIRAV_TEST_FONTCONFIG="${CMAKE_SOURCE_DIR}/tests/support/fonts.conf")
  mirav_build_speed(${name} TEST)
  set(props ${ARG_PROPERTIES})
  if(ARG_LABELS)
    list(APPEND props LABELS "${ARG_LABELS}")
  endif()
  mirav_gtest_suites(${name} ENVIRONMENT ${ARG_ENVIRONMENT} PROPERTIES ${props} LONG_SUITES ${ARG_LONG_SUITES})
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
    mirav_add_test(NAME mariadb_start COMMAND bash "${CMAKE_SOURCE_DIR}/scripts/mariadbserver" start "${dir}")
    mirav_add_test(NAME mariadb_stop COMMAND bash "${CMAKE_SOURCE_DIR}/scripts/mariadbserver" stop "${dir}")
    set_tests_properties(mariadb_start PROPERTIES FIXTURES_SETUP mariadb)
    set_tests_properties(mariadb_stop PROPERTIES FIXTURES_CLEANUP mariadb)
  endif()
  mirav_gtest_suites(${name} ENVIRONMENT "MIRAV_TEST_MARIADB=${dir}"
                     PROPERTIES FIXTURES_REQUIRED mariadb RESOURCE_LOCK mariadb_database)
endfunction()

# mirav_program(<target>): a program of the suite; its includes are checked like a library's.
function(mirav_program name)
  set_property(GLOBAL APPEND PROPERTY MIRAV_CHECKED_TARGETS ${name})
  set_property(GLOBAL APPEND PROPERTY MIRAV_PROGRAM_TARGETS ${name})
endfunction()

# Writes build/mirav-deps.txt for scripts/depcheck: per checked target, its folder, its sources
# and the targets it links, as the build has them once every folder was read.
function(mirav_write_dependency_manifest)
  get_property(targets GLOBAL PROPERTY MIRAV_CHECKED_TARGETS)
  get_property(programs GLOBAL PROPERTY MIRAV_PROGRAM_TARGETS)
  set(content "")
  foreach(t IN LISTS targets)
    get_target_property(dir ${t} SOURCE_DIR)
    set(kind library)
    if(t IN_LIST programs)
      set(kind program)
    endif()
    string(APPEND content "target ${t}\nkind ${kind}\ndir ${dir}\n"
      "sources $<JOIN:$<TARGET_PROPERTY:${t},SOURCES>,|>\n"
      "links $<JOIN:$<TARGET_PROPERTY:${t},LINK_LIBRARIES>,|>\n")
  endforeach()
  file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/mirav-deps.txt CONTENT "${content}")
endfunction()

# mirav_form_files(<target>): the form files (*.dfm) of the folder, its own and those of its forms/,
# compiled into <target> as the resources :/forms/<folder>/<file>.dfm that vcl::LoadFormFile reads
# (pos/cadVendaMercadoU.dfm is :/forms/pos/cadVendaMercadoU.dfm, sales/forms/CadVendaU.dfm is
# :/forms/sales/CadVendaU.dfm); the programs and tests that link <target> carry them.
function(mirav_form_files name)
  file(GLOB forms CONFIGURE_DEPENDS RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/*.dfm
       ${CMAKE_CURRENT_SOURCE_DIR}/forms/*.dfm)
  if(forms)
    set(names "")
    foreach(form IN LISTS forms)
      get_filename_component(file ${form} NAME)
      if(file IN_LIST names)
        message(FATAL_ERROR "${CMAKE_CURRENT_SOURCE_DIR}: two form files named ${file}")
      endif()
      list(APPEND names ${file})
      set_source_files_properties(${form} PROPERTIES QT_RESOURCE_ALIAS ${file})
    endforeach()
    file(RELATIVE_PATH folder ${CMAKE_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
    string(MAKE_C_IDENTIFIER "${folder}_forms" resource)
    qt_add_resources(${name} ${resource} PREFIX /forms/${folder} FILES ${forms})
  endif()
endfunction()
