# The playthrough: the real window under a virtual X display (Debian's xvfb),
# driven by input events. Label `e2e`. Without xvfb-run it runs on the
# offscreen platform, which takes the same events.
if(NOT TARROWEN_CORE_ONLY)
  add_executable(tarrowen_e2e_tests e2e/main.cpp e2e/playthrough_test.cpp)
  target_include_directories(tarrowen_e2e_tests PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(tarrowen_e2e_tests PRIVATE tarrowen_shell Qt6::Test GTest::gtest)
  tarrowen_warnings(tarrowen_e2e_tests)
  find_program(XVFB_RUN xvfb-run)
  if(XVFB_RUN)
    add_test(NAME e2e_playthrough
      COMMAND ${XVFB_RUN} -a -s "-screen 0 1280x1024x24 -nolisten tcp" $<TARGET_FILE:tarrowen_e2e_tests>)
    set(e2e_platform xcb)
  else()
    add_test(NAME e2e_playthrough COMMAND tarrowen_e2e_tests)
    set(e2e_platform offscreen)
  endif()
  set_tests_properties(e2e_playthrough PROPERTIES
    LABELS e2e TIMEOUT 240 ENVIRONMENT "QT_QPA_PLATFORM=${e2e_platform};XDG_RUNTIME_DIR=${PROJECT_BINARY_DIR}/test_data")
endif()
