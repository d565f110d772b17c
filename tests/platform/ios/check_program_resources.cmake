# Copies the program ${PROGRAM} into ${WORK_DIR} and runs it headless there: with no bundle folder
# beside it, with one that lacks the sound banks, with a copy of the whole bundle ${BUNDLE}, and with
# --resources naming a folder without the banks while the whole bundle lies beside it. Only the
# whole bundle beside it, or the folder given, may be read: nothing of the build tree.
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})
file(COPY ${PROGRAM} DESTINATION ${WORK_DIR})
get_filename_component(program_name ${PROGRAM} NAME)
get_filename_component(bundle_name ${BUNDLE} NAME)
set(program ${WORK_DIR}/${program_name})
set(beside ${WORK_DIR}/${bundle_name})
set(resources_status 4)

# How the program's lines name a path (an ASCII one here): whole up to 64 bytes, else "..." and its
# last 64 bytes, which name the file.
function(named_path out path)
  string(LENGTH "${path}" length)
  if(length GREATER 64)
    math(EXPR start "${length} - 64")
    string(SUBSTRING "${path}" ${start} 64 path)
    set(path "...${path}")
  endif()
  set(${out} "${path}" PARENT_SCOPE)
endfunction()
named_path(beside_named ${beside})
named_path(without_banks_named ${WORK_DIR}/without-banks)

function(expect_run description expected_status expected_message)
  execute_process(
    COMMAND ${program} --headless --frames 1 ${ARGN}
    WORKING_DIRECTORY ${WORK_DIR}
    RESULT_VARIABLE status
    OUTPUT_QUIET
    ERROR_VARIABLE errors)
  if(NOT status EQUAL expected_status)
    message(FATAL_ERROR "${description}: ended with ${status}, not ${expected_status}: ${errors}")
  endif()
  string(FIND "${errors}" "${expected_message}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${description}: did not say \"${expected_message}\": ${errors}")
  endif()
endfunction()

expect_run("no bundle beside the copy" ${resources_status}
  "oruk: the resource folder ${beside_named} does not exist")

file(COPY ${BUNDLE}/fonts DESTINATION ${beside})
expect_run("a bundle without banks beside the copy" ${resources_status}
  "oruk: the sound bank \"Master Bank.bank\" is not in the resource folder ${beside_named}")

file(REMOVE_RECURSE ${beside})
file(COPY ${BUNDLE}/ DESTINATION ${beside})
expect_run("the whole bundle beside the copy" 0 "")

file(COPY ${BUNDLE}/fonts DESTINATION ${WORK_DIR}/without-banks)
expect_run("--resources without banks" ${resources_status}
  "oruk: the sound bank \"Master Bank.bank\" is not in the resource folder ${without_banks_named}"
  --resources without-banks)
file(REMOVE_RECURSE ${WORK_DIR})
