# Fails when the program ${EXECUTABLE} needs a library matched by ${UNWANTED} (by default any window,
# GL or sound library), naming what it needs.
if(NOT DEFINED UNWANTED)
  set(UNWANTED "SDL2|EGL|GLES|GLX|GL|openal|sndfile")
endif()
execute_process(COMMAND ldd ${EXECUTABLE} OUTPUT_VARIABLE needed RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "ldd ${EXECUTABLE} failed:\n${needed}")
endif()
string(REGEX MATCHALL "lib(${UNWANTED})[^ \t\n]*" unwanted "${needed}")
if(unwanted)
  message(FATAL_ERROR "${EXECUTABLE} needs ${unwanted}:\n${needed}")
endif()
message(STATUS "${EXECUTABLE} needs nothing of: ${UNWANTED}")
