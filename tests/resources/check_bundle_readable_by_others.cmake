# Fails unless every file of the built bundle ${BUNDLE} can be read by users other than its owner, so that
# a bundle built by one user (root, say) runs for any other. Skipped when the umask keeps the files the
# user makes from others: the build's files are then private by the user's own choice.
execute_process(COMMAND sh -c umask OUTPUT_VARIABLE umask OUTPUT_STRIP_TRAILING_WHITESPACE)
string(REGEX MATCH "[0-7]$" others_masked ${umask})
if(others_masked GREATER_EQUAL 4)
  message("skipped: the umask ${umask} keeps new files from other users")
  return()
endif()
execute_process(COMMAND find ${BUNDLE} -type f OUTPUT_VARIABLE files)
if(NOT files)
  message(FATAL_ERROR "the bundle ${BUNDLE} holds no file")
endif()
execute_process(COMMAND find ${BUNDLE} ! -perm -o=r OUTPUT_VARIABLE private)
if(private)
  message(FATAL_ERROR "other users cannot read these entries of the bundle:\n${private}")
endif()
