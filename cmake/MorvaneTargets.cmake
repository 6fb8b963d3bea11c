# Helpers shared by every target of the project.

# Warnings as errors for our own code; outside headers are included as system headers.
# GCC 12 reports false -Wrestrict ("literal" + std::string&&) and -Wmaybe-uninitialized
# (std::optional members) warnings in optimised builds.
function(morvane_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Werror)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${target} PRIVATE -Wno-restrict -Wno-maybe-uninitialized)
  endif()
endfunction()

# morvane_layer(NAME <target> GLOBS <patterns...> [EXCLUDE <regex...>] [LINKS <libs...>])
# Makes one static, position-independent library from the sources that the patterns
# find under src/. Sources are found by pattern so that a new file needs no edit here.
function(morvane_layer)
  cmake_parse_arguments(L "" "NAME" "GLOBS;EXCLUDE;LINKS" ${ARGN})
  set(sources)
  foreach(pattern IN LISTS L_GLOBS)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/${pattern})
    list(APPEND sources ${found})
  endforeach()
  foreach(regex IN LISTS L_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "${regex}")
  endforeach()
  list(FILTER sources INCLUDE REGEX "\\.(cpp|h|def)$")
  add_library(${L_NAME} STATIC ${sources} ${PROJECT_SOURCE_DIR}/cmake/empty.cpp)
  target_include_directories(${L_NAME} PUBLIC ${PROJECT_SOURCE_DIR}/src ${PROJECT_BINARY_DIR}/src)
  target_link_libraries(${L_NAME} PUBLIC ${L_LINKS})
  morvane_warnings(${L_NAME})
  # Qt's moc step does not notice headers that a re-glob adds (its timestamp depends on
  # them only for ordering), so a changed source list removes the timestamp.
  list(JOIN sources "\n" source_list)
  set(list_file ${PROJECT_BINARY_DIR}/layers/${L_NAME}.sources)
  set(previous "")
  if(EXISTS ${list_file})
    file(READ ${list_file} previous)
  endif()
  if(NOT previous STREQUAL "${source_list}\n")
    file(WRITE ${list_file} "${source_list}\n")
    file(REMOVE ${CMAKE_CURRENT_BINARY_DIR}/${L_NAME}_autogen/timestamp)
  endif()
endfunction()

# morvane_resources(TARGET <target> NAME <name> PREFIX <prefix> FILES <paths...>
#                   [OPTIONS <rcc options...>])
# Embeds the files into the target as Qt resources under the prefix, each by its own file
# name; the program reads them after Q_INIT_RESOURCE(<name>). The resource file is written
# into the build tree, never committed.
function(morvane_resources)
  cmake_parse_arguments(R "" "TARGET;NAME;PREFIX" "FILES;OPTIONS" ${ARGN})
  set(entries "")
  foreach(path IN LISTS R_FILES)
    get_filename_component(alias ${path} NAME)
    string(APPEND entries "    <file alias=\"${alias}\">${path}</file>\n")
  endforeach()
  set(qrc ${PROJECT_BINARY_DIR}/resources/${R_NAME}.qrc)
  file(CONFIGURE OUTPUT ${qrc} CONTENT
    "<RCC>\n  <qresource prefix=\"${R_PREFIX}\">\n${entries}  </qresource>\n</RCC>\n")
  if(R_OPTIONS)
    qt6_add_resources(sources ${qrc} OPTIONS ${R_OPTIONS})
  else()
    qt6_add_resources(sources ${qrc})
  endif()
  # rcc's generated code is not ours to keep free of warnings.
  set_source_files_properties(${sources} PROPERTIES COMPILE_OPTIONS "-w")
  target_sources(${R_TARGET} PRIVATE ${sources})
endfunction()

# morvane_tests(NAME <target> LABEL <label> GLOBS <patterns...> [EXCLUDE <regex...>]
#               [LINKS <libs...>] [PROPERTIES <property value...>] [QT])
# One test program per layer from the *_test.cpp files that the patterns find under
# tests/; every test in it carries the layer's label for ctest -L, and the further test
# properties given. The test mains set the zone and the Qt platform themselves.
function(morvane_tests)
  cmake_parse_arguments(T "QT" "NAME;LABEL;TEST_FILTER" "GLOBS;EXCLUDE;LINKS;PROPERTIES" ${ARGN})
  set(sources)
  foreach(pattern IN LISTS T_GLOBS)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/${pattern})
    list(APPEND sources ${found})
  endforeach()
  foreach(regex IN LISTS T_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "${regex}")
  endforeach()
  if(NOT sources)
    return()
  endif()
  if(T_QT)
    set(main ${PROJECT_SOURCE_DIR}/tests/support/qt_test_main.cpp)
  else()
    set(main ${PROJECT_SOURCE_DIR}/tests/support/test_main.cpp)
  endif()
  add_executable(${T_NAME} ${sources} ${main})
  target_link_libraries(${T_NAME} PRIVATE ${T_LINKS} morvane_test_support GTest::gtest GTest::gmock)
  target_include_directories(${T_NAME} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  target_compile_definitions(${T_NAME} PRIVATE
    MORVANE_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    MORVANE_BINARY_DIR="${PROJECT_BINARY_DIR}"
    MORVANE_PYTHON3="${MORVANE_PYTHON3}")
  morvane_warnings(${T_NAME})
  # Under the sanitizers a test program is linked at a fixed address: as a position-independent
  # program the loader writes every one of the sanitizers' site records (a gigabyte of them in
  # the program of the screens) on start, and each of ctest's parallel processes holds its own
  # copy; at a fixed address they stay shared pages of the file until one is written.
  if(MORVANE_SANITIZE)
    target_link_options(${T_NAME} PRIVATE -no-pie)
  endif()
  # TEST_FILTER: only the program's tests that match it become ctest's.
  set(filter)
  if(T_TEST_FILTER)
    set(filter TEST_FILTER "${T_TEST_FILTER}")
  endif()
  gtest_discover_tests(${T_NAME}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    ${filter}
    PROPERTIES LABELS ${T_LABEL} ${T_PROPERTIES})
endfunction()
