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
  # One build at a time in the build folder.
  set_tests_properties(${layer_tests} PROPERTIES LABELS ui RESOURCE_LOCK build_folder TIMEOUT 120)
endif()
