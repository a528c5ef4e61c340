# The long road: a scripted game through every age and three colonies, its
# whole course compared with a checked-in dump (label golden).
add_executable(tarrowen_long_road ${CMAKE_CURRENT_SOURCE_DIR}/long_road/long_road_test.cpp)
target_include_directories(tarrowen_long_road PRIVATE ${PROJECT_SOURCE_DIR}/tests)
target_link_libraries(tarrowen_long_road PRIVATE tarrowen_core GTest::gtest GTest::gtest_main)
target_compile_definitions(tarrowen_long_road PRIVATE
  TARROWEN_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
  TARROWEN_BINARY_DIR="${PROJECT_BINARY_DIR}")
tarrowen_warnings(tarrowen_long_road)
gtest_discover_tests(tarrowen_long_road
  DISCOVERY_TIMEOUT 60
  PROPERTIES LABELS golden)
