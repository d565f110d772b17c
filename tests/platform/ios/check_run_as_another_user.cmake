# Runs a copy of the program ${PROGRAM} with a copy of its bundle ${BUNDLE} (the files' modes kept) as
# the user "nobody", then as the user who built them, each headless on a first run, and fails unless the
# other user's run ends well and draws the same first screen. The copies lie in a fresh folder under /tmp
# that every user may reach, whatever the build folder's own modes; a sanitized build looks for no leaks
# there, as its list of leaks to ignore may lie where the other user cannot read it. Switching users needs
# root: skipped otherwise.
execute_process(COMMAND id -u OUTPUT_VARIABLE uid OUTPUT_STRIP_TRAILING_WHITESPACE)
if(NOT uid EQUAL 0)
  message("skipped: only root can run the program as another user")
  return()
endif()
execute_process(COMMAND id -u nobody OUTPUT_VARIABLE other_uid OUTPUT_STRIP_TRAILING_WHITESPACE
                RESULT_VARIABLE no_such_user)
execute_process(COMMAND id -g nobody OUTPUT_VARIABLE other_gid OUTPUT_STRIP_TRAILING_WHITESPACE)
if(no_such_user)
  message(FATAL_ERROR "there is no user nobody to run the program as")
endif()

string(RANDOM LENGTH 8 suffix)
set(work /tmp/oruk-another-user-${suffix})
file(REMOVE_RECURSE ${work})
file(MAKE_DIRECTORY ${work})
file(CHMOD ${work} DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
     WORLD_READ WORLD_EXECUTE)
file(COPY ${PROGRAM} ${BUNDLE} DESTINATION ${work})
get_filename_component(program_name ${PROGRAM} NAME)

function(run_first_screen user home)
  file(MAKE_DIRECTORY ${home})
  set(switch_user)
  if(user STREQUAL "nobody")
    execute_process(COMMAND chown ${other_uid}:${other_gid} ${home})
    set(switch_user setpriv --reuid=${other_uid} --regid=${other_gid} --clear-groups)
  endif()
  execute_process(
    COMMAND ${switch_user} ${CMAKE_COMMAND} -E env HOME=${home} XDG_DATA_HOME=${home}/data
            XDG_CACHE_HOME=${home}/cache "ASAN_OPTIONS=$ENV{ASAN_OPTIONS}:detect_leaks=0" --unset=LSAN_OPTIONS
            ${work}/${program_name} --headless --frames 60 --language en --screenshot first-screen.png
    WORKING_DIRECTORY ${home}
    TIMEOUT 120
    RESULT_VARIABLE status
    OUTPUT_QUIET
    ERROR_VARIABLE errors)
  if(NOT status EQUAL 0)
    file(REMOVE_RECURSE ${work})
    message(FATAL_ERROR "the run as ${user} ended with ${status}: ${errors}")
  endif()
endfunction()

run_first_screen(nobody ${work}/nobody)
run_first_screen(builder ${work}/builder)
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${work}/nobody/first-screen.png
                        ${work}/builder/first-screen.png
                RESULT_VARIABLE different)
file(REMOVE_RECURSE ${work})
if(different)
  message(FATAL_ERROR "the user nobody did not see the first screen the builder sees")
endif()
