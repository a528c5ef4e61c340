# Runs the game with the developer screenshot and checks the outcome.
# -DPROGRAM=<tarrowen> -DOUT=<png path> -DEXPECT=ok|fail
file(REMOVE "${OUT}")
execute_process(
  COMMAND "${PROGRAM}" --demo --era=3 --built "--shot=${OUT}" --wait=10
  RESULT_VARIABLE rc
  TIMEOUT 60)
if(EXPECT STREQUAL "ok")
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "the screenshot run exited with ${rc}")
  endif()
  if(NOT EXISTS "${OUT}")
    message(FATAL_ERROR "no screenshot at ${OUT}")
  endif()
  file(READ "${OUT}" head LIMIT 8 HEX)
  if(NOT head STREQUAL "89504e470d0a1a0a")
    message(FATAL_ERROR "${OUT} is not a PNG file")
  endif()
  file(REMOVE "${OUT}")
else()
  if(rc EQUAL 0)
    message(FATAL_ERROR "a screenshot that cannot be written exited with 0")
  endif()
endif()
