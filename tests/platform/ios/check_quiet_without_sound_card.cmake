# Runs the program ${PROGRAM} in a window (SDL's offscreen driver) whose sound goes to a sound card that is
# not there, through OpenAL Soft's ALSA back end, in ${WORK_DIR}; fails unless the run ends well and its
# only line on the terminal is the program's own one that it plays silently: none of ALSA's or OpenAL
# Soft's error lines. A sanitized build's table of the leaks it was told to ignore is not the player's
# terminal: it is asked to keep it.
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})
file(WRITE ${WORK_DIR}/alsoft.conf "[alsa]\ndevice = hw:NoSuchSoundCard\n")
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=alsa ALSOFT_CONF=${WORK_DIR}/alsoft.conf
          --unset=ALSOFT_LOGLEVEL "LSAN_OPTIONS=$ENV{LSAN_OPTIONS}:print_suppressions=0" ${PROGRAM} --frames 5
  WORKING_DIRECTORY ${WORK_DIR}
  TIMEOUT 120
  RESULT_VARIABLE status
  OUTPUT_QUIET
  ERROR_VARIABLE errors)
file(REMOVE_RECURSE ${WORK_DIR})
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the run ended with ${status}: ${errors}")
endif()
if(NOT errors STREQUAL "audio: playing silently\n")
  message(FATAL_ERROR "the terminal got more than the line that the sound plays silently:\n${errors}")
endif()
