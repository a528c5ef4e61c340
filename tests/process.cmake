# The game as the player's system runs it: the real program started as child
# processes on a data folder of their own, then signalled, limited or started
# twice. Its own binary, because it needs the program built; label `reliability`.
if(NOT TARROWEN_CORE_ONLY)
  add_executable(tarrowen_process_tests process/game_process_test.cpp)
  target_include_directories(tarrowen_process_tests PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(tarrowen_process_tests PRIVATE tarrowen_platform GTest::gtest GTest::gtest_main)
  target_compile_definitions(tarrowen_process_tests PRIVATE
    TARROWEN_GAME="$<TARGET_FILE:tarrowen>"
    TARROWEN_GAME_DEV_ARGS=$<IF:$<CONFIG:Debug>,1,0>)
  add_dependencies(tarrowen_process_tests tarrowen)
  tarrowen_warnings(tarrowen_process_tests)
  gtest_discover_tests(tarrowen_process_tests
    DISCOVERY_TIMEOUT 60
    PROPERTIES LABELS reliability TIMEOUT 120)
endif()
