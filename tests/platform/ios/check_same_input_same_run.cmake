# Runs the program ${PROGRAM} headless twice with the input script ${SCRIPT} and the same time step,
# in ${WORK_DIR}, and fails unless both runs write the same screenshot and the same recording.
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})
foreach(run first second)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env SOUNDKIT_OUTPUT=wav SOUNDKIT_WAV_FILE=${run}.wav
            ${PROGRAM} --headless --frames 45 --time-step 0.02 --input ${SCRIPT} --screenshot ${run}.png
    WORKING_DIRECTORY ${WORK_DIR}
    RESULT_VARIABLE status
    OUTPUT_QUIET ERROR_QUIET)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "the ${run} run ended with ${status}")
  endif()
endforeach()
foreach(kind png wav)
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK_DIR}/first.${kind} ${WORK_DIR}/second.${kind}
                  RESULT_VARIABLE different)
  if(different)
    message(FATAL_ERROR "the two runs wrote different ${kind} files")
  endif()
endforeach()
file(REMOVE_RECURSE ${WORK_DIR})
