# Read by CTest after a test program's tests are listed with its THREAD_SANITIZER_TESTS filter: each
# of the filter's patterns must name at least one of them, or a failing test, labelled as the named
# tests are, stands in its place. A renamed suite then fails the ThreadSanitizer run instead of
# dropping out of it unseen.
#
# In: gx_program (the program's name), gx_filter (its GoogleTest filter), gx_tests (the tests listed),
# gx_label (the named tests' label).

# The patterns that name tests: those before a '-' (the ones after it only leave tests out).
string(REGEX REPLACE "-.*" "" gx_positive "${gx_filter}")
if(gx_positive STREQUAL "")
  set(gx_positive "*")
endif()
string(REPLACE ":" ";" gx_patterns "${gx_positive}")

set(gx_index 0)
foreach(gx_pattern IN LISTS gx_patterns)
  # The pattern's '*' and '?' as a regular expression; every other character stands for itself.
  set(gx_regex "${gx_pattern}")
  foreach(gx_special "\\" "." "+" "^" "$" "(" ")" "{" "}" "|")
    string(REPLACE "${gx_special}" "\\${gx_special}" gx_regex "${gx_regex}")
  endforeach()
  string(REPLACE "[" "\\[" gx_regex "${gx_regex}")
  string(REPLACE "]" "\\]" gx_regex "${gx_regex}")
  string(REPLACE "*" ".*" gx_regex "${gx_regex}")
  string(REPLACE "?" "." gx_regex "${gx_regex}")
  set(gx_matched ${gx_tests})
  list(FILTER gx_matched INCLUDE REGEX "^${gx_regex}$")
  if(NOT gx_matched)
    set(gx_stand_in "${gx_program}.ThreadSanitizerPattern${gx_index}MatchesNoTest")
    add_test("${gx_stand_in}" sh -c
      "echo '${gx_program}: the ThreadSanitizer pattern ${gx_pattern} matches none of its tests' >&2; exit 1")
    set_tests_properties("${gx_stand_in}" PROPERTIES LABELS "${gx_label}")
  endif()
  math(EXPR gx_index "${gx_index} + 1")
endforeach()
