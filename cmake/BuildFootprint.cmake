# Keeps the test build within a build machine's disk and memory. The sanitizer build of
# the UI tests links several gigabytes of objects into each of a dozen programs; copied
# archives and the default linker's working memory made a clean build outgrow both.

# Thin archives: a static library names its objects instead of holding a second copy.
if(CMAKE_SYSTEM_NAME STREQUAL "Linux" AND CMAKE_AR MATCHES "(^|/)ar$")
  foreach(language C CXX)
    set(CMAKE_${language}_ARCHIVE_CREATE "<CMAKE_AR> qcT <TARGET> <LINK_FLAGS> <OBJECTS>")
    set(CMAKE_${language}_ARCHIVE_APPEND "<CMAKE_AR> qT <TARGET> <LINK_FLAGS> <OBJECTS>")
  endforeach()
endif()

# lld links the big test programs in a fraction of the time and memory of the default one.
find_program(MORVANE_LLD ld.lld)
if(MORVANE_LLD AND CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
  add_link_options(-fuse-ld=lld)
endif()

# Never more links at once than the memory holds, whatever the compile parallelism.
set_property(GLOBAL APPEND PROPERTY JOB_POOLS morvane_link=4)
set(CMAKE_JOB_POOL_LINK morvane_link)
