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
# macros, so every test has it (glibc gives it no meaning beside _GNU_SOURCE).
set(GX_TEST_DEFINITIONS GX_TEST_SOURCE_DIR="${PROJECT_SOURCE_DIR}" _REENTRANT)
target_compile_definitions(gx_test_pch PRIVATE ${GX_TEST_DEFINITIONS})
target_precompile_headers(gx_test_pch PRIVATE <gtest/gtest.h> <gmock/gmock.h>)
# Compiled as the test programs are, or the compiler would not take the header.
set_target_properties(gx_test_pch PROPERTIES POSITION_INDEPENDENT_CODE OFF)
target_compile_options(gx_test_pch PRIVATE ${CMAKE_CXX_COMPILE_OPTIONS_PIE})

# gx_add_test(NAME SOURCES a.cpp b.cpp LIBS lib1 lib2)
function(gx_add_test name)
  cmake_parse_arguments(TEST "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${TEST_SOURCES})
  target_link_libraries(${name} PRIVATE ${TEST_LIBS} GTest::gtest_main GTest::gmock)
  target_compile_definitions(${name} PRIVATE ${GX_TEST_DEFINITIONS})
  target_precompile_headers(${name} REUSE_FROM gx_test_pch)
  # Parameterised cases are named by their name generators; a printed value (raw bytes for most
  # structures) would make the name change from run to run.
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    NO_PRETTY_VALUES
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
    PROPERTIES TIMEOUT 300)
  # The discovered tests' properties are written one value per word, so a list such as the
  # environment would lose all but its first entry: CTest gives it to them after discovery instead.
  set(environment_script "${CMAKE_CURRENT_BINARY_DIR}/${name}_environment.cmake")
  file(WRITE "${environment_script}"
    "if(${name}_TESTS)\n"
    "  set_tests_properties(\${${name}_TESTS} PROPERTIES ENVIRONMENT [==[${GX_TEST_ENVIRONMENT}]==])\n"
    "endif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${environment_script}")
endfunction()
