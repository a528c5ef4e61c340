# Shared build helpers: every layer is one library built from the sources of
# its folder, so adding a file never needs an edit here.

function(tarrowen_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor)
  if(TARROWEN_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# tarrowen_layer(<target> <folder> [LINKS ...])
function(tarrowen_layer target folder)
  cmake_parse_arguments(L "" "" "LINKS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp
       ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.hpp)
  add_library(${target} STATIC ${srcs})
  # Includes stay rooted at src/ ("ui/kit.hpp"), but each layer exposes only its
  # own folder: a layer sees its headers and those of the layers it links, so an
  # include from a higher layer fails to compile. A folder of one link per layer
  # gives every layer a root of its own.
  set(root ${PROJECT_BINARY_DIR}/layers/${folder})
  if(NOT EXISTS ${root}/${folder})
    file(MAKE_DIRECTORY ${root})
    file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR}/${folder} ${root}/${folder} SYMBOLIC)
  endif()
  target_include_directories(${target} PUBLIC ${root})
  target_link_libraries(${target} PUBLIC ${L_LINKS})
  tarrowen_warnings(${target})
endfunction()

# tarrowen_tests(<target> <folder> <label> [LINKS ...]): one GoogleTest binary
# per test folder, each case a CTest test carrying the label.
function(tarrowen_tests target folder label)
  cmake_parse_arguments(T "" "" "LINKS;ENV" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp)
  if(NOT srcs)
    return()
  endif()
  add_executable(${target} ${srcs})
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(${target} PRIVATE ${T_LINKS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(${target} PRIVATE
    TARROWEN_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    TARROWEN_BINARY_DIR="${PROJECT_BINARY_DIR}")
  tarrowen_warnings(${target})
  gtest_discover_tests(${target}
    DISCOVERY_TIMEOUT 60
    PROPERTIES LABELS ${label} ENVIRONMENT "QT_QPA_PLATFORM=offscreen;${T_ENV}")
endfunction()
