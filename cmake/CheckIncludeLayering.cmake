# cmake -DROOT=<project folder> -DLAYER=<folder under ROOT> -DFORBIDDEN=<folder;...> -P CheckIncludeLayering.cmake
# Fails, naming each file and line, when a source under LAYER includes a header from a folder it must
# not know (a library beside or above it). Folders are named from ROOT, the one include folder of every
# library.
foreach(required ROOT LAYER FORBIDDEN)
  if(NOT DEFINED ${required})
    message(FATAL_ERROR "usage: cmake -DROOT=<project folder> -DLAYER=<folder under ROOT> "
      "-DFORBIDDEN=<folder;...> -P CheckIncludeLayering.cmake")
  endif()
endforeach()
if(NOT IS_DIRECTORY "${ROOT}/${LAYER}")
  message(FATAL_ERROR "${ROOT}/${LAYER} is not a folder")
endif()

# The file an include reaches, named from ROOT: a quoted one is found beside the including file first,
# as the compiler looks for it, so "../scene/x.h" counts as the folder it climbs to; anything else is
# taken from ROOT.
function(reached_file source line included result)
  get_filename_component(folder "${source}" DIRECTORY)
  get_filename_component(reached "${included}" ABSOLUTE BASE_DIR "${ROOT}")
  if(line MATCHES "^[ \t]*#[ \t]*include[ \t]*\"")
    get_filename_component(beside "${included}" ABSOLUTE BASE_DIR "${folder}")
    if(EXISTS "${beside}")
      set(reached "${beside}")
    endif()
  endif()
  file(RELATIVE_PATH reached "${ROOT}" "${reached}")
  set(${result} "${reached}" PARENT_SCOPE)
endfunction()

file(GLOB_RECURSE sources "${ROOT}/${LAYER}/*.h" "${ROOT}/${LAYER}/*.hpp" "${ROOT}/${LAYER}/*.cpp"
     "${ROOT}/${LAYER}/*.cc" "${ROOT}/${LAYER}/*.c")
set(offences)
foreach(source IN LISTS sources)
  file(STRINGS "${source}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
  foreach(line IN LISTS includes)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[<\"]([^>\"]*)[>\"].*$" "\\1" included "${line}")
    reached_file("${source}" "${line}" "${included}" reached)
    foreach(folder IN LISTS FORBIDDEN)
      if(reached MATCHES "^${folder}/")
        file(RELATIVE_PATH shown "${ROOT}" "${source}")
        list(APPEND offences "${shown}: ${line}")
      endif()
    endforeach()
  endforeach()
endforeach()
if(offences)
  list(JOIN offences "\n  " listed)
  message(FATAL_ERROR "includes that reach beside or above ${LAYER}:\n  ${listed}")
endif()
list(LENGTH sources checked)
message(STATUS "${checked} files under ${LAYER} include nothing from: ${FORBIDDEN}")
