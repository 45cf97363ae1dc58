# Runs when ctest starts (a test include file of the test program's folder): lists the tests of one
# GoogleTest program and adds its CTest entries, so the engine, Qt and the template start once per
# entry instead of once per test. Included by the file mirav_gtest_suites() writes.
#
# MODE part (the default): <program>:part<k>, the program's tests in parts of at most PART_SIZE
# consecutive tests, so that few processes start and a parallel run still has enough entries to
# balance; the tests of the LONG suites (fresh database files, lock waits) get
# an entry each, <program>:<Suite.Test>, as they are the longest and gain nothing from a shared
# process. MODE suite: <program>:<suite>. MODE test: one entry (and one process) per test, named
# Suite.Test. MODE program: one entry for the whole program, named after it (with GTEST_SHUFFLE=1,
# every test in random order). The program's own output names the failing tests in every mode.
# In MODE part the tests of the SIDE suites (the journeys: mostly waiting on the program they drive)
# run side by side in the background, started by one entry, <program>:side-by-side
# (scripts/side-by-side), while the other entries run; each keeps an entry of its own,
# <program>:<Suite.Test>, run after all the others, that shows its result; selected alone
# (ctest -R), that entry runs its test itself.
# The test list is cached beside the entries and made again when the program changes.

# The file under LOGDIR that keeps the whole output of the entry <name> (scripts/test-entry): the
# name itself, with "%" and "/" escaped, so no two entries share one.
function(mirav_test_log_file out logdir name)
  string(REPLACE "%" "%25" file "${name}")
  string(REPLACE "/" "%2F" file "${file}")
  set(${out} "${logdir}/${file}.log" PARENT_SCOPE)
endfunction()

function(_mirav_suites_add out name filter exe env props)
  set(launch "")
  if(A_LAUNCH) # empty in a build folder not configured again since the launcher came
    mirav_test_log_file(log "${A_LOGDIR}" "${name}")
    set(launch "bash [==[${A_LAUNCH}]==] [==[${log}]==] ")
  endif()
  string(APPEND ${out}
    "add_test([==[${name}]==] ${launch}[==[${exe}]==] [==[--gtest_filter=${filter}]==])\n"
    "set_tests_properties([==[${name}]==] PROPERTIES ENVIRONMENT [==[${env}]==] ${props})\n")
  set(${out} "${${out}}" PARENT_SCOPE)
endfunction()

# The CTest entry <name> running the command line <command> (bracket-quoted arguments).
function(_mirav_command_add out name command env props)
  set(launch "")
  if(A_LAUNCH)
    mirav_test_log_file(log "${A_LOGDIR}" "${name}")
    set(launch "bash [==[${A_LAUNCH}]==] [==[${log}]==] ")
  endif()
  string(APPEND ${out}
    "add_test([==[${name}]==] ${launch}${command})\n"
    "set_tests_properties([==[${name}]==] PROPERTIES ENVIRONMENT [==[${env}]==] ${props})\n")
  set(${out} "${${out}}" PARENT_SCOPE)
endfunction()

