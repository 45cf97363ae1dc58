# What keeps a clean build of the suite cheap in CPU time and disk:
#  - unity (jumbo) builds: the sources of one target are compiled in batches, so the Qt and
#    GoogleTest headers are parsed once per batch rather than once per file;
#  - optional (MIRAV_PCH) precompiled headers built once per kind (core, gui, widgets, tests), reused by every
#    target of that kind, instead of one per target;
#  - line tables instead of full debug information in RelWithDebInfo;
#  - a faster linker when one is installed, and test discovery when ctest runs, not after links;
#  - debug sections of the linked programs compressed: the hundred or so test and bench programs
#    each carry the line tables of all they link, most of the build's disk without it.

option(MIRAV_UNITY "Unity (jumbo) builds for the libraries and tests of the suite" ON)
set(MIRAV_UNITY_BATCH 8 CACHE STRING "Sources merged into one unity unit")
set(MIRAV_UNITY_OFF "" CACHE STRING
    "Semicolon list of folders (e.g. core;tests/core) or targets built file by file even with MIRAV_UNITY")
# Measured with unity builds on: the shared headers saved no CPU time and took 1 GB of disk.
option(MIRAV_PCH "Shared precompiled headers" OFF)
set(MIRAV_DEBUG_INFO "lines" CACHE STRING
    "Debug information of RelWithDebInfo: lines (file and line for stack traces) or full")
set_property(CACHE MIRAV_DEBUG_INFO PROPERTY STRINGS lines full)
set(MIRAV_TEST_OPTIMIZE "-O1" CACHE STRING
    "Optimisation of the test programs in RelWithDebInfo and Release (empty: as the product code)")
option(MIRAV_COMPRESS_DEBUG "Link programs with their debug sections compressed (zlib), where the linker can" ON)
set(MIRAV_LINKER "auto" CACHE STRING "Linker for -fuse-ld: auto (mold, then lld, then the default), or a name")

# moc of a target need not wait for the targets it links: no folder generates headers for another.
set(CMAKE_AUTOGEN_ORIGIN_DEPENDS OFF)

