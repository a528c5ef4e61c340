# The simulation's golden run: one scripted hour of a new village compared with
# a checked-in dump (label golden).
add_executable(tarrowen_sim_golden ${CMAKE_CURRENT_SOURCE_DIR}/sim_golden/scenario_test.cpp)
target_include_directories(tarrowen_sim_golden PRIVATE ${PROJECT_SOURCE_DIR}/tests)
target_link_libraries(tarrowen_sim_golden PRIVATE tarrowen_core GTest::gtest GTest::gtest_main)
target_compile_definitions(tarrowen_sim_golden PRIVATE TARROWEN_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
tarrowen_warnings(tarrowen_sim_golden)
gtest_discover_tests(tarrowen_sim_golden DISCOVERY_TIMEOUT 60 PROPERTIES LABELS golden)