function(mirav_gtest_suites_impl)
  cmake_parse_arguments(PARSE_ARGV 0 A "" "PROGRAM;EXE;CTEST_FILE;LIST_FILE;ENV;PROPS;ENTRY_PROPS;TIMEOUT;MODE;PART_SIZE;LONG;SIDE;SIDE_RUNNER;SIDE_DIR;LAUNCH;LOGDIR" "")
  # ENTRY_PROPS: PROPS of every entry but the result entries of the SIDE suites (cmake/Mirav.cmake,
  # mirav_entries_fixture).
  if(NOT DEFINED A_ENTRY_PROPS)
    set(A_ENTRY_PROPS "${A_PROPS}")
  endif()
  # LONG and SIDE: suite names separated by commas.
  string(REPLACE "," ";" A_LONG "${A_LONG}")
  string(REPLACE "," ";" A_SIDE "${A_SIDE}")
  if(NOT A_SIDE_RUNNER)
    set(A_SIDE "")
  endif()
  # The listing starts the program's main(): it must not need a display.
  set(ENV{QT_QPA_PLATFORM} offscreen)
  execute_process(COMMAND "${A_EXE}" --gtest_list_tests
                  WORKING_DIRECTORY "${CMAKE_CURRENT_LIST_DIR}"
                  TIMEOUT ${A_TIMEOUT}
                  OUTPUT_VARIABLE output ERROR_VARIABLE errors RESULT_VARIABLE rc)
  set(content "")
  if(NOT rc EQUAL 0)
    # A program that cannot list its tests is one failing entry, not a ctest that stops.
    set(launch "")
    if(A_LAUNCH)
      mirav_test_log_file(log "${A_LOGDIR}" "${A_PROGRAM}:list")
      set(launch "bash [==[${A_LAUNCH}]==] [==[${log}]==] ")
    endif()
    string(APPEND content
      "add_test([==[${A_PROGRAM}:list]==] ${launch}[==[${A_EXE}]==] --gtest_list_tests)\n"
      "set_tests_properties([==[${A_PROGRAM}:list]==] PROPERTIES ENVIRONMENT [==[${A_ENV}]==] ${A_ENTRY_PROPS})\n")
    file(WRITE "${A_CTEST_FILE}" "${content}")
    file(WRITE "${A_LIST_FILE}" "")
    return()
  endif()
  # Brackets in type or value comments would break the list handling below.
  string(REPLACE "[" "<" output "${output}")
  string(REPLACE "]" ">" output "${output}")
  string(REPLACE ";" "," output "${output}")
  string(REPLACE "\n" ";" lines "${output}")
  set(cur_suite "")
  set(names "")
  set(parted "")
  set(side "")
  foreach(line IN LISTS lines)
    string(REGEX REPLACE " +#.*$" "" line "${line}")
    if(line MATCHES "^([^ ].*)\\.$")
      set(cur_suite "${CMAKE_MATCH_1}")
      if(A_MODE STREQUAL "suite")
        _mirav_suites_add(content "${A_PROGRAM}:${cur_suite}" "${cur_suite}.*" "${A_EXE}" "${A_ENV}" "${A_ENTRY_PROPS}")
      endif()
    elseif(line MATCHES "^  ([^ ]+)$" AND cur_suite)
      set(full_name "${cur_suite}.${CMAKE_MATCH_1}")
      string(APPEND names "${full_name}\n")
      if(A_MODE STREQUAL "test")
        _mirav_suites_add(content "${full_name}" "${full_name}" "${A_EXE}" "${A_ENV}" "${A_ENTRY_PROPS}")
      elseif(A_MODE STREQUAL "part")
        list(FIND A_LONG "${cur_suite}" long_index)
        list(FIND A_SIDE "${cur_suite}" side_index)
        if(side_index GREATER -1)
          list(APPEND side "${full_name}")
        elseif(long_index GREATER -1)
          _mirav_suites_add(content "${A_PROGRAM}:${full_name}" "${full_name}" "${A_EXE}" "${A_ENV}" "${A_ENTRY_PROPS}")
        else()
          list(APPEND parted "${full_name}")
        endif()
      endif()
    endif()
  endforeach()
  list(LENGTH parted count)
  if(A_MODE STREQUAL "part" AND count GREATER 0)
    # Consecutive tests, so a suite stays whole where it can; each part names its tests in
    # --gtest_filter, so a test that starts its own program as a child is not bound to a part.
    math(EXPR parts "(${count} + ${A_PART_SIZE} - 1) / ${A_PART_SIZE}")
    math(EXPR size "(${count} + ${parts} - 1) / ${parts}")
    set(k 0)
    set(first 0)
    while(first LESS count)
      list(SUBLIST parted ${first} ${size} chunk)
      list(JOIN chunk ":" filter)
      _mirav_suites_add(content "${A_PROGRAM}:part${k}" "${filter}" "${A_EXE}" "${A_ENV}" "${A_ENTRY_PROPS}")
      math(EXPR k "${k} + 1")
      math(EXPR first "${first} + ${size}")
    endwhile()
  endif()
  if(A_MODE STREQUAL "part" AND side)
    set(runner "${A_PROGRAM}:side-by-side")
    list(JOIN side ":" filter)
    # The starting entry goes first (the highest cost, even on a build with no times of an
    # earlier run); the entries that show the results go after every other (a negative cost),
    # so that none holds a slot waiting for a test still running.
    _mirav_command_add(content "${runner}"
      "python3 [==[${A_SIDE_RUNNER}]==] start [==[${A_SIDE_DIR}]==] [==[${A_EXE}]==] [==[${filter}]==]"
      "${A_ENV}" "${A_PROPS} COST 1000000")
    foreach(full_name IN LISTS side)
      _mirav_command_add(content "${A_PROGRAM}:${full_name}"
        "python3 [==[${A_SIDE_RUNNER}]==] one [==[${A_SIDE_DIR}]==] [==[${A_EXE}]==] [==[${full_name}]==]"
        "${A_ENV}" "${A_PROPS} DEPENDS [==[${runner}]==] COST -1")
    endforeach()
  endif()
  if(A_MODE STREQUAL "program" AND names)
    _mirav_suites_add(content "${A_PROGRAM}" "*" "${A_EXE}" "${A_ENV}" "${A_ENTRY_PROPS}")
  endif()
  file(WRITE "${A_CTEST_FILE}" "${content}")
  file(WRITE "${A_LIST_FILE}" "${names}")
endfunction()