if(MIRAV_DEBUG_INFO STREQUAL "lines" AND CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
  foreach(lang C CXX)
    string(REGEX REPLACE "(^| )-g[0-9]?( |$)" "\\1-g1\\2"
           CMAKE_${lang}_FLAGS_RELWITHDEBINFO "${CMAKE_${lang}_FLAGS_RELWITHDEBINFO}")
  endforeach()
endif()

if(NOT MIRAV_LINKER STREQUAL "default")
  include(CheckLinkerFlag)
  if(MIRAV_LINKER STREQUAL "auto")
    set(_mirav_linkers mold lld)
  else()
    set(_mirav_linkers ${MIRAV_LINKER})
  endif()
  foreach(_ld IN LISTS _mirav_linkers)
    check_linker_flag(CXX "-fuse-ld=${_ld}" MIRAV_LINKER_${_ld}_WORKS)
    if(MIRAV_LINKER_${_ld}_WORKS)
      add_link_options(-fuse-ld=${_ld})
      message(STATUS "Linker: ${_ld}")
      break()
    endif()
  endforeach()
endif()

# gdb, addr2line and the sanitizers' symbolizer read compressed sections as they read plain ones;
# the link takes no longer (measured on the desktop program: 145 MB in 1.1 s, 77 MB in 1.0 s).
if(MIRAV_COMPRESS_DEBUG)
  include(CheckLinkerFlag)
  check_linker_flag(CXX "-Wl,--compress-debug-sections=zlib" MIRAV_LINKER_COMPRESSES_DEBUG)
  if(MIRAV_LINKER_COMPRESSES_DEBUG)
    add_link_options($<$<CONFIG:RelWithDebInfo,Debug>:-Wl,--compress-debug-sections=zlib>)
  endif()
endif()

# Holders of the shared precompiled headers. Each is compiled with the flags of the targets that
# reuse it; -Winvalid-pch in those targets reports a header that stopped matching.
if(MIRAV_PCH)
  set(_mirav_pch_dir ${CMAKE_BINARY_DIR}/mirav-pch)
  file(MAKE_DIRECTORY ${_mirav_pch_dir})
  file(CONFIGURE OUTPUT ${_mirav_pch_dir}/holder.cpp CONTENT "// Holds a shared precompiled header.\n")
  file(CONFIGURE OUTPUT ${_mirav_pch_dir}/main.cpp CONTENT "int main() { return 0; }\n")

  function(_mirav_pch_holder name kind)
    if(kind STREQUAL "test")
      # Tests are executables (position-independent executable code, not library code).
      add_executable(${name} EXCLUDE_FROM_ALL ${_mirav_pch_dir}/main.cpp)
    else()
      add_library(${name} STATIC EXCLUDE_FROM_ALL ${_mirav_pch_dir}/holder.cpp)
    endif()
    set_target_properties(${name} PROPERTIES AUTOMOC OFF AUTORCC OFF)
    target_compile_options(${name} PRIVATE ${MIRAV_WARNINGS})
    target_link_libraries(${name} PRIVATE ${ARGN})
    list(TRANSFORM ARGN REPLACE "^Qt6::(.*)$" "<Qt\\1>" OUTPUT_VARIABLE headers)
    list(FILTER headers INCLUDE REGEX "^<Qt")
    if(kind STREQUAL "test")
      target_compile_options(${name} PRIVATE ${MIRAV_TEST_OPTIMIZE_FLAGS})
      list(APPEND headers <gtest/gtest.h> <gmock/gmock.h>)
    endif()
    target_precompile_headers(${name} PRIVATE ${headers})
  endfunction()
endif()

if(MIRAV_TEST_OPTIMIZE)
  set(MIRAV_TEST_OPTIMIZE_FLAGS $<$<CONFIG:RelWithDebInfo,Release>:${MIRAV_TEST_OPTIMIZE}>)
else()
  set(MIRAV_TEST_OPTIMIZE_FLAGS "")
endif()

# moc runs for a target only when one of its sources, or the header of the same name beside it (the
# files moc itself would look at), declares a meta-object; the others skip the moc step and its
# extra compile. Adding Q_OBJECT to a target that had none takes a fresh cmake run.
function(_mirav_moc_only_where_needed name)
  get_target_property(sources ${name} SOURCES)
  set(files "")
  foreach(src IN LISTS sources)
    get_filename_component(path "${src}" ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
    get_filename_component(dir "${path}" DIRECTORY)
    get_filename_component(stem "${path}" NAME_WLE)
    list(APPEND files "${path}" "${dir}/${stem}.h")
  endforeach()
  list(REMOVE_DUPLICATES files)
  foreach(f IN LISTS files)
    if(EXISTS "${f}")
      file(STRINGS "${f}" hits REGEX "Q_OBJECT|Q_GADGET|Q_NAMESPACE" LIMIT_COUNT 1)
      if(hits)
        return()
      endif()
    endif()
  endforeach()
  set_target_properties(${name} PROPERTIES AUTOMOC OFF)
endfunction()

# mirav_build_speed(<target> PCH core|gui|widgets | TEST)
# Unity batches (unless the folder or target is in MIRAV_UNITY_OFF) and the shared precompiled
# header of its kind. TEST also sets the optimisation of the test programs.
function(mirav_build_speed name)
  cmake_parse_arguments(ARG "TEST" "PCH" "" ${ARGN})
  file(RELATIVE_PATH folder ${CMAKE_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  if(MIRAV_UNITY AND NOT folder IN_LIST MIRAV_UNITY_OFF AND NOT name IN_LIST MIRAV_UNITY_OFF)
    set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${MIRAV_UNITY_BATCH})
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
      # A source merged into a unity unit counts as a header to gcc, so a test fixture in an
      # unnamed namespace would be reported as if a header had declared it.
      target_compile_options(${name} PRIVATE -Wno-subobject-linkage)
    endif()
  endif()
  _mirav_moc_only_where_needed(${name})
  if(ARG_TEST)
    target_compile_options(${name} PRIVATE ${MIRAV_TEST_OPTIMIZE_FLAGS})
    set(ARG_PCH test)
  endif()
  if(MIRAV_PCH AND ARG_PCH)
    set(holder mirav_pch_${ARG_PCH})
    if(NOT TARGET ${holder})
      if(ARG_PCH STREQUAL "core")
        _mirav_pch_holder(${holder} lib Qt6::Core)
      elseif(ARG_PCH STREQUAL "gui")
        _mirav_pch_holder(${holder} lib Qt6::Core Qt6::Gui)
      elseif(ARG_PCH STREQUAL "widgets")
        _mirav_pch_holder(${holder} lib Qt6::Core Qt6::Gui Qt6::Widgets)
      elseif(ARG_PCH STREQUAL "test")
        _mirav_pch_holder(${holder} test Qt6::Core GTest::gtest GTest::gmock)
      else()
        message(FATAL_ERROR "mirav_build_speed: unknown precompiled header kind ${ARG_PCH}")
      endif()
    endif()
    set_target_properties(${name} PROPERTIES PRECOMPILE_HEADERS_REUSE_FROM ${holder})
    target_compile_options(${name} PRIVATE -Winvalid-pch)
  endif()
endfunction()
