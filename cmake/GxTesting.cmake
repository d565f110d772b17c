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

# gx_add_test(NAME SOURCES a.cpp b.cpp LIBS lib1 lib2)
function(gx_add_test name)
  cmake_parse_arguments(TEST "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${TEST_SOURCES})
  target_link_libraries(${name} PRIVATE ${TEST_LIBS} GTest::gtest_main GTest::gmock)
  target_compile_definitions(${name} PRIVATE GX_TEST_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
    PROPERTIES ENVIRONMENT "${GX_TEST_ENVIRONMENT}" TIMEOUT 300)
endfunction()
