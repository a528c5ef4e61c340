# Layer rules enforced by the build: a header of a higher layer cannot be
# included from a lower one. Each probe is compiled on demand by its test; the
# ones that reach up must fail, the controls that reach down must build.
if(NOT TARROWEN_CORE_ONLY)
  set(probe_dir ${CMAKE_CURRENT_SOURCE_DIR}/layers)
  set(layer_tests)

  # layer_probe(<test> <probe file> <library> <must fail>)
  function(layer_probe test file library must_fail)
    add_library(layer_probe_${test} OBJECT EXCLUDE_FROM_ALL ${probe_dir}/${file})
    target_link_libraries(layer_probe_${test} PRIVATE ${library})
    add_test(NAME layers_${test}
      COMMAND ${CMAKE_COMMAND} --build ${PROJECT_BINARY_DIR} --target layer_probe_${test})
    if(must_fail)
      set_tests_properties(layers_${test} PROPERTIES WILL_FAIL TRUE)
    endif()
    set(layer_tests ${layer_tests} layers_${test} PARENT_SCOPE)
  endfunction()

  foreach(layer core platform ui scenes pages)
    layer_probe(${layer}_cannot_include_shell reaches_shell.cpp tarrowen_${layer} TRUE)
  endforeach()
  layer_probe(pages_see_the_layers_below reaches_below.cpp tarrowen_pages FALSE)
  # A page folder sees its own headers, the common pieces and the Hud, never another
  # page's folder: each probe includes a header of another folder and must fail.
  foreach(probe common_reaches_a_page ages_reaches_village village_reaches_work villager_reaches_work
          work_reaches_villager)
    string(REGEX MATCH "^[a-z]+" folder ${probe})
    layer_probe(pages_${probe}_fails pages_${probe}.cpp tarrowen_pages_${folder} TRUE)
  endforeach()
  layer_probe(pages_work_sees_its_own_and_the_common pages_work_sees_its_own.cpp tarrowen_pages_work FALSE)
  # One build at a time in the build folder.
  set_tests_properties(${layer_tests} PROPERTIES LABELS ui RESOURCE_LOCK build_folder TIMEOUT 120)
endif()
