# The fuzz targets as plain tests of the normal build: each fuzz/*_fuzz.cpp linked with
# fuzz/replay_main.cpp runs its seed corpus and then a fixed number of mutations drawn
# from a fixed seed, so the result never depends on chance. Included from
# tests/CMakeLists.txt; the tests carry the engine label.
set(MORVANE_FUZZ_REPLAY_RUNS 3000 CACHE STRING "Seeded mutations each fuzz target replays in the tests")
set(MORVANE_FUZZ_REPLAY_SEED 20261219 CACHE STRING "Seed of the fuzz targets' replayed mutations")

file(GLOB fuzz_replay_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/fuzz/*_fuzz.cpp)
foreach(source IN LISTS fuzz_replay_sources)
  get_filename_component(name ${source} NAME_WE)
  string(REGEX REPLACE "_fuzz$" "" corpus ${name})
  add_executable(${name}_replay ${source} ${PROJECT_SOURCE_DIR}/fuzz/replay_main.cpp)
  target_link_libraries(${name}_replay PRIVATE morvane_engine)
  target_include_directories(${name}_replay PRIVATE ${PROJECT_SOURCE_DIR}/fuzz)
  morvane_warnings(${name}_replay)
  add_test(NAME Fuzz.${corpus}
    COMMAND ${name}_replay --runs ${MORVANE_FUZZ_REPLAY_RUNS} --seed ${MORVANE_FUZZ_REPLAY_SEED}
            ${PROJECT_SOURCE_DIR}/fuzz/corpus/${corpus})
  set_tests_properties(Fuzz.${corpus} PROPERTIES LABELS engine
    ENVIRONMENT "TZ=Asia/Kolkata;ASAN_OPTIONS=detect_leaks=0")
endforeach()
