# The crash test of the save files: a child process saving in a loop is killed
# at random moments, and the game must load after every kill. Its own binary,
# because it forks and takes seconds; label `reliability`.
add_executable(tarrowen_save_crash_test ${CMAKE_CURRENT_SOURCE_DIR}/save_crash_test.cpp)
target_include_directories(tarrowen_save_crash_test PRIVATE ${PROJECT_SOURCE_DIR}/tests)
target_link_libraries(tarrowen_save_crash_test PRIVATE tarrowen_core GTest::gtest GTest::gtest_main)
tarrowen_warnings(tarrowen_save_crash_test)
gtest_discover_tests(tarrowen_save_crash_test
  DISCOVERY_TIMEOUT 60
  PROPERTIES LABELS reliability TIMEOUT 600)
