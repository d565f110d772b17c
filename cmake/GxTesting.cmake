include(GoogleTest)
find_package(GTest REQUIRED)

# Every test runs headless: software GL without a display, SDL's offscreen video, no sound card,
# and the per-user data folders inside the build tree so tests never touch the user's own files.
set(GX_TEST_ENVIRONMENT
  "EGL_PLATFORM=surfaceless"
  "LIBGL_ALWAYS_SOFTWARE=1"
  "SDL_VIDEODRIVER=offscreen"
  "SDL_AUDIODRIVER=dummy"
  "ALSOFT_DRIVERS=null"
  "XDG_DATA_HOME=${CMAKE_BINARY_DIR}/test-home/data"
  "XDG_CACHE_HOME=${CMAKE_BINARY_DIR}/test-home/cache"
  "GX_RESOURCE_ROOT=${PROJECT_SOURCE_DIR}/resources"
)
# Made here rather than by whichever test first needs them: the GL driver warns on stderr when its
# shader cache folder is missing, and a tool test that reads a tool's one-line error would see it.
file(MAKE_DIRECTORY "${CMAKE_BINARY_DIR}/test-home/data" "${CMAKE_BINARY_DIR}/test-home/cache")

# The test framework's headers, compiled once for every test source: they are nearly half of a test
# file's compile time.
add_library(gx_test_pch OBJECT "${PROJECT_SOURCE_DIR}/cmake/empty.cpp")
target_link_libraries(gx_test_pch PRIVATE GTest::gtest GTest::gmock)
# SDL's flags define _REENTRANT for the tests that use it; the header is only taken with the same
# macros, so every test has it (glibc gives it no meaning beside _GNU_SOURCE). The tests write their
# temporary files under GX_TEST_SCRATCH_DIR (test_support::scratchFolder()), inside this build folder,
# so that two build folders' tests running at once never share a file.
set(GX_TEST_DEFINITIONS GX_TEST_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
  GX_TEST_SCRATCH_DIR="${CMAKE_BINARY_DIR}/test-scratch" _REENTRANT)
target_compile_definitions(gx_test_pch PRIVATE ${GX_TEST_DEFINITIONS})
target_precompile_headers(gx_test_pch PRIVATE <gtest/gtest.h> <gmock/gmock.h>)
# Compiled as the test programs are, or the compiler would not take the header.
set_target_properties(gx_test_pch PROPERTIES POSITION_INDEPENDENT_CODE OFF)
target_compile_options(gx_test_pch PRIVATE ${CMAKE_CXX_COMPILE_OPTIONS_PIE})

# The test programs CI runs under ThreadSanitizer: `cmake --build DIR --target thread_sanitizer_tests`
# builds them, and in a ThreadSanitizer build their chosen tests carry this label.
set(GX_THREAD_SANITIZER_LABEL thread-sanitizer)
add_custom_target(thread_sanitizer_tests)

# gx_add_test(NAME SOURCES a.cpp b.cpp LIBS lib1 lib2 [THREAD_SANITIZER_TESTS FILTER])
# THREAD_SANITIZER_TESTS names, as a GoogleTest filter ("*" for all), the tests that run under
# ThreadSanitizer: a ThreadSanitizer build registers only those, labelled, and a pattern of the
# filter that matches none of the program's tests leaves a failing test in their place.
function(gx_add_test name)
  cmake_parse_arguments(TEST "" "THREAD_SANITIZER_TESTS" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${TEST_SOURCES})
  target_link_libraries(${name} PRIVATE ${TEST_LIBS} GTest::gtest_main GTest::gmock)
  target_compile_definitions(${name} PRIVATE ${GX_TEST_DEFINITIONS})
  # Every test reaches the tests' shared support (its scratch folder) from the project's root.
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  target_precompile_headers(${name} REUSE_FROM gx_test_pch)
  set(discovery_options)
  set(labels)
  set(pattern_check "")
  if(TEST_THREAD_SANITIZER_TESTS)
    add_dependencies(thread_sanitizer_tests ${name})
    if(GX_THREAD_SANITIZE)
      set(discovery_options TEST_FILTER "${TEST_THREAD_SANITIZER_TESTS}")
      set(labels LABELS ${GX_THREAD_SANITIZER_LABEL})
      string(CONCAT pattern_check
        "if(EXISTS [==[$<TARGET_FILE:${name}>]==])\n"
        "  set(gx_program ${name})\n"
        "  set(gx_filter [==[${TEST_THREAD_SANITIZER_TESTS}]==])\n"
        "  set(gx_tests \${${name}_TESTS})\n"
        "  set(gx_label ${GX_THREAD_SANITIZER_LABEL})\n"
        "  include([==[${PROJECT_SOURCE_DIR}/cmake/GxThreadSanitizerPatterns.cmake]==])\n"
        "endif()\n")
    endif()
  endif()
  # Parameterised cases are named by their name generators; a printed value (raw bytes for most
  # structures) would make the name change from run to run.
  # A sanitized program may take seconds to list its tests on a busy machine.
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    NO_PRETTY_VALUES
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
    ${discovery_options}
    PROPERTIES TIMEOUT 300 ${labels})
  # The discovered tests' properties are written one value per word, so a list such as the
  # environment would lose all but its first entry: CTest gives it to them after discovery instead.
  set(environment_script "${CMAKE_CURRENT_BINARY_DIR}/${name}_environment.cmake")
  string(CONCAT environment_content
    "if(${name}_TESTS)\n"
    "  set_tests_properties(\${${name}_TESTS} PROPERTIES ENVIRONMENT [==[${GX_TEST_ENVIRONMENT}]==])\n"
    "endif()\n"
    "${pattern_check}")
  file(GENERATE OUTPUT "${environment_script}" CONTENT "${environment_content}")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${environment_script}")
endfunction()
