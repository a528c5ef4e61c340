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

# tarrowen_page_folders(<target> LINKS ...): the pages layer as one library per
# page folder. The folder's root (the Hud, the page base) and common/ make
# <target>_common; each other folder under pages/ is <target>_<folder> and sees
# only its own headers, the common ones and the layers below, so one page
# including another page's header fails to compile. <target> gathers them all.
function(tarrowen_page_folders target)
  cmake_parse_arguments(L "" "" "LINKS" ${ARGN})
  set(src ${CMAKE_CURRENT_SOURCE_DIR}/pages)
  file(GLOB base CONFIGURE_DEPENDS ${src}/*.cpp ${src}/*.hpp)
  file(GLOB_RECURSE common CONFIGURE_DEPENDS ${src}/common/*.cpp ${src}/common/*.hpp)
  add_library(${target}_common STATIC ${base} ${common})
  # The root's headers and common/ are linked one by one, so the root folder
  # itself (and every page folder in it) stays out of sight.
  set(root ${PROJECT_BINARY_DIR}/layers/pages_common/pages)
  file(MAKE_DIRECTORY ${root})
  file(GLOB base_headers CONFIGURE_DEPENDS ${src}/*.hpp)
  foreach(h ${base_headers} ${src}/common)
    get_filename_component(name ${h} NAME)
    if(NOT EXISTS ${root}/${name})
      file(CREATE_LINK ${h} ${root}/${name} SYMBOLIC)
    endif()
  endforeach()
  target_include_directories(${target}_common PUBLIC ${PROJECT_BINARY_DIR}/layers/pages_common)
  target_link_libraries(${target}_common PUBLIC ${L_LINKS})
  tarrowen_warnings(${target}_common)

  add_library(${target} INTERFACE)
  file(GLOB entries LIST_DIRECTORIES true ${src}/*)
  foreach(dir ${entries})
    get_filename_component(folder ${dir} NAME)
    if(NOT IS_DIRECTORY ${dir} OR folder STREQUAL "common")
      continue()
    endif()
    file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.hpp)
    add_library(${target}_${folder} STATIC ${srcs})
    set(froot ${PROJECT_BINARY_DIR}/layers/pages_${folder})
    if(NOT EXISTS ${froot}/pages/${folder})
      file(MAKE_DIRECTORY ${froot}/pages)
      file(CREATE_LINK ${dir} ${froot}/pages/${folder} SYMBOLIC)
    endif()
    target_include_directories(${target}_${folder} PUBLIC ${froot})
    target_link_libraries(${target}_${folder} PUBLIC ${target}_common)
    tarrowen_warnings(${target}_${folder})
    target_link_libraries(${target} INTERFACE ${target}_${folder})
  endforeach()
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

# Precompiled headers. Most of our files spend longer parsing the JSON library
# and the Qt headers than compiling themselves, so every target with many files
# builds one of its own (flags must match, so they are not shared). For Qt, a
# short list of the headers nearly every widget file includes: the whole
# QtWidgets module header makes a PCH nearly twice the size, and each file a
# second slower than this list does. Files still include what they use, so a
# build without PCH (CMAKE_DISABLE_PRECOMPILE_HEADERS) stays correct.
set(TARROWEN_PCH_QT
  <QAbstractButton> <QApplication> <QBoxLayout> <QImage> <QLabel> <QMouseEvent> <QPainter>
  <QPainterPath> <QPointer> <QScrollArea> <QString> <QTimer> <QWidget>)

# tarrowen_pch(<target> [QT] [TEST]): the JSON library, and the Qt list and the
# test frameworks when asked for.
function(tarrowen_pch target)
  cmake_parse_arguments(P "QT;TEST" "" "" ${ARGN})
  set(headers <nlohmann/json.hpp>)
  if(P_TEST)
    list(APPEND headers <gtest/gtest.h>)
  endif()
  if(P_QT)
    list(APPEND headers ${TARROWEN_PCH_QT})
    if(P_TEST)
      list(APPEND headers <QTest>)
    endif()
  endif()
  target_precompile_headers(${target} PRIVATE ${headers})
endfunction()

# ccache reuses objects built with a PCH only under these sloppiness settings
# (and clang's PCH must carry no timestamp). They are set for this build alone,
# on top of the user's own, never in the user's ccache config.
if(CMAKE_CXX_COMPILER_LAUNCHER)
  list(GET CMAKE_CXX_COMPILER_LAUNCHER 0 launcher)
  get_filename_component(launcher_name ${launcher} NAME)
  if(launcher_name STREQUAL "ccache")
    execute_process(COMMAND ${launcher} --get-config sloppiness
      OUTPUT_VARIABLE sloppiness OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    string(REPLACE " " "" sloppiness "${sloppiness}")
    string(REPLACE "," ";" sloppiness "${sloppiness}")
    list(APPEND sloppiness pch_defines time_macros include_file_mtime include_file_ctime)
    list(REMOVE_DUPLICATES sloppiness)
    list(REMOVE_ITEM sloppiness "")
    string(REPLACE ";" "," sloppiness "${sloppiness}")
    set(CMAKE_CXX_COMPILER_LAUNCHER
      ${CMAKE_COMMAND} -E env CCACHE_SLOPPINESS=${sloppiness} ${CMAKE_CXX_COMPILER_LAUNCHER})
    if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
      add_compile_options(-Xclang -fno-pch-timestamp)
    endif()
  endif()
endif()
