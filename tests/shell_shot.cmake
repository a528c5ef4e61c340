# The developer screenshot of a debug build: the demo village of the fourth
# age is written as a PNG and the program exits 0; a path that cannot be
# written makes it exit non-zero. Label `ui` (offscreen).
if(NOT TARROWEN_CORE_ONLY AND CMAKE_BUILD_TYPE STREQUAL "Debug")
  set(shot_dir ${PROJECT_BINARY_DIR}/test_data/shot)
  file(MAKE_DIRECTORY ${shot_dir})
  set(shot_env "QT_QPA_PLATFORM=offscreen;XDG_DATA_HOME=${shot_dir}/home;XDG_RUNTIME_DIR=${shot_dir}")
  add_test(NAME shell_shot_writes_png
    COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:tarrowen> -DOUT=${shot_dir}/demo.png -DEXPECT=ok
            -P ${CMAKE_CURRENT_SOURCE_DIR}/shell/shot_check.cmake)
  add_test(NAME shell_shot_unwritable_fails
    COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:tarrowen> -DOUT=${shot_dir}/missing/dir/demo.png
            -DEXPECT=fail -P ${CMAKE_CURRENT_SOURCE_DIR}/shell/shot_check.cmake)
  set_tests_properties(shell_shot_writes_png shell_shot_unwritable_fails PROPERTIES
    LABELS ui ENVIRONMENT "${shot_env}" TIMEOUT 90)
endif()
