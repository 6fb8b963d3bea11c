# The reliability tests (included from tests/CMakeLists.txt): convergence of any order
# of arrival and crash safety in reliability_tests (label engine, short runs), the same
# at full length under the slow label, and the writer process that the crash test kills.
morvane_tests(NAME reliability_tests LABEL engine GLOBS reliability/*_test.cpp
  LINKS morvane_engine)

if(TARGET reliability_tests)
  # The full-length runs: the same tests with more histories and kill points.
  add_test(NAME Reliability.Convergence.Slow
    COMMAND reliability_tests --gtest_filter=Convergence.*)
  set_tests_properties(Reliability.Convergence.Slow PROPERTIES LABELS slow
    ENVIRONMENT "TZ=Asia/Kolkata;ASAN_OPTIONS=detect_leaks=0;MORVANE_CONVERGENCE_HISTORIES=1000")
endif()

# The writer process that the crash-safety test starts and kills.
add_executable(morvane_crash_writer ${CMAKE_CURRENT_LIST_DIR}/crash_writer.cpp)
target_link_libraries(morvane_crash_writer PRIVATE morvane_engine)
target_include_directories(morvane_crash_writer PRIVATE ${PROJECT_SOURCE_DIR}/tests)
morvane_warnings(morvane_crash_writer)
if(TARGET reliability_tests)
  add_dependencies(reliability_tests morvane_crash_writer)
  target_compile_definitions(reliability_tests PRIVATE
    MORVANE_CRASH_WRITER="$<TARGET_FILE:morvane_crash_writer>")
  add_test(NAME Reliability.CrashSafety.Slow
    COMMAND reliability_tests --gtest_filter=CrashSafety.AKilledWriter*)
  set_tests_properties(Reliability.CrashSafety.Slow PROPERTIES LABELS slow
    ENVIRONMENT "TZ=Asia/Kolkata;ASAN_OPTIONS=detect_leaks=0;MORVANE_CRASH_KILLS=1000")
endif()
