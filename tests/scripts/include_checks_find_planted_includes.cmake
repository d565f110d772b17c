# cmake -DWORK=<scratch folder> -P include_checks_find_planted_includes.cmake
# The include checks over small fixture trees. The layering's rows leave no two libraries free to
# include each other. Each row's check passes a layer that includes only itself (from the root, or by
# a path that climbs from a nested folder) and the standard library, and fails on a layer that
# includes every folder the row forbids, whether from the root, in angle brackets, or by a relative
# path from a folder nested in the layer, naming every one of those lines.
if(NOT DEFINED WORK)
  message(FATAL_ERROR "usage: cmake -DWORK=<scratch folder> -P include_checks_find_planted_includes.cmake")
endif()
get_filename_component(project "${CMAKE_CURRENT_LIST_DIR}/../.." ABSOLUTE)
include("${project}/cmake/IncludeLayers.cmake")

# Whether the folders `forbidden` keep out `folder` or a folder inside it.
function(keeps_out forbidden folder result)
  set(${result} FALSE PARENT_SCOPE)
  foreach(kept IN LISTS forbidden)
    if(folder STREQUAL kept OR folder MATCHES "^${kept}/")
      set(${result} TRUE PARENT_SCOPE)
    endif()
  endforeach()
endfunction()

set(layers)
foreach(row IN LISTS gx_include_layers)
  string(REPLACE "|" ";" row "${row}")
  list(GET row 0 layer)
  list(GET row 1 forbidden)
  string(REPLACE " " ";" forbidden_${layer} "${forbidden}")
  list(APPEND layers ${layer})
endforeach()

set(failures)
foreach(first IN LISTS layers)
  foreach(second IN LISTS layers)
    if(first STRLESS second)
      keeps_out("${forbidden_${first}}" ${second} first_keeps_out)
      keeps_out("${forbidden_${second}}" ${first} second_keeps_out)
      if(NOT first_keeps_out AND NOT second_keeps_out)
        list(APPEND failures "${first} and ${second} may include each other")
      endif()
    endif()
  endforeach()
endforeach()

function(run_check root layer forbidden status output)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -DROOT=${root} -DLAYER=${layer} "-DFORBIDDEN=${forbidden}"
            -P "${project}/cmake/CheckIncludeLayering.cmake"
    RESULT_VARIABLE result
    OUTPUT_VARIABLE out
    ERROR_VARIABLE out)
  set(${status} ${result} PARENT_SCOPE)
  set(${output} "${out}" PARENT_SCOPE)
endfunction()

foreach(layer IN LISTS layers)
  set(forbidden "${forbidden_${layer}}")
  string(REPLACE "/" "_" name "${layer}")
  set(root "${WORK}/${name}")
  file(REMOVE_RECURSE "${root}")
  foreach(folder IN LISTS forbidden ITEMS ${layer})
    file(WRITE "${root}/${folder}/Planted.h" "#pragma once\n")
  endforeach()

  file(WRITE "${root}/${layer}/nested/Own.cpp"
       "#include \"${layer}/Planted.h\"\n#include \"../Planted.h\"\n#include <vector>\n")
  run_check("${root}" "${layer}" "${forbidden}" status output)
  if(NOT status EQUAL 0)
    list(APPEND failures "${layer}: its own includes are refused: ${output}")
  endif()

  set(planted)
  foreach(folder IN LISTS forbidden)
    file(RELATIVE_PATH climbing "${root}/${layer}/nested" "${root}/${folder}/Planted.h")
    list(APPEND planted "#include \"${folder}/Planted.h\"" "#include <${folder}/Planted.h>"
         "#include \"${climbing}\"")
  endforeach()
  list(JOIN planted "\n" text)
  file(WRITE "${root}/${layer}/nested/Planted.cpp" "${text}\n")
  run_check("${root}" "${layer}" "${forbidden}" status output)
  if(status EQUAL 0)
    list(APPEND failures "${layer}: its check passes includes of ${forbidden}")
  endif()
  foreach(line IN LISTS planted)
    string(FIND "${output}" "${layer}/nested/Planted.cpp: ${line}\n" found)
    if(found EQUAL -1)
      list(APPEND failures "${layer}: its check does not name ${line}")
    endif()
  endforeach()
endforeach()
file(REMOVE_RECURSE "${WORK}")

if(failures)
  list(JOIN failures "\n  " listed)
  message(FATAL_ERROR "the include checks are wrong:\n  ${listed}")
endif()
list(LENGTH layers checked)
message(STATUS "the include checks of ${checked} libraries find every planted include")
