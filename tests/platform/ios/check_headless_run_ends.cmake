# Runs the program ${PROGRAM} headless without --frames in folders of ${WORK_DIR}, as `scripts/run.sh`
# does without a display, and fails unless every run ends by itself, well within the time allowed, with
# status 0: alone, it leaves the first screen's picture in the folder it runs in, names it and says how to
# play by script; recording its sound too; and with an input script, it plays the script to its last line.
file(REMOVE_RECURSE ${WORK_DIR})

# run(NAME [ENVIRONMENT VAR=VALUE...] [ARGUMENTS ...] [WRITES FILE...] [WRITES_NOT FILE...] [SAYS TEXT...])
function(run name)
  cmake_parse_arguments(RUN "" "" "ENVIRONMENT;ARGUMENTS;WRITES;WRITES_NOT;SAYS" ${ARGN})
  set(folder ${WORK_DIR}/${name})
  file(MAKE_DIRECTORY ${folder})
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env ${RUN_ENVIRONMENT} ${PROGRAM} --headless --language en ${RUN_ARGUMENTS}
    WORKING_DIRECTORY ${folder}
    TIMEOUT 120
    RESULT_VARIABLE status
    OUTPUT_VARIABLE output
    ERROR_VARIABLE errors)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${name}: the run ended with ${status}: ${output}${errors}")
  endif()
  foreach(file ${RUN_WRITES})
    if(NOT EXISTS ${folder}/${file})
      message(FATAL_ERROR "${name}: no ${file} in the folder the run ran in: ${output}")
    endif()
  endforeach()
  foreach(file ${RUN_WRITES_NOT})
    if(EXISTS ${folder}/${file})
      message(FATAL_ERROR "${name}: the run wrote ${file}")
    endif()
  endforeach()
  foreach(text ${RUN_SAYS})
    string(FIND "${output}" "${text}" at)
    if(at EQUAL -1)
      message(FATAL_ERROR "${name}: the run did not say \"${text}\": ${output}")
    endif()
  endforeach()
endfunction()

set(picture oruk-first-screen.png)
set(how_to_play "oruk --headless --frames N --input FILE")
run(alone WRITES ${picture} SAYS "oruk: screenshot written to ${picture}\n" "${how_to_play}")
run(recording ENVIRONMENT SOUNDKIT_OUTPUT=wav SOUNDKIT_WAV_FILE=recording.wav WRITES ${picture} recording.wav)
file(WRITE ${WORK_DIR}/late.input "90 screenshot late.png\n")
run(script ARGUMENTS --input ${WORK_DIR}/late.input WRITES late.png WRITES_NOT ${picture})

# The picture is the first screen as a run of its frames draws it.
run(counted ARGUMENTS --frames 60 --screenshot counted.png WRITES counted.png)
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK_DIR}/alone/${picture} ${WORK_DIR}/counted/counted.png
                RESULT_VARIABLE different)
if(different)
  message(FATAL_ERROR "the picture left is not the first screen of a run of 60 frames")
endif()
file(REMOVE_RECURSE ${WORK_DIR})
