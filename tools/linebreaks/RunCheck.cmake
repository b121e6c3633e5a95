# Writes the desktop's break positions, then has node compare the web backend's against them.
execute_process(COMMAND ${LINEBREAKS} --out ${OUT} RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "linebreaks failed (${rc})")
endif()
execute_process(COMMAND ${NODE} ${CHECK} ${OUT} RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the web backend breaks labels elsewhere than the desktop (${rc})")
endif()
