# Layer rules enforced by the build: a header of a higher layer cannot be
# included from a lower one. Each probe is compiled on demand by its test; the
# ones that reach up must fail, the control that reaches down must build.
if(NOT TARROWEN_CORE_ONLY)
  set(probe_dir ${CMAKE_CURRENT_SOURCE_DIR}/layers)
  foreach(layer core platform ui scenes pages)
    add_library(layer_probe_${layer} OBJECT EXCLUDE_FROM_ALL ${probe_dir}/reaches_shell.cpp)
    target_link_libraries(layer_probe_${layer} PRIVATE tarrowen_${layer})
    add_test(NAME layers_${layer}_cannot_include_shell
      COMMAND ${CMAKE_COMMAND} --build ${PROJECT_BINARY_DIR} --target layer_probe_${layer})
    set_tests_properties(layers_${layer}_cannot_include_shell PROPERTIES WILL_FAIL TRUE)
    list(APPEND layer_tests layers_${layer}_cannot_include_shell)
  endforeach()
  add_library(layer_probe_control OBJECT EXCLUDE_FROM_ALL ${probe_dir}/reaches_below.cpp)
  target_link_libraries(layer_probe_control PRIVATE tarrowen_pages)
  add_test(NAME layers_pages_see_the_layers_below
    COMMAND ${CMAKE_COMMAND} --build ${PROJECT_BINARY_DIR} --target layer_probe_control)
  list(APPEND layer_tests layers_pages_see_the_layers_below)
  # A page folder sees its own headers, the common pieces and the Hud, never another
  # page's folder: each probe includes a header of another folder and must fail.
  foreach(probe common_reaches_a_page ages_reaches_village village_reaches_work villager_reaches_work
          work_reaches_villager)
    string(REGEX MATCH "^[a-z]+" folder ${probe})
    add_library(layer_probe_pages_${probe} OBJECT EXCLUDE_FROM_ALL ${probe_dir}/pages_${probe}.cpp)
    target_link_libraries(layer_probe_pages_${probe} PRIVATE tarrowen_pages_${folder})
    add_test(NAME layers_pages_${probe}_fails
      COMMAND ${CMAKE_COMMAND} --build ${PROJECT_BINARY_DIR} --target layer_probe_pages_${probe})
    set_tests_properties(layers_pages_${probe}_fails PROPERTIES WILL_FAIL TRUE)
    list(APPEND layer_tests layers_pages_${probe}_fails)
  endforeach()
  add_library(layer_probe_pages_control OBJECT EXCLUDE_FROM_ALL ${probe_dir}/pages_work_sees_its_own.cpp)
  target_link_libraries(layer_probe_pages_control PRIVATE tarrowen_pages_work)
  add_test(NAME layers_pages_work_sees_its_own_and_the_common
    COMMAND ${CMAKE_COMMAND} --build ${PROJECT_BINARY_DIR} --target layer_probe_pages_control)
  list(APPEND layer_tests layers_pages_work_sees_its_own_and_the_common)
  # One build at a time in the build folder.
  set_tests_properties(${layer_tests} PROPERTIES LABELS ui RESOURCE_LOCK build_folder TIMEOUT 120)
endif()
