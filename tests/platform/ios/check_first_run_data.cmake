# Runs the program ${PROGRAM} headless, as a first run would, with XDG_DATA_HOME naming a folder whose
# parents do not exist yet, in ${WORK_DIR}; fails unless the progress store is then kept in
# $XDG_DATA_HOME/oruk/UserDefaults.plist with the first run's settings. Without XDG_DATA_HOME, the same
# under $HOME/.local/share.
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})

function(expect_store description store)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env ${ARGN} ${PROGRAM} --headless --frames 30
    WORKING_DIRECTORY ${WORK_DIR}
    RESULT_VARIABLE status
    OUTPUT_QUIET
    ERROR_VARIABLE errors)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${description}: the run ended with ${status}: ${errors}")
  endif()
  if(NOT EXISTS ${store})
    message(FATAL_ERROR "${description}: no progress store at ${store}")
  endif()
  file(READ ${store} contents)
  string(FIND "${contents}" "<key>initialized</key>" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${description}: the store holds no first run: ${contents}")
  endif()
endfunction()

expect_store("XDG_DATA_HOME" ${WORK_DIR}/data/not/yet/oruk/UserDefaults.plist
             XDG_DATA_HOME=${WORK_DIR}/data/not/yet)
expect_store("HOME" ${WORK_DIR}/home/.local/share/oruk/UserDefaults.plist
             --unset=XDG_DATA_HOME HOME=${WORK_DIR}/home)
file(REMOVE_RECURSE ${WORK_DIR})
